#pragma once
// A panel framed in light and dark edges derived from one base colour.
#include <QWidget>

#include "core/graphic_types.h"

class TColorPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TColorPanel(QWidget* owner = nullptr);

  TColor BaseColor() const { return baseColor; }
  // Derives the frame's colours; a system colour is ignored, having no channels to derive from.
  void SetBaseColor(TColor value);
  TColor HighlightColor() const { return highlightColor; }
  void SetHighlightColor(TColor value);
  TColor ShadowColor() const { return shadowColor; }
  void SetShadowColor(TColor value);
  // The background inside the frame; the base colour leaves it alone.
  TColor Color() const { return color; }
  void SetColor(TColor value);
  int BevelWidth() const { return bevelWidth; }
  void SetBevelWidth(int value);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:

  TColor baseColor = 0;
  TColor highlightColor = 0;
  TColor shadowColor = 0;
  TColor color = 0;
  int bevelWidth = 4;
};

// A control in a colour: its window colour, which the labels inside take, and the own colour of a
// colour panel or bridge label.
void PaintInColor(QWidget* control, TColor color);
