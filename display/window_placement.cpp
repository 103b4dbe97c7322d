#include "display/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "core/numbers.h"
#include "core/program_values.h"

namespace {

// The frame a window was last placed with.
constexpr char PlacedFrameProperty[] = "placedFrame";

// The work area of the window's screen; none without a screen.
std::optional<TRect> WorkAreaOf(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const QRect area = screen->availableGeometry();
  return TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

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
  // the stored place is the frame's, the size the client's
  const TFrameMargins frame = FrameMarginsOf(window);
  PlaceOnWorkArea(window, QRect(left + frame.Left, top + frame.Top, width, height));
}

void KeepFormOnScreen(QWidget* window) {
  int screenWidth, screenHeight;
  PrimaryScreenSize(screenWidth, screenHeight);
  int half = window->width() / 2;
  if (window->x() > screenWidth - half || window->x() < -half)
    FitFormOnScreen({10, 10, screenWidth / 2, screenHeight / 2}, window);
  else
    KeepOnWorkArea(window);
}

TFrameMargins FrameMarginsOf(const QWidget* window) {
  auto marginsOf = [](const QWidget* w) {
    const QRect frame = w->frameGeometry(), client = w->geometry();
    return TFrameMargins{client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom()};
  };
  if (const TFrameMargins own = marginsOf(window); own != TFrameMargins{}) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible())
      if (const TFrameMargins shown = marginsOf(other); shown != TFrameMargins{}) return shown;
  return {};
}

void PlaceOnWorkArea(QWidget* window, const QRect& client) {
  const std::optional<TRect> area = WorkAreaOf(window);
  if (!area) return;
  const TFrameMargins frame = FrameMarginsOf(window);
  const TRect placed = FitOnWorkArea(*area, frame, {client.left(), client.top(), client.left() + client.width(),
                                                    client.top() + client.height()});
  window->setProperty(PlacedFrameProperty, QVariant::fromValue(QMargins(frame.Left, frame.Top, frame.Right, frame.Bottom)));
  // a window is moved by its frame's corner and sized by its client
  const QSize size(placed.Right - placed.Left, placed.Bottom - placed.Top);
  if (size != window->size()) window->resize(size);
  const QPoint corner(placed.Left - frame.Left, placed.Top - frame.Top);
  if (corner != window->pos()) window->move(corner);
}

void KeepOnWorkArea(QWidget* window) { PlaceOnWorkArea(window, window->geometry()); }

void KeepOnWorkAreaWhenFramed(QWidget* window) {
  if (!window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  const TFrameMargins frame = FrameMarginsOf(window);
  const QMargins placed = window->property(PlacedFrameProperty).value<QMargins>();
  if (frame != TFrameMargins{placed.left(), placed.top(), placed.right(), placed.bottom()}) KeepOnWorkArea(window);
}

bool FitsOnWorkArea(const QWidget* window, const QSize& client) {
  const std::optional<TRect> area = WorkAreaOf(window);
  return !area || FitsOnWorkArea(*area, FrameMarginsOf(window), client.width(), client.height());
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
