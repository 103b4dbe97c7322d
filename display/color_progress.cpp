/*
 * Turns a value into a whole percentage and paints it in one of several shapes. SetProgress limits
 * and stores the value and requests a repaint when the percentage moves; paintEvent then works the
 * percentage out again from the stored value and the maximum. Each shape draws its background and
 * frame, then the filled part, and the text goes on top of everything.
 */
#include "display/color_progress.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "display/widget_fields.h"

TColorProgress::TColorProgress(QWidget* parent) : QWidget(parent) { resize(100, 20); }

void TColorProgress::SetBackColor(const QColor& c) { UpdateOnChange(*this, backColor, c); }
void TColorProgress::SetForeColor(const QColor& c) { UpdateOnChange(*this, foreColor, c); }
void TColorProgress::SetForeStyle(Qt::BrushStyle s) { UpdateOnChange(*this, foreStyle, s); }
void TColorProgress::SetKind(TColorProgressKind k) { UpdateOnChange(*this, kind, k); }
void TColorProgress::SetMinValue(int v) { UpdateOnChange(*this, minValue, v); }
void TColorProgress::SetMaxValue(int v) { UpdateOnChange(*this, maxValue, v); }
void TColorProgress::SetShowText(bool on) { UpdateOnChange(*this, showText, on); }

void TColorProgress::SetForeImage(const QImage& picture) {
  // ForeImage() returns a reference to this field, so a caller may pass back the very same
  // picture, already fitted.
  if (&picture == &foreImage) return;
  QImage fitted(width(), height(), QImage::Format_ARGB32);
  fitted.fill(Qt::transparent);
  QPainter p(&fitted);
  p.drawImage(QRect(0, 0, width(), height() - 1), picture);
  // Painting ends before the image is assigned, so that no painter is still active on pixels about
  // to be shared.
  p.end();
  foreImage = fitted;
  update();
}

int TColorProgress::PercentOf(int value) const {
  // an empty range has no meaningful share; show nothing done
  if (maxValue == 0) return 0;
  // The 100.0 makes this floating-point arithmetic, so large values do not overflow int.
  // Truncation keeps 100 for the full value: 999 of 1000 gives 99.
  return static_cast<int>(std::trunc(100.0 * value / maxValue));
}

void TColorProgress::SetProgress(int value) {
  if (value < minValue) value = minValue;
  else if (value > maxValue) value = maxValue;
  if (value == progress) return;
  // Stored even when nothing is repainted, so Progress() stays exact: with a maximum of 1000, the
  // values 120 to 129 all show as 12 percent.
  progress = value;
  int percent = PercentOf(progress);
  // long passes set the value for every item: repaint only when the whole percentage moves
  if (percent != lastPercent) {
    lastPercent = percent;
    update();
  }
}

// Rectangles here run from (x1, y1) up to, not including, (x2, y2), pen included.
static QRect Span(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

// Takes the percentage from progress, not from lastPercent, which a new maximum leaves unchanged.
void TColorProgress::DrawPercent(QPainter& p) const {
  QString text = QString::number(PercentOf(progress)) + "%";
  QFontMetrics fm(font());
  int x = width() / 2 - fm.horizontalAdvance(text) / 2;
  int y = height() / 2 - fm.height() / 2 - 1;
  p.setPen(palette().color(QPalette::WindowText));
  p.setBrush(Qt::NoBrush);
  p.setClipRect(rect());
  p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

void TColorProgress::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int W = width(), H = height();
  const double P = PercentOf(progress);
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Shadow);
  const QBrush fore(foreColor, foreStyle);

  // Two outlines one pixel apart form the edge. The light one also fills the background; the dark
  // one comes second without a brush, or its fill would cover the light line at the top and left.
  auto frame = [&](auto draw) {
    p.setBrush(QBrush(backColor));
    p.setPen(light);
    // On a 100 by 20 widget this is a QRect of 98 by 18, whose outline ends on the last column,
    // 99, and the last row, 19.
    draw(Span(1, 1, W, H));
    p.setBrush(Qt::NoBrush);
    p.setPen(dark);
    draw(Span(0, 0, W - 1, H - 1));
  };

  switch (kind) {
    case ckText:
      p.setBrush(QBrush(backColor));
      p.setPen(QColor(0x80, 0x80, 0x80));
      p.drawRect(Span(0, 0, W, H));
      p.setPen(QColor(0xC0, 0xC0, 0xC0));
      p.drawRect(Span(1, 1, W - 1, H - 1));
      break;
    case ckHorizontalBar:
    case ckVerticalBar: {
      frame([&](QRect r) { p.drawRect(r); });
      if (P > 0) {
        if (kind == ckHorizontalBar) {
          // Two pixels stay free on either side for the frame: at 50 percent of a width of 100, L
          // is 48 and columns 2 to 49 are filled.
          int L = static_cast<int>(std::trunc(P / 100 * (W - 4)));
          p.fillRect(QRect(2, 2, L, H - 4), fore);
        } else {
          int L = static_cast<int>(std::trunc(P / 100 * (H - 4)));
          // The top edge moves up as L grows: at 25 percent of a height of 20, L is 4 and rows 14
          // to 17 are filled.
          p.fillRect(QRect(2, H - 2 - L, W - 4, L), fore);
        }
      }
      break;
    }
    case ckHorRoundBar:
    case ckVerRoundBar: {
      int r = std::min(W, H) / 4;
      frame([&](QRect rc) { p.drawRoundedRect(rc, r, r); });
      if (P > 0) {
        p.setBrush(fore);
        // A pen in the background colour leaves a thin gap between the filled part and the frame.
        p.setPen(backColor);
        if (kind == ckHorRoundBar) {
          int L = static_cast<int>(std::trunc(P / 100 * (W - 2)));
          p.drawRoundedRect(Span(2, 2, L, H - 2), r, r);
        } else {
          int L = static_cast<int>(std::trunc(P / 100 * (H - 2)));
          p.drawRoundedRect(Span(2, H - 2 - L, W - 2, H - 3), r, r);
        }
      }
      break;
    }
    case ckPie: {
      frame([&](QRect r) { p.drawEllipse(r); });
      if (P > 0) {
        // the filled part grows clockwise from twelve o'clock
        p.setBrush(fore);
        p.setPen(dark);
        // Qt counts angles in sixteenths of a degree, anticlockwise when positive, hence the minus
        // sign. 25 percent gives -1440, a quarter turn from twelve to three o'clock.
        int span = static_cast<int>(std::lround(-P / 100 * 360 * 16));
        p.drawPie(Span(2, 2, W - 3, H - 3), 90 * 16, span);
      }
      break;
    }
    case ckBitmap: {
      if (!imageFitted && !foreImage.isNull()) {
        foreImage = foreImage.scaled(W, H);
        imageFitted = true;
      }
      int r = (std::min(W, H) + 2) / 4;
      p.setBrush(QBrush(backColor));
      p.setPen(light);
      p.drawRoundedRect(Span(1, 1, W, H), r, r);
      int L = static_cast<int>(std::trunc(P / 100 * (W - 4)));
      // Source and target start at the same point, so the picture stands still and is uncovered
      // from the left.
      if (L > 0 && !foreImage.isNull()) p.drawImage(QPoint(2, 2), foreImage, QRect(2, 2, L, H - 4));
      // The picture's square corners can cover the rounded outline, so the light line is drawn
      // again, this time without a fill.
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(Span(1, 1, W, H), r, r);
      p.setPen(dark);
      p.drawRoundedRect(Span(0, 0, W - 1, H - 1), r, r);
      break;
    }
  }
  if (kind == ckText || showText) DrawPercent(p);
}
