#pragma once
// The program's one random generator, seeded from the clock when the program starts.
#include <cstdint>

// A whole number 0..n - 1, each equally likely; RangeError when n is below 1.
int Random(int n);
// Starts the generator's sequence anew from seed, so that a test or benchmark can repeat it.
void SeedRandom(uint64_t seed);
// Seeds the generator from the clock, as at the program's start (ResetProgramState runs it).
void SeedRandomFromClock();
