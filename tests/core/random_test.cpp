#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program_state.h"
#include "core/range_error.h"

namespace {

std::vector<int> Draws(int n, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random(n));
  return draws;
}

TEST(Random, StaysInItsRangeAndRefusesAnEmptyOne) {
  SeedRandom(3);
  for (int n : {1, 2, 7, 52, 1 << 30}) {
    for (int draw : Draws(n, 1000)) {
      ASSERT_GE(draw, 0);
      ASSERT_LT(draw, n);
    }
  }
  EXPECT_THROW(Random(0), RangeError);
  EXPECT_THROW(Random(-5), RangeError);
}

// A range of three eighths of 2^32: a 32-bit value taken modulo it would land in its lower half
// 56 % of the time.
TEST(Random, HasNoModuloBias) {
  SeedRandom(17);
  constexpr int n = 0x60000000, draws = 40000;
  int lowerHalf = 0;
  for (int draw : Draws(n, draws)) lowerHalf += draw < n / 2;
  EXPECT_NEAR(double(lowerHalf) / draws, 0.5, 0.015);
}

TEST(Random, ASeedRepeatsItsSequenceAndTheProgramResetSeedsFromTheClock) {
  SeedRandom(42);
  const std::vector<int> first = Draws(1000, 20);
  SeedRandom(42);
  EXPECT_EQ(Draws(1000, 20), first);
  ResetProgramState();
  EXPECT_NE(Draws(1000, 20), first);
}

}  // namespace
