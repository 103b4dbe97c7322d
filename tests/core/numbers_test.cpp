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

// Shown decimals round as a number pattern ("##0.00") does: half away from zero on the value's
// first 15 significant decimal digits, not on its binary value.
TEST(Numbers, ShownDecimalsFollowThePattern) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},          // exactly a half: away from zero, not to even
      {0.135, 2, "0.14"},          {-0.125, 2, "-0.13"},
      {2.675, 2, "2.68"},          // a little below 2.675 in binary
      {33.335, 2, "33.34"},        {1.005, 2, "1.01"},
      {0.124999, 2, "0.12"},       {1e-9, 2, "0.00"},
      {-1e-9, 2, "0.00"},          // never "-0.00"
      {-0.004, 2, "0.00"},         {0.005, 2, "0.01"},
      {0.0, 2, "0.00"},            {-0.0, 2, "0.00"},
      {62.5, 2, "62.50"},          {0.995, 2, "1.00"},
      {-99.995, 2, "-100.00"},     {7, 2, "7.00"},
      {1234567.125, 2, "1234567.13"},
      {123456789012.125, 2, "123456789012.13"},
      {12345678901234.125, 2, "12345678901234.10"},  // digits beyond the 15th show as 0
      {1e20, 2, "100000000000000000000.00"},
      {-2147483648.5, 2, "-2147483648.50"},
      {2.5, 0, "3"},               {-0.5, 0, "-1"},
      {0.4, 0, "0"},               {0.00005, 4, "0.0001"},
      {37.5, 1, "37.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToDecimals(c.value, c.decimals), c.text) << c.value;
}
