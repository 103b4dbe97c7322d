/*
 * Keeps a range, a value and a look for a gauge that paints itself from them. Callers set the
 * range first and then pass values to SetProgress, which limits them to the range in force at that
 * moment. Changes to the look need no further call to become visible.
 */
#pragma once
// The progress gauge of long operations: a percentage as text, a bar, a pie or part of a picture.
#include <QImage>
#include <QWidget>
#include <cstdint>

class TColorProgress : public QWidget {
  Q_OBJECT
 public:
  enum TColorProgressKind { ckText, ckHorizontalBar, ckHorRoundBar, ckVerticalBar, ckVerRoundBar, ckPie, ckBitmap };

  explicit TColorProgress(QWidget* parent = nullptr);

  QColor BackColor() const { return backColor; }
  void SetBackColor(const QColor& c);
  QColor ForeColor() const { return foreColor; }
  void SetForeColor(const QColor& c);
  Qt::BrushStyle ForeStyle() const { return foreStyle; }
  void SetForeStyle(Qt::BrushStyle s);
  const QImage& ForeImage() const { return foreImage; }
  // Keeps a copy stretched to the widget's size at the time of the call, not the picture itself.
  void SetForeImage(const QImage& picture);
  TColorProgressKind Kind() const { return kind; }
  void SetKind(TColorProgressKind k);
  int MinValue() const { return minValue; }
  void SetMinValue(int v);
  int MaxValue() const { return maxValue; }
  void SetMaxValue(int v);
  bool ShowText() const { return showText; }
  void SetShowText(bool on);
  int Progress() const { return progress; }
  // A value beyond the range is cut, not remembered: 500 under a maximum of 100 stays 100 even if
  // the maximum is raised later.
  void SetProgress(int value);
  // The whole percentage at the last repaint request.
  int LastPercent() const { return lastPercent; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int PercentOf(int value) const;
  void DrawPercent(class QPainter& p) const;

  QColor backColor{Qt::white};
  QColor foreColor{Qt::black};
  Qt::BrushStyle foreStyle = Qt::SolidPattern;
  QImage foreImage;
  TColorProgressKind kind = ckHorizontalBar;
  int maxValue = 100;
  int minValue = 0;
  bool showText = true;
  bool imageFitted = false;
  int progress = 0;
  // Starts at 0 like progress, so setting a value below one percent requests no repaint.
  int lastPercent = 0;
};
