#pragma once
// Widgets rendered offscreen for pixel checks, and paint events counted on a shown widget.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "core/graphic_types.h"

// The widget as painted, over magenta where it paints nothing.
inline QImage RenderWidget(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

inline QColor Rgb(TColor color) { return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)); }

inline int CountPixels(const QImage& image, const QColor& color, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == color.rgb();
  return n;
}

// The smallest rectangle holding every pixel not of the background colour; null when none.
inline QRect InkBounds(const QImage& image, const QColor& background, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background.rgb()) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The mean width in pixels of the strokes of the text in an area: the mean length of the
// horizontal runs of pixels that stand out clearly from the area's top left pixel, its background.
// Bold text measures visibly more than regular text of the same size, whatever weight its font reports.
inline double StrokeWidth(const QImage& image, const QRect& area) {
  const int background = qGray(image.pixel(area.topLeft()));
  long runs = 0, ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool inside = false;
    for (int x = area.left(); x <= area.right(); ++x) {
      const bool dark = std::abs(qGray(image.pixel(x, y)) - background) > 100;
      ink += dark;
      runs += dark && !inside;
      inside = dark;
    }
  }
  return runs == 0 ? 0 : double(ink) / double(runs);
}

// Counts the paint events a widget receives, its window shown.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) : watched(widget) {
    widget.installEventFilter(this);
    widget.window()->show();
    Settle();
    count = 0;
  }
  // Delivers pending updates and returns the paints since the last call.
  int Paints() {
    Settle();
    const int n = count;
    count = 0;
    return n;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == &watched && event->type() == QEvent::Paint) ++count;
    return false;
  }

 private:
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  QWidget& watched;
  int count = 0;
};
