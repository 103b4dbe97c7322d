#pragma once
// The setters of the own controls: a changed value repaints the control, the same value nothing.
#include <QFont>
#include <QPalette>
#include <QWidget>

template <typename T>
void UpdateOnChange(QWidget& control, T& field, const T& value) {
  if (field == value) return;
  field = value;
  control.update();
}

// Controls inside that take their parent's colour find it in the palette's window colour.
inline void SetWindowColor(QWidget& control, const QColor& color) {
  QPalette own = control.palette();
  own.setColor(QPalette::Window, color);
  control.setPalette(own);
}

inline void SetFontSize(QWidget& control, int points, bool bold = false) {
  QFont font = control.font();
  font.setPointSize(points);
  font.setBold(bold);
  control.setFont(font);
}

inline void SetTextColor(QWidget& control, const QColor& color) {
  QPalette own = control.palette();
  own.setColor(QPalette::WindowText, color);
  control.setPalette(own);
}
