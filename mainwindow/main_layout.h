#pragma once
// The main window's controls at their design places, and the two scales its layout works with.
#include <string>
#include <vector>

// A control's place in its parent as designed: pixels at 96 per inch, zoom step 0.
struct TDesignPlace {
  const char* Name;
  const char* Parent;  // "" for the window's client area
  int Left, Top, Width, Height;
  // The layout pass puts it back at its design place (scaled) before the rules move it.
  bool LaidOut;
};

constexpr int MainDesignWidth = 1180, MainDesignHeight = 570;  // the client area as designed

const std::vector<TDesignPlace>& MainDesignPlaces();
// RangeError for a name that has no design place.
const TDesignPlace& DesignPlace(const std::string& name);

// A design size at a zoom step, as the window zoom scales it: (ScreenPPI + zoom) / DesignPPI,
// half to even.
int DesignScaled(int value, int zoom);
// The layout's margins: n × (100 + zoom) div 100.
int ZoomMargin(int n, int zoom);
// round(n × ScreenScale).
int ScreenScaled(int n);
