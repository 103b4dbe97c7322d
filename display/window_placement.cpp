#include "display/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "display/command_slot.h"
#include "database/run_command.h"

namespace {

// The frame a window was last placed with, and where its client went: the frame's corner is the
// one place the settings keep, and the frame a window is placed with may be only a guess.
constexpr char PlacedFrameProperty[] = "placedFrame";
constexpr char PlacedClientProperty[] = "placedClient";
// How often the frame's corner may yet be put back where it was placed, should the window manager's
// framing have moved it: a window manager that will not have it there is not asked for ever.
constexpr char CornerChecksProperty[] = "cornerChecks";
// When the check ended, and how long after a report of the window manager's may still be of its
// framing: it may come after the window's first paint, of the place the window was made at.
constexpr char CheckEndedProperty[] = "checkEnded";
constexpr qint64 LateReportMs = 500;
// The size the program last gave the window, and whether a report of the window system's is being
// handled: those reports may come late, of requests made before, and a size the window's layout
// makes of one of them is not the program's.
constexpr char GivenSizeProperty[] = "givenSize";
constexpr char InReportProperty[] = "inReport";
// The frame the window system last gave the window while it was shown.
constexpr char KnownFrameProperty[] = "knownFrame";
// Where the window goes back to from maximized or minimized, as the settings keep it (its frame's
// corner, its client's size): a window manager that saw it first maximized knows none to give back,
// and Qt's own copy of it is the client's, taken before the frame may be known.
constexpr char NormalPlaceProperty[] = "normalPlace";
// The frame the window last had maximized: the window system tells the frame of its return late,
// and until then this one stands for the frame of a window no longer maximized.
constexpr char MaximizedFrameProperty[] = "maximizedFrame";
// The normal place before the window system's latest reports, and when they began: a window
// manager may tell a maximized size before it tells the state, and that size is no normal place.
constexpr char EarlierNormalPlaceProperty[] = "earlierNormalPlace";
constexpr char NormalReportsSinceProperty[] = "normalReportsSince";

qint64 SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WholeScreenState(const QWidget* w) {
  return w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
}

// A frame of no wider sides than the other's, one of them narrower (its top left out).
bool NarrowerSides(const QMargins& a, const QMargins& b) {
  return a.left() <= b.left() && a.right() <= b.right() && a.bottom() <= b.bottom() &&
         (a.left() < b.left() || a.right() < b.right() || a.bottom() < b.bottom());
}

// The window's own frame; none before its window manager has framed it. Asked of the window system
// itself: the widget's own copy is taken once and renewed only when the window moves, which one
// placed where its frame belongs need never do.
// A window hidden has none: it keeps the one it had when last seen; a maximized one the one it had
// before, its own place being the one it comes back to.
TFrameMargins OwnFrame(const QWidget* w) {
  if (const QWindow* handle = w->windowHandle(); handle && w->testAttribute(Qt::WA_WState_Created)) {
    QMargins m = w->property(KnownFrameProperty).value<QMargins>();
    const QMargins live = handle->frameMargins();
    // one worked out from a late report of an earlier size is lopsided: a frame's sides are alike,
    // its top the widest
    const bool plausible = live.left() >= 0 && live.top() >= 0 && live.right() >= 0 && live.bottom() >= 0 &&
                           live.top() < w->height() && live.left() < w->width() &&
                           std::abs(live.left() - live.right()) <= 2 && live.bottom() <= live.top() + 2;
    if (w->isVisible() && plausible && !live.isNull()) {
      auto* window = const_cast<QWidget*>(w);
      const QMargins maximized = w->property(MaximizedFrameProperty).value<QMargins>();
      // A window manager may drop some of the frame's sides for a maximized window and tell the
      // frame before the state or after it: narrower sides than its own frame's are a maximized
      // frame, wider ones than the maximized frame's its own; else the state tells, and the frame
      // of one first seen maximized is its own frame as well until another is told (icewm keeps
      // the sides).
      if (!m.isNull() && NarrowerSides(live, m)) {
        window->setProperty(MaximizedFrameProperty, QVariant::fromValue(live));
      } else if ((!maximized.isNull() && NarrowerSides(maximized, live)) ||
                 (!WholeScreenState(w) && (live != maximized || m.isNull()))) {
        m = live;
        window->setProperty(KnownFrameProperty, QVariant::fromValue(m));
      } else if (WholeScreenState(w)) {
        window->setProperty(MaximizedFrameProperty, QVariant::fromValue(live));
      }
    }
    return {m.left(), m.top(), m.right(), m.bottom()};
  }
  const QRect frame = w->frameGeometry(), client = w->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The window's frame as the window system has it.
QRect FrameOf(const QWidget* w) {
  const TFrameMargins m = OwnFrame(w);
  return w->geometry().adjusted(-m.Left, -m.Top, m.Right, m.Bottom);
}

TFrameMargins PlacedFrame(const QWidget* window) {
  const QMargins placed = window->property(PlacedFrameProperty).value<QMargins>();
  return {placed.left(), placed.top(), placed.right(), placed.bottom()};
}

bool IsPlacedWindow(const QWidget* window) {
  if (!window->isWindow() || WholeScreenState(window)) return false;
  const Qt::WindowType kind = window->windowType();
  return kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Tool;  // no menus, tips or splashes
}

// The work area of the screen that holds most of the frame: a window left on a second monitor goes
// back there, one whose monitor is gone onto its own screen, the one Qt gave it instead. None
// without a screen.
std::optional<TRect> WorkAreaOf(const QWidget* window, const QRect& frame) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  qint64 most = 0;
  for (const QScreen* other : QGuiApplication::screens()) {
    const QRect common = other->geometry() & frame;
    if (const qint64 held = qint64(common.width()) * common.height(); held > most) {
      most = held;
      screen = other;
    }
  }
  if (!screen) return std::nullopt;
  const QRect area = screen->availableGeometry();
  return TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// The work area of the screen the window stands on.
std::optional<TRect> WorkAreaOf(const QWidget* window) { return WorkAreaOf(window, FrameOf(window)); }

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

  // Each screen's work area as it comes and changes; a screen gone moves its windows to another.
  void WatchScreens() {
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, Guarded(this, &TWorkAreaKeeper::WatchScreen));
    connect(qApp, &QGuiApplication::screenRemoved, this, Guarded(this, &TWorkAreaKeeper::PlaceShownWindows));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange) {
      if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
        NormalPlaceAfter(window, static_cast<QWindowStateChangeEvent*>(event)->oldState());
      return false;
    }
    // The window is exposed once the window manager has framed it, which need not move it. Its
    // window system window hears of it: a window its controls cover wholly gets no paint of its own,
    // and one whose check never ended would be put back at the player's first drag.
    if (type != QEvent::ShowToParent && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose)
      return false;
    auto* window = type == QEvent::Expose ? ExposedWidget(watched) : qobject_cast<QWidget*>(watched);
    if (!window) return false;
    // A maximized window's frame is known as its own, apart from the frame of its place: the window
    // system tells the frame of its return after the state (openbox), and until then that one
    // stands for it.
    if (window->isWindow() && WholeScreenState(window)) OwnFrame(window);
    if (!IsPlacedWindow(window)) return false;
    if (type == QEvent::Resize) NoteResize(window, event->spontaneous());
    RunCommand([&] {
      if (type == QEvent::ShowToParent) KeepOnWorkArea(window);
      else if (type != QEvent::Resize) KeepOnWorkAreaWhenFramed(window);
      if (type == QEvent::Move || type == QEvent::Resize) NormalPlaceNow(window);
    });
    return false;
  }

 private:
  // The widget of a window system window, told of its exposure before the widget is.
  static QWidget* ExposedWidget(QObject* watched) {
    const auto* handle = qobject_cast<QWindow*>(watched);
    return handle && handle->handle() ? QWidget::find(handle->winId()) : nullptr;
  }
  static void NoteResize(QWidget* window, bool reported) {
    if (reported) {
      window->setProperty(InReportProperty, true);
      QTimer::singleShot(0, window, [window] { window->setProperty(InReportProperty, false); });
    } else if (!window->property(InReportProperty).toBool()) {
      window->setProperty(GivenSizeProperty, window->size());
    }
  }
  // A window the player moves or sizes, once it stands where it was placed, is to come back there.
  // A size as large as the work area that the program did not give is a maximizing's, told before
  // the state or, on the way back, before the size it returns to: however late the state comes.
  static void NormalPlaceNow(QWidget* window) {
    if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed() ||
        window->property(CornerChecksProperty).toInt() > 0 || FillsWorkArea(window))
      return;
    const TFrameMargins frame = OwnFrame(window);
    if (frame == TFrameMargins{}) return;
    const QRect place(window->geometry().topLeft() - QPoint(frame.Left, frame.Top), window->size());
    const QRect known = window->property(NormalPlaceProperty).toRect();
    if (place == known) return;
    const qint64 now = SteadyMs();
    if (const QVariant since = window->property(NormalReportsSinceProperty);
        !since.isValid() || now - since.toLongLong() > LateReportMs) {
      window->setProperty(EarlierNormalPlaceProperty, known);
      window->setProperty(NormalReportsSinceProperty, now);
    }
    window->setProperty(NormalPlaceProperty, place);
  }
  static void NormalPlaceAfter(QWidget* window, Qt::WindowStates before) {
    const bool was = before & Qt::WindowMaximized, is = window->windowState() & Qt::WindowMaximized;
    if (is && !was) {
      // the places reported just before the state were of the maximizing
      const QVariant since = window->property(NormalReportsSinceProperty);
      if (since.isValid() && SteadyMs() - since.toLongLong() <= LateReportMs)
        window->setProperty(NormalPlaceProperty, window->property(EarlierNormalPlaceProperty));
      window->setProperty(NormalReportsSinceProperty, QVariant());
      return;
    }
    // a window not shown yet hears of states it never had on the screen
    if (!was || is || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
    const QRect normal = window->property(NormalPlaceProperty).toRect();
    if (normal.isValid())
      QTimer::singleShot(0, window, [window, normal] {
        RunCommand([&] { FitFormOnScreen({normal.left(), normal.top(), normal.left() + normal.width(),
                                          normal.top() + normal.height()}, window); });
      });
  }
  void WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::availableGeometryChanged, this, Guarded(this, &TWorkAreaKeeper::PlaceShownWindows));
  }
  // Once Qt has given the windows of a screen gone their new screen.
  void PlaceShownWindows() {
    QTimer::singleShot(0, this, [] {
      RunCommand([] {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (window->isVisible() && IsPlacedWindow(window)) KeepFormOnScreen(window);
      });
    });
  }
};

}  // namespace

