#pragma once
// The font families the windows and the card artwork name, mapped to fonts this system installs.
#include <QFont>
#include <QString>

// Loads the fonts that are not system fonts (Tahoma regular and bold); once, later calls do nothing.
// False when one of them cannot be loaded (the platform's fallback then shows).
bool LoadProgramFonts();
// The installed family that stands for a named one; a name not in the map stays as it is.
QString MappedFontFamily(const QString& family);
// A font of a named family through the map, with no anti-aliasing when asked.
QFont MappedFont(const QString& family, bool bold, bool antialias = true);
// The font for text in bold, of the same size: the installed Tahoma's bold twin draws regular
// strokes, so bold Tahoma text takes Liberation Sans Bold, visibly heavier and of close widths.
QFont BoldTextFont(QFont font);
// A font's text cell as the windows were designed with: ascent and height (ascent + descent) from
// the font's Windows metrics, which can be taller than the typographic ones Qt lays lines out with.
struct TTextCell {
  int Ascent = 0;
  int Height = 0;
};
TTextCell TextCell(const QFont& font);
// The mapped font whose text cell is at most the given height in pixels.
QFont MappedFontOfCellHeight(const QString& family, bool bold, int cellHeight, bool antialias = true);
