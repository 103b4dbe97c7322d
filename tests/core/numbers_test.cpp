#include "core/numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, RoundHalfEvenAndFloorArithmetic) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(1.25 * 9), 11);
  EXPECT_EQ(FloorDiv(-7, 4), -2);
  EXPECT_EQ(FloorMod(-7, 4), 1);
  EXPECT_EQ(FloorMod(7, 4), 3);
}

TEST(Numbers, TextWithoutLocale) {
  EXPECT_EQ(TryStrToInt(" -42 "), -42);
  EXPECT_EQ(TryStrToInt("+7"), 7);
  EXPECT_FALSE(TryStrToInt("4x"));
  EXPECT_FALSE(TryStrToInt(""));
  EXPECT_EQ(StrToIntDef("abc", 9), 9);
  EXPECT_EQ(TryStrToFloat("1.5"), 1.5);
  EXPECT_FALSE(TryStrToFloat("1,5"));
  EXPECT_EQ(FloatToFixed(-0.001, 2), "0.00");
  EXPECT_EQ(FloatToFixed(62.5, 2), "62.50");
  EXPECT_EQ(IntToStr(-420), "-420");
}
