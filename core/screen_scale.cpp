/*
 * Scales pixel sizes by a percentage or to printer dots.
 */
#include "core/screen_scale.h"

#include <cstdint>
#include <stdexcept>

#include "core/numbers.h"

int ScalePercent(int value, int percent) {
  // Widened before multiplying, so the product cannot overflow; 9 at 50 percent gives 1350 / 100 =
  // 13.
  long long scaled = (long long)value * (100LL + percent) / 100;
  if (scaled < INT32_MIN || scaled > INT32_MAX) throw std::overflow_error("ScalePercent: result out of range");
  return (int)scaled;
}

int PixelsTo600Dpi(int pixels) {
  float dots = (float)pixels * 600.0f / 96.0f;  // single precision, as sizes have always been computed
  return (int)RoundHalfEven(dots);
}
