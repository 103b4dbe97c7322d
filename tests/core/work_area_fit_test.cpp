#include "core/work_area_fit.h"

#include <gtest/gtest.h>

#include <array>

// A work area of 1600 x 960 below a 40-pixel panel, and a frame as openbox draws it: a title bar
// of 21 pixels above the client and a border of 4 on the other sides (and no frame at all).
TEST(WorkAreaFit, TheFrameLiesWhollyOnTheWorkArea) {
  const TRect area{0, 40, 1600, 1000};
  const TFrameMargins openbox{4, 21, 4, 4}, none{};
  struct TCase {
    const char* name;
    TFrameMargins frame;
    TRect wanted, placed;
  } cases[] = {
      {"inside stays", openbox, {100, 100, 500, 400}, {100, 100, 500, 400}},
      {"at the top-left corner", openbox, {0, 40, 400, 340}, {4, 61, 404, 361}},
      // the bottom border lies on the last row of the area, not below it
      {"past the bottom by its frame", openbox, {100, 700, 500, 996}, {100, 700, 500, 996}},
      {"past the bottom", openbox, {100, 700, 500, 1000}, {100, 696, 500, 996}},
      {"past the right", openbox, {1300, 100, 1600, 400}, {1296, 100, 1596, 400}},
      {"too high: the whole height inside the frame", openbox, {100, 200, 500, 1200}, {100, 61, 500, 996}},
      {"too wide and too high", openbox, {-50, 0, 1700, 1100}, {4, 61, 1596, 996}},
      {"left of the area", openbox, {-300, 500, 100, 800}, {4, 500, 404, 800}},
      {"no frame", none, {100, 700, 500, 1001}, {100, 699, 500, 1000}},
      {"no frame, too high", none, {0, 0, 300, 1100}, {0, 40, 300, 1000}},
      {"empty", openbox, {700, 500, 700, 500}, {700, 500, 700, 500}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect placed = FitOnWorkArea(area, c.frame, c.wanted);
    auto edges = [](const TRect& r) { return std::array{r.Left, r.Top, r.Right, r.Bottom}; };
    EXPECT_EQ(edges(placed), edges(c.placed));
    const int width = placed.Right - placed.Left, height = placed.Bottom - placed.Top;
    EXPECT_TRUE(FitsOnWorkArea(area, c.frame, width, height));
    EXPECT_FALSE(FitsOnWorkArea(area, c.frame, width, area.Bottom - area.Top - c.frame.Top - c.frame.Bottom + 1));
  }
}
