#include "core/random.h"

#include <chrono>
#include <random>

#include "core/program_state.h"
#include "core/range_error.h"

namespace {

uint64_t ClockSeed() { return uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()); }

std::mt19937_64 generator(ClockSeed());

}  // namespace

[[maybe_unused]] const bool randomJoined = JoinProgramReset(SeedRandomFromClock);

// The high half of a 64-bit number times n, rejecting the few numbers that would favour some
// results (Lemire's method): unbiased, and mostly without a division.
int Random(int n) {
  if (n < 1) throw RangeError("random range out of range: " + std::to_string(n));
  const uint64_t range = uint64_t(n);
  unsigned __int128 product = (unsigned __int128)generator() * range;
  if (uint64_t(product) < range) {
    const uint64_t threshold = -range % range;
    while (uint64_t(product) < threshold) product = (unsigned __int128)generator() * range;
  }
  return int(product >> 64);
}

void SeedRandom(uint64_t seed) { generator.seed(seed); }

void SeedRandomFromClock() { SeedRandom(ClockSeed()); }
