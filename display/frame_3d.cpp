/*
 * Paints a bevelled frame from one-pixel filled strips, moving inwards ring by ring.
 */
#include "display/frame_3d.h"

#include <QPainter>

void Frame3D(QPainter& canvas, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width) {
  for (int ring = 0; ring < width; ++ring) {
    if (rect.width() <= 0 || rect.height() <= 0) {
      // With no room left to draw, the rect still shrinks, so its edges end the same distance
      // further in.
      rect.adjust(1, 1, -1, -1);
      continue;
    }
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    canvas.fillRect(QRect(l, t, r - l, 1), topLeft);
    canvas.fillRect(QRect(l, t, 1, b - t), topLeft);
    canvas.fillRect(QRect(r, t, 1, b - t + 1), bottomRight);
    canvas.fillRect(QRect(l, b, r - l + 1, 1), bottomRight);
    rect.adjust(1, 1, -1, -1);
  }
}
