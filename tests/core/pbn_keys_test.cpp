#include "core/pbn_keys.h"

#include <gtest/gtest.h>

TEST(PbnKeys, TrickCountChar) {
  const std::pair<int, char> cases[] = {{0, '0'},  {9, '9'},  {10, 'A'}, {11, 'B'},
                                        {12, 'C'}, {13, 'D'}, {14, 'D'}, {-1, '-'}};
  for (auto [tricks, c] : cases) EXPECT_EQ(TrickCountChar(tricks), c) << tricks;
}

TEST(PbnKeys, DDTableToTextRunsByHandThenStrain) {
  std::array<std::array<int, 5>, 4> table{};
  table[0] = {7, 8, 10, 13, 9};
  table[3] = {6, 5, 3, 0, 4};
  EXPECT_EQ(DDTableToText(table), "78AD9000000000065304");
}
