#pragma once
// A filled rectangle with an outline: the board picture's vulnerability marks.
#include <QWidget>

#include "core/graphic_types.h"

class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(QWidget* parent);
  TColor Brush = 0x808080;
  TColor Pen = 0;
  int PenWidth = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
};
