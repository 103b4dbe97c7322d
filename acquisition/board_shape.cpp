/*
 * Fills the widget with Brush and outlines it in Pen; PenWidth 0 still gives a one-pixel line.
 */
#include "acquisition/board_shape.h"

#include <QPainter>

#include "display/color_values.h"

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(Brush));
  p.setPen(QPen(ToQColor(Pen), PenWidth + 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
