/*
 * Runs tables of cases through the zoom rules: how a key changes the zoom percentage, when zoom
 * keys count at all, and the button sizes that follow from zoom and screen scale. Options.Zooming
 * and ScreenScale are program-wide values, so the checks that depend on them set them before the
 * call.
 */
#include "core/zoom_steps.h"

#include <gtest/gtest.h>

#include "core/options.h"
#include "core/program_values.h"

namespace {

using ZoomSteps = ::testing::Test;

TEST_F(ZoomSteps, KeysStepWithinTheRange) {
  struct Case {
    uint16_t key;
    int from, to;
  };
  const Case cases[] = {
      {48, 30, 0},     {48, -40, 0},   {107, 0, 10},   {187, 90, 100}, {107, 100, 100}, {187, 100, 100},
      {109, 0, -10},   {189, -30, -40}, {109, -40, -40}, {189, -40, -40}, {'A', 30, 30},   {'Z', -40, -40},
      {96, 30, 30},    {0, 50, 50},    {106, 20, 20},  {188, 20, 20},
  };
  for (const Case& c : cases) {
    int zoom = c.from;
    ZoomStep(c.key, zoom);
    EXPECT_EQ(zoom, c.to) << "key " << c.key << " from " << c.from;
  }
}

TEST_F(ZoomSteps, ZoomKeysNeedZoomingAndCtrl) {
  Options.Zooming = false;
  EXPECT_FALSE(IsZoomKey(true));
  EXPECT_FALSE(IsZoomKey(false));
  Options.Zooming = true;
  EXPECT_TRUE(IsZoomKey(true));
  EXPECT_FALSE(IsZoomKey(false));
}

TEST_F(ZoomSteps, ButtonSizesFollowZoomAndScreen) {
  struct Case {
    double scale;
    int zoom, font, padding;
  };
  // The sizes fit 12 and 2 times the scale times (100 + zoom) / 100, rounded: zoom 30 gives 15.6
  // and 2.6, so 16 and 3.
  const Case cases[] = {{1.0, 0, 12, 2},    {1.0, -40, 7, 1},  {1.0, 100, 24, 4}, {1.0, 30, 16, 3},
                        {1.0, -30, 8, 1},   {1.25, 0, 15, 2},  {1.5, 50, 27, 4},  {2.0, 10, 26, 4},
                        {1.0, 25, 15, 2}};  // 15.0 and 2.5: the half goes to the even neighbour
  for (const Case& c : cases) {
    ScreenScale = c.scale;
    EXPECT_EQ(ZoomButtonFontHeight(c.zoom), c.font) << c.scale << " " << c.zoom;
    EXPECT_EQ(ZoomButtonPadding(c.zoom), c.padding) << c.scale << " " << c.zoom;
  }
}

}  // namespace
