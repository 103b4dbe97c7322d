/*
 * Pins down the rounding and overflow behaviour of percentage scaling and of the conversion from
 * pixels to 600 dpi.
 */
#include "core/screen_scale.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ScreenScale, ScalePercentTruncatesTowardZero) {
  EXPECT_EQ(ScalePercent(95, -40), 57);
  // -7 x 110 / 100 is -7.7; rounding down would give -8.
  EXPECT_EQ(ScalePercent(-7, 10), -7);
  EXPECT_EQ(ScalePercent(71, 0), 71);
  EXPECT_EQ(ScalePercent(9, 100), 18);
  EXPECT_THROW(ScalePercent(2000000000, 10), std::overflow_error);
}

TEST(ScreenScale, PixelsTo600DpiRoundsHalvesToEven) {
  EXPECT_EQ(PixelsTo600Dpi(1), 6);    // 6.25
  EXPECT_EQ(PixelsTo600Dpi(2), 12);   // 12.5
  EXPECT_EQ(PixelsTo600Dpi(6), 38);   // 37.5
  EXPECT_EQ(PixelsTo600Dpi(60), 375);
  // -12.5 goes to the even -12.
  EXPECT_EQ(PixelsTo600Dpi(-2), -12);
}
