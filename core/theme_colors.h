#pragma once
// The colour themes of the windows and the four colours of the theme in use.
#include <optional>

#include "core/graphic_types.h"

// The present theme's colours; the main window fills them from Options.BackgroundColor.
extern TColor FormColor;   // window background
extern TColor PanelColor;  // panels and grid headers
extern TColor TableColor;  // the card table, the card back, the colour panel's base colour
extern TColor GridColor;   // grids and pressed buttons

// The colours of theme 1..6; any other theme gives the grey default.
TColor FormColorOf(int theme);
TColor TableColorOf(int theme);
TColor PanelColorOf(int theme);
TColor GridColorOf(int theme);

// Each of red, green and blue of an RGB colour minus delta, held within 0..255; a negative
// delta lightens.
TColor ShadeColor(TColor color, int delta);

// White on a dark background, black on a light one: what text on it reads best in, by contrast.
TColor TextColorOn(TColor background);

// The contrast of two colours, 1 to 21, by their relative luminance (as accessibility rules take it).
double ContrastRatio(TColor a, TColor b);
constexpr double LegibleContrast = 4.5;  // what any text needs against what it stands on
// The colour nearest to wanted, towards black or white, that is legible on background.
TColor LegibleOn(TColor background, TColor wanted);

// A sign whose colour carries its meaning (a suit's), as painted on a background: in its colour made
// legible there, unless that gives its hue up (no red reaches 5:1 on a mid blue); then on a ground of
// its own, black or white as reads best on the background, in its colour made legible on that.
struct TSignInk {
  TColor Ink = 0;
  std::optional<TColor> Ground;
};
TSignInk SignInkOn(TColor background, TColor wanted);

// The four colours of the present theme become those of theme.
void SetThemeColors(int theme);
// The four colours of the default theme (start-up and tests).
void ResetThemeColors();