namespace {

QPointer<TWorkAreaKeeper> keeper;
// Its filter and its connects go with it.
[[maybe_unused]] const bool keeperJoined = JoinProgramReset([] { delete keeper; });

}  // namespace

void KeepWindowsOnWorkArea() {
  if (keeper || !qApp) return;
  keeper = new TWorkAreaKeeper(qApp);
  qApp->installEventFilter(keeper);
  keeper->WatchScreens();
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
  if (const QRect normal = window->property(NormalPlaceProperty).toRect(); WholeScreenState(window) && normal.isValid())
    return {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  // a window not framed yet (one that closes in its showing) by the frame it was placed for
  TFrameMargins frame = OwnFrame(window);
  if (frame == TFrameMargins{}) frame = PlacedFrame(window);
  const QPoint corner = window->testAttribute(Qt::WA_WState_Created)
                            ? window->geometry().topLeft() - QPoint(frame.Left, frame.Top)
                            : window->pos();
  return {corner.x(), corner.y(), corner.x() + window->width(), corner.y() + window->height()};
}

bool FormMaximized(const QWidget* window) { return window->windowState() & Qt::WindowMaximized; }

void RestoreFormPlace(const TRect& rect, bool maximized, QWidget* window) {
  // A window hidden maximized takes its own place first, and the state the settings keep: before it
  // is mapped again, in its showing, whatever the window manager's report of its withdrawal has
  // left of the state so far.
  if (FormMaximized(window) && (!window->windowHandle() || !window->windowHandle()->isVisible()))
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  FitFormOnScreen(rect, window);
  if (!maximized) return;
  // The window manager places a window it maximizes: until it tells the state, which may come after
  // the maximized size, that size is no place to put back.
  window->setProperty(CornerChecksProperty, 0);
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void FitFormOnScreen(const TRect& rect, QWidget* window) {
  UpdateScreenLimits();
  int left = rect.Left, top = rect.Top, width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
  // the stored place is the frame's, the size the client's; the limits are those of the screen it
  // was left on, while that screen is there
  const TFrameMargins frame = FrameMarginsOf(window);
  const std::optional<TRect> area =
      WorkAreaOf(window, QRect(left, top, width + frame.Left + frame.Right, height + frame.Top + frame.Bottom));
  if (!area) return;
  const int highest = area->Bottom - area->Top - (int)RoundHalfEven(ScreenScale * 50);
  if (height > highest) {
    top = area->Top;
    height = highest;
  }
  if (width > area->Right - area->Left) {
    left = area->Left;
    width = area->Right - area->Left;
  }
  PlaceOnWorkArea(window, QRect(left + frame.Left, top + frame.Top, width, height));
}

void KeepFormOnScreen(QWidget* window) {
  const std::optional<TRect> area = WorkAreaOf(window);
  if (!area) return;
  // the edges of the window's own screen: a screen beside or below another does not begin at 0
  const int half = window->width() / 2;
  const int left = FrameOf(window).left();
  if (left > area->Right - half || left < area->Left - half)
    FitFormOnScreen({area->Left + 10, area->Top + 10, (area->Left + area->Right) / 2, (area->Top + area->Bottom) / 2},
                    window);
  else
    KeepOnWorkArea(window);
}

TFrameMargins FrameMarginsOf(const QWidget* window) {
  if (const TFrameMargins own = OwnFrame(window); own != TFrameMargins{}) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other->isVisible() && !other->isMaximized())
      if (const TFrameMargins shown = OwnFrame(other); shown != TFrameMargins{}) return shown;
  return {};
}

void PlaceOnWorkArea(QWidget* window, const QRect& client) {
  const TFrameMargins frame = FrameMarginsOf(window);
  const std::optional<TRect> area = WorkAreaOf(window, client.adjusted(-frame.Left, -frame.Top, frame.Right, frame.Bottom));
  if (!area) return;
  const TRect placed = FitOnWorkArea(*area, frame, {client.left(), client.top(), client.left() + client.width(),
                                                    client.top() + client.height()});
  const QRect target(placed.Left, placed.Top, placed.Right - placed.Left, placed.Bottom - placed.Top);
  window->setProperty(PlacedFrameProperty, QVariant::fromValue(QMargins(frame.Left, frame.Top, frame.Right, frame.Bottom)));
  window->setProperty(PlacedClientProperty, target);
  // given now, whether or not it changes: a window shown again at the size the player dragged it to
  // keeps it, not the one the program gave it before
  window->setProperty(GivenSizeProperty, target.size());
  // a window drawn where it stands, its frame known, asks the window system nothing: nothing to check
  const bool standing = window->windowHandle() && window->windowHandle()->isExposed() &&
                        OwnFrame(window) != TFrameMargins{} && target == window->geometry();
  if (!standing) window->setProperty(CornerChecksProperty, 3);
  if (!WholeScreenState(window))
    window->setProperty(NormalPlaceProperty, QRect(placed.Left - frame.Left, placed.Top - frame.Top,
                                                   target.width(), target.height()));
  // A window made is placed by its client, which the window manager leaves where it is asked: Qt
  // moves it by its frame's corner as far as Qt knows that frame, which before the window is framed,
  // and until it moves after, is none, and its frame would go a title bar higher.
  if (window->testAttribute(Qt::WA_WState_Created)) {
    if (target != window->geometry()) window->setGeometry(target);
    return;
  }
  if (target.size() != window->size()) window->resize(target.size());
  const QPoint corner(placed.Left - frame.Left, placed.Top - frame.Top);
  if (corner != window->pos()) window->move(corner);
}

bool FillsWorkArea(const QWidget* window) {
  if (!window->isVisible()) return false;
  if (WholeScreenState(window)) return true;
  // a size the program gave is its own to fit; one the window system told is judged by the size
  // alone, which it may tell before the place
  if (SameSizeOnScreen(window, window->size(), window->property(GivenSizeProperty).toSize())) return false;
  const std::optional<TRect> area = WorkAreaOf(window);
  const QRect frame = FrameOf(window);
  return area && frame.width() >= area->Right - area->Left && frame.height() >= area->Bottom - area->Top;
}

bool SameSizeOnScreen(const QWidget* window, const QSize& a, const QSize& b) {
  const int slack = window->devicePixelRatioF() > 1 ? 1 : 0;
  return a.isValid() && b.isValid() && std::abs(a.width() - b.width()) <= slack &&
         std::abs(a.height() - b.height()) <= slack;
}

void KeepOnWorkArea(QWidget* window) {
  // a window maximized stands where its window manager put it, the state perhaps told after the size
  if (FillsWorkArea(window)) return;
  QRect client = window->geometry();
  // shown but not yet where it was placed under a window manager, it keeps that place and the size
  // the program last gave it, whatever late reports of earlier requests say meanwhile
  if (const QRect placed = window->property(PlacedClientProperty).toRect();
      placed.isValid() && window->isVisible() && window->property(CornerChecksProperty).toInt() > 0 &&
      FrameMarginsOf(window) != TFrameMargins{}) {
    const QSize given = window->property(GivenSizeProperty).toSize();
    return PlaceOnWorkArea(window, QRect(placed.topLeft(), (given.isValid() ? given : placed.size())
                                                               .expandedTo(window->minimumSize())));
  }
  // Qt places a window it knows no frame of yet by its position, the corner of the frame to come:
  // its client area lies inside that frame, or each placing would move it by the frame's width;
  // one placed by its client already is where its client goes
  if (OwnFrame(window) == TFrameMargins{} && client.topLeft() != window->property(PlacedClientProperty).toRect().topLeft()) {
    const TFrameMargins frame = FrameMarginsOf(window);
    client.translate(frame.Left, frame.Top);
  }
  PlaceOnWorkArea(window, client);
}

void KeepOnWorkAreaWhenFramed(QWidget* window) {
  if (!window->isVisible() || window->isMaximized() || window->isFullScreen()) return;
  const TFrameMargins frame = OwnFrame(window), placed = PlacedFrame(window);
  const int checks = window->property(CornerChecksProperty).toInt();
  if (frame == TFrameMargins{}) return;
  const qint64 now = SteadyMs();
  const QVariant ended = window->property(CheckEndedProperty);
  if (checks <= 0 && (!ended.isValid() || now - ended.toLongLong() > LateReportMs)) return;
  const QRect client = window->property(PlacedClientProperty).toRect();
  if (!client.isValid()) return KeepOnWorkArea(window);
  // The frame it was placed with may have been a guess, and its place may come before its frame:
  // its frame's corner goes back where the frame was placed, never placed anew from a place and a
  // frame that need not have arrived together. Its size too: the window manager may frame it at
  // the size it had before it was placed.
  const QPoint corner = client.topLeft() - QPoint(placed.Left, placed.Top), framed = FrameOf(window).topLeft();
  const QSize size = client.size().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
  if (checks <= 0) {
    // one late report of a place of the window manager's own is put right, the size left as it is
    // now; a new size with it is the window manager's maximizing, its state told after, and so is a
    // new frame about the client where it was placed (a maximized window's frame is told first)
    if (framed == corner || window->size() != client.size() || window->geometry().topLeft() == client.topLeft()) return;
    window->setProperty(CheckEndedProperty, QVariant());
    window->setGeometry(window->geometry().translated(corner - framed));
    return;
  }
  if (framed != corner || window->size() != size) {
    window->setProperty(CornerChecksProperty, checks - 1);
    window->setGeometry(QRect(window->geometry().topLeft() + corner - framed, size));
    return;
  }
  // the window manager's own placing comes before the window is first drawn: until then a report of
  // its place may be of an earlier request
  if (!window->windowHandle() || !window->windowHandle()->isExposed()) return;
  window->setProperty(CornerChecksProperty, 0);
  window->setProperty(CheckEndedProperty, now);
  // at its corner: a frame larger than the one guessed may pass the area's far edges
  const std::optional<TRect> area = WorkAreaOf(window);
  const QRect whole = FrameOf(window);
  if (frame != placed && area &&
      !QRect(area->Left, area->Top, area->Right - area->Left, area->Bottom - area->Top).contains(whole))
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
