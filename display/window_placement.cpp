#include "display/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/numbers.h"
#include "core/program_values.h"

namespace {

// The controls among a parent's children, in their order (windows and helpers left out).
QList<QWidget*> ChildControls(const QWidget* parent) {
  QList<QWidget*> controls;
  for (QObject* child : parent->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) controls.append(widget);
  return controls;
}

}  // namespace

void UpdateScreenScale() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) ScreenPPI = qRound(screen->logicalDotsPerInch());
  ScreenScale = (float)ScreenPPI / 96.0f;
}

void UpdateScreenLimits() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect area = screen ? screen->availableGeometry() : QRect();
  ScreenMaxWidth = area.width();
  ScreenMaxHeight = area.height() - (int)RoundHalfEven(ScreenScale * 50);
}

void PrimaryScreenSize(int& width, int& height) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->size() : QSize(0, 0);
  width = size.width();
  height = size.height();
}

TRect FormBounds(const QWidget* window) {
  return {window->x(), window->y(), window->x() + window->width(), window->y() + window->height()};
}

void FitFormOnScreen(const TRect& rect, QWidget* window) {
  UpdateScreenLimits();
  int left = rect.Left, top = rect.Top, width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
  if (height > ScreenMaxHeight) {
    top = 0;
    height = ScreenMaxHeight;
  }
  if (width > ScreenMaxWidth) {
    left = 0;
    width = ScreenMaxWidth;
  }
  window->move(left, top);
  window->resize(width, height);
  KeepWhollyOnWorkArea(window);
}

void KeepWhollyOnWorkArea(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // a window wider or higher than the area keeps its left or top edge on it
  const int left = std::max(area.left(), std::min(window->x(), area.left() + area.width() - window->width()));
  const int top = std::max(area.top(), std::min(window->y(), area.top() + area.height() - window->height()));
  if (left != window->x() || top != window->y()) window->move(left, top);
}

void KeepFormOnScreen(QWidget* window) {
  int screenWidth, screenHeight;
  PrimaryScreenSize(screenWidth, screenHeight);
  int half = window->width() / 2;
  if (window->x() > screenWidth - half || window->x() < -half)
    FitFormOnScreen({10, 10, screenWidth / 2, screenHeight / 2}, window);
  else
    KeepWhollyOnWorkArea(window);
}

void CenterInParent(QWidget* control) {
  if (const QWidget* parent = control->parentWidget()) control->move((parent->width() - control->width()) / 2, control->y());
}

int ControlIndex(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  return parent ? (int)ChildControls(parent).indexOf(const_cast<QWidget*>(control)) : 0;
}

void SetControlIndex(QWidget* control, int position) {
  QWidget* parent = control->parentWidget();
  if (!parent || position < 0) return;
  QList<QWidget*> others = ChildControls(parent);
  others.removeOne(control);
  if (position >= others.size())
    control->raise();
  else
    control->stackUnder(others[position]);
}

void KeepWholeOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry(), frame = window->frameGeometry();
  const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - frame.height()));
  if (QPoint(x, y) != frame.topLeft()) window->move(window->pos() + QPoint(x, y) - frame.topLeft());
}
