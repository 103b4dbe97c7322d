/*
 * Converts between packed colour numbers and Qt colours. The top byte decides the way in: a system
 * index or the default colour is looked up in the palette, anything else is split into channels.
 * The way back yields plain RGB only, so a system colour does not survive a round trip.
 */
#include "display/color_values.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// Desktop colour indices as palette roles; others fall back to the window colour.
QColor SystemColor(int index) {
  // Read at each call, so a later palette change affects new conversions but not colours already
  // handed out.
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::Text);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 22: return palette.color(QPalette::Midlight);
    default: return palette.color(QPalette::Window);
  }
}
}  // namespace

QColor ToQColor(TColor color) {
  if ((color & 0xFF000000) == SystemColorBase) return SystemColor(int(color & 0xFF));
  if ((color & 0xFF000000) == 0x20000000) return QGuiApplication::palette().color(QPalette::Window);
  // Red is the lowest byte: 0xF0CAA6 gives red 166, green 202 and blue 240.
  return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

TColor FromQColor(const QColor& color) {
  return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}
