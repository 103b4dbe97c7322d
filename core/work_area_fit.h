#pragma once
// Where a window goes so that it lies wholly on the screen's work area, the window manager's frame
// included: a window is placed by its frame's corner but sized by its client area, so both the
// place and the size must count the frame.
#include "core/graphic_types.h"

// The room a window manager's frame takes on each side of a window's client area.
struct TFrameMargins {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TFrameMargins&, const TFrameMargins&) = default;
};

// The client rectangle nearest to the one wanted whose frame lies wholly in the work area: no
// larger than the area leaves inside the frame, moved as little as needed. Rectangles as Left,
// Top, Right, Bottom with the right and bottom edges outside.
TRect FitOnWorkArea(const TRect& area, const TFrameMargins& frame, const TRect& client);

// A client area of this size fits the work area inside its frame.
bool FitsOnWorkArea(const TRect& area, const TFrameMargins& frame, int width, int height);
