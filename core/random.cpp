#include "core/random.h"

#include <chrono>
#include <random>

#include "core/program_state.h"
#include "core/range_error.h"

namespace {

uint64_t ClockSeed() { return uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()); }

std::mt19937_64 generator(ClockSeed());
uint64_t spare = 0;
bool haveSpare = false;

[[maybe_unused]] const bool randomJoined = JoinProgramReset(SeedRandomFromClock);

// Each 64-bit number of the generator serves as two 32-bit ones.
uint32_t Next32() {
  if (haveSpare) {
    haveSpare = false;
    return uint32_t(spare >> 32);
  }
  spare = generator();
  haveSpare = true;
  return uint32_t(spare);
}

}  // namespace

// The high half of a 32-bit number times n, rejecting the few numbers that would favour some
// results (Lemire's method): unbiased, and mostly without a division.
int Random(int n) {
  if (n < 1) throw RangeError("random range out of range: " + std::to_string(n));
  const uint32_t range = uint32_t(n);
  uint64_t product = uint64_t(Next32()) * range;
  if (uint32_t(product) < range) {
    const uint32_t threshold = uint32_t(-range) % range;
    while (uint32_t(product) < threshold) product = uint64_t(Next32()) * range;
  }
  return int(product >> 32);
}

void SeedRandom(uint64_t seed) {
  generator.seed(seed);
  haveSpare = false;
}

void SeedRandomFromClock() { SeedRandom(ClockSeed()); }
