/*
 * Paints a filled rectangle with a two-tone bevel. The base colour only feeds the two edge colours
 * and the fill is a field of its own, so the order in which they are set does not matter. The
 * setters store values, and paintEvent reads them later.
 */
#include "display/color_panel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "display/bridge_label.h"
#include "display/color_values.h"
#include "display/frame_3d.h"
#include "display/widget_fields.h"

namespace {

// Each channel times (1 + factor), truncated and kept to 0..255.
TColor ScaledChannels(TColor color, double factor) {
  // With factor 0.5, 0xF0CAA6 becomes 0xFFFFF9: 166 gives 249, while 202 and 240 pass the limit
  // and stop at 255.
  TColor scaled = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double channel = double(color >> shift & 0xFF) * (1 + factor);
    scaled |= TColor(std::clamp(std::trunc(channel), 0.0, 255.0)) << shift;
  }
  return scaled;
}

}  // namespace

TColorPanel::TColorPanel(QWidget* owner) : QWidget(owner) {
  resize(140, 140);
  SetColor(0xF0CAA6);
  SetBaseColor(0xF0CAA6);
}

void TColorPanel::SetBaseColor(TColor value) {
  if (value == baseColor || IsSystemColor(value)) return;
  baseColor = value;
  // Both edges are overwritten here, so a highlight or shadow set separately lasts until the next
  // new base colour.
  highlightColor = ScaledChannels(value, 0.5);
  shadowColor = ScaledChannels(value, -0.15);
  update();
}

void TColorPanel::SetHighlightColor(TColor value) { UpdateOnChange(*this, highlightColor, value); }
void TColorPanel::SetShadowColor(TColor value) { UpdateOnChange(*this, shadowColor, value); }
void TColorPanel::SetColor(TColor value) {
  SetWindowColor(*this, ToQColor(value));
  color = value;
  update();
}

void TColorPanel::SetBevelWidth(int value) {
  if (value == bevelWidth) return;
  bevelWidth = value;
  update();
}

void TColorPanel::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.fillRect(rect(), ToQColor(color));
  QRect frame = rect();
  // The bevel comes after the fill, which covers the whole widget, edges included.
  Frame3D(canvas, frame, ToQColor(highlightColor), ToQColor(shadowColor), bevelWidth);
}

void PaintInColor(QWidget* control, TColor color) {
  SetWindowColor(*control, ToQColor(color));
  // A colour panel fills itself from its own field, so the window colour alone would not change
  // it.
  if (auto* label = qobject_cast<TBridgeLab*>(control)) label->SetColor(color);
  else if (auto* panel = qobject_cast<TColorPanel*>(control)) panel->SetColor(color);
  control->update();
}
