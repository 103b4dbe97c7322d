#pragma once
// Paints a text with suit marks: each mark as its suit symbol or no-trump word in the suit colour.
#include <QRect>
#include <string>

class QPainter;

// Paints (or with draw false only measures) the text at (x, y) within the cell with the painter's
// font and pen; coloured off paints the symbols in the button-shadow colour. A text of two lines
// (CR LF) is painted 1 pixel below the cell's top and below that. The width of what was drawn:
// the wider line for two lines.
int DrawSuitText(QPainter& canvas, const QRect& cell, int x, int y, const std::string& text, bool draw, bool coloured);
