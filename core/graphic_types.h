#pragma once
// Plain rectangle and colour values shared by the options, the settings file and the windows.
#include <cstdint>

// A window's place in screen pixels, as the settings file stores it.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// $00BBGGRR; $80000000 plus an index names a system colour, $20000000 the default colour.
using TColor = uint32_t;
