#pragma once
// Paints a text with suit marks: each mark as its suit symbol or no-trump word in the suit colour.
#include <QRect>
#include <array>
#include <optional>
#include <string>

#include "core/suit_marks.h"

class QColor;
class QPainter;

// Paints (or with draw false only measures) the text at (x, y) within the cell with the painter's
// font and pen; coloured off paints the symbols in the button-shadow colour. A text of two lines
// (CR LF) is painted 1 pixel below the cell's top and below that. The width of what was drawn:
// the wider line for two lines.
int DrawSuitText(QPainter& canvas, const QRect& cell, int x, int y, const std::string& text, bool draw, bool coloured);

// The colour a text wanted in takes on background: the nearest legible there (LegibleOn). Greyed-out
// text keeps its grey, and a text in its ground's own colour stays hidden.
QColor LegibleText(const QColor& background, const QColor& wanted);

// The ground of each strain's sign (clubs to no trump); none where it stands on the cell itself.
using TMarkGrounds = std::array<std::optional<TColor>, 5>;

// While it lives, DrawSuitText paints the marks in the suit colours made legible on the background
// (a darker red on a light face, say); a colour that would give its hue up there (red on a mid blue)
// is painted on a ground of its own (SignInkOn).
class TLegibleSuitMarks {
 public:
  explicit TLegibleSuitMarks(const QColor& background);
  ~TLegibleSuitMarks();
  TLegibleSuitMarks(const TLegibleSuitMarks&) = delete;
  TLegibleSuitMarks& operator=(const TLegibleSuitMarks&) = delete;

 private:
  int scheme_;
  TSuitColorRow saved_;
  TMarkGrounds savedGrounds_;
};
