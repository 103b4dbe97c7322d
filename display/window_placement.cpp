#include "display/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "core/numbers.h"
#include "core/program_values.h"
#include "database/run_command.h"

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

// Places each window as it is shown, after its own showing has sized it, and again when the
// window manager has framed it.
class TWorkAreaKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShowToParent && type != QEvent::Move) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() ||
        window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
      return false;
    const Qt::WindowType kind = window->windowType();
    if (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Tool) return false;  // no menus, tips or splashes
    RunCommand([&] {
      if (type == QEvent::ShowToParent) KeepOnWorkArea(window);
      else KeepOnWorkAreaWhenFramed(window);
    });
    return false;
  }
};

}  // namespace

void KeepWindowsOnWorkArea() {
  static QPointer<TWorkAreaKeeper> keeper;
  if (keeper || !qApp) return;
  keeper = new TWorkAreaKeeper(qApp);
  qApp->installEventFilter(keeper);
}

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
  const std::optional<TRect> area = WorkAreaOf(window);
  if (!area) return;
  // the edges of the window's own screen: a screen beside or below another does not begin at 0
  const int half = window->width() / 2;
  if (window->x() > area->Right - half || window->x() < area->Left - half)
    FitFormOnScreen({area->Left + 10, area->Top + 10, (area->Left + area->Right) / 2, (area->Top + area->Bottom) / 2},
                    window);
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

void KeepOnWorkArea(QWidget* window) {
  QRect client = window->geometry();
  // Qt places a window it knows no frame of yet by its position, the corner of the frame to come:
  // its client area lies inside that frame, or each placing would move it by the frame's width
  if (window->frameGeometry() == client) {
    const TFrameMargins frame = FrameMarginsOf(window);
    client.translate(frame.Left, frame.Top);
  }
  PlaceOnWorkArea(window, client);
}

void KeepOnWorkAreaWhenFramed(QWidget* window) {
  if (!window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  const TFrameMargins frame = FrameMarginsOf(window);
  const QMargins placed = window->property(PlacedFrameProperty).value<QMargins>();
  if (frame == TFrameMargins{placed.left(), placed.top(), placed.right(), placed.bottom()}) return;
  // While the window manager frames a window, its place and its frame do not arrive together: placed
  // again from one without the other it would creep by the frame's width. A frame on the area stays.
  const std::optional<TRect> area = WorkAreaOf(window);
  const QRect framed = window->frameGeometry();
  if (area && QRect(area->Left, area->Top, area->Right - area->Left, area->Bottom - area->Top).contains(framed))
    window->setProperty(PlacedFrameProperty, QVariant::fromValue(QMargins(frame.Left, frame.Top, frame.Right, frame.Bottom)));
  else
    KeepOnWorkArea(window);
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
