#pragma once
// Integer scaling of sizes for zoom steps and for printing.

// value × (100 + percent) div 100, truncated toward zero; std::overflow_error outside 32 bits.
int ScalePercent(int value, int percent);
// Screen pixels at 96 per inch as printer units of 1/600 inch, a half going to the even neighbour.
int PixelsTo600Dpi(int pixels);
