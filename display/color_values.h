#pragma once
// Colour values of the options and tables ($00BBGGRR) as Qt colours, and back.
#include <QColor>

#include "core/graphic_types.h"

constexpr TColor SystemColorBase = 0x80000000;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clHighlightText = SystemColorBase + 14;
constexpr TColor clBtnFace = SystemColorBase + 15;
constexpr TColor clBtnShadow = SystemColorBase + 16;
constexpr TColor clBtnHighlight = SystemColorBase + 20;
constexpr TColor cl3DLight = SystemColorBase + 22;

// True for a colour that names a system colour ($80000000 + index) or the default colour.
constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000) == SystemColorBase || (color & 0xFF000000) == 0x20000000; }
// A system colour through the application's palette; $02 in the top byte reads as the same RGB.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
