/*
 * Fits a window by treating across and down as two independent spans, each first shortened, then
 * shifted.
 */
#include "core/work_area_fit.h"

#include <algorithm>

namespace {

// One direction: the client's start and length within the area's, each frame side counted.
void FitSpan(int areaStart, int areaLength, int before, int after, int& start, int& length) {
  // Shortened before the start is set, because the far limit below depends on the final length:
  // area 0 to 100, sides 2 and 3, length 200 gives 95.
  length = std::max(0, std::min(length, areaLength - before - after));
  // The outer max wins when even the frame is too large, keeping the near side on the area.
  start = std::max(areaStart + before, std::min(start, areaStart + areaLength - after - length));
}

}  // namespace

TRect FitOnWorkArea(const TRect& area, const TFrameMargins& frame, const TRect& client) {
  int left = client.Left, width = client.Right - client.Left, top = client.Top, height = client.Bottom - client.Top;
  FitSpan(area.Left, area.Right - area.Left, frame.Left, frame.Right, left, width);
  FitSpan(area.Top, area.Bottom - area.Top, frame.Top, frame.Bottom, top, height);
  return {left, top, left + width, top + height};
}

bool FitsOnWorkArea(const TRect& area, const TFrameMargins& frame, int width, int height) {
  return width + frame.Left + frame.Right <= area.Right - area.Left &&
         height + frame.Top + frame.Bottom <= area.Bottom - area.Top;
}
