// Under a real window manager, which frames each window as it maps it, every window comes back
// where the player left it: shown again, made anew and after the program's next start, at its frame's
// place and size; the main window maximized as it was left, its own place kept for its return.
// Run by the CTest window_places_under_a_window_manager (tests/mainwindow/places_on_x_display.sh).
#include <QAbstractButton>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "display/window_placement.h"
#include "program_windows.h"
#include "x_desktop.h"

namespace {

// What the player does with a window's frame reaches the program only as the window manager tells
// it, in its own order: asked of the window manager, or of the X server behind Qt's back.
// A request about the window to the window manager, as its title bar's buttons make one.
void AskWindowManager(const QWidget& window, const char* message, std::array<uint32_t, 5> data) {
  xcb_connection_t* c = XConnection();
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window.windowHandle()->winId();
  event.type = Atom(message);
  std::memcpy(event.data.data32, data.data(), sizeof(event.data.data32));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// Whether the window manager gives the window a maximize button (icewm gives a dialog none).
bool HasMaximizeButton(const QWidget& window) {
  xcb_connection_t* c = XConnection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window.windowHandle()->winId(), Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
      nullptr);
  bool allowed = false;
  if (reply) {
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const xcb_atom_t maximize = Atom("_NET_WM_ACTION_MAXIMIZE_VERT");
    for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) allowed = allowed || actions[i] == maximize;
    std::free(reply);
  }
  return allowed;
}

// The title bar double-clicked, as the player maximizes a window and restores it, the window made
// active first (a window manager takes a click on an inactive window for its activation), where
// the X server has the frame (a window shown again maximized may not have been told). fluxbox rolls
// a window up by a double-click: its maximize button's request is sent instead.
void MaximizeByTitleBar(const QWidget& window, bool maximize) {
  if (std::strcmp(std::getenv("VORTANIX_WINDOW_MANAGER"), "fluxbox") == 0) {
    AskWindowManager(window, "_NET_WM_STATE", {maximize ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                               Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0});
    return;
  }
  const TServerWindow server = ServerWindow(window);
  const QMargins margins = server.Frame.value_or(window.windowHandle()->frameMargins());
  const QRect frame = server.Client.marginsAdded(margins);
  const QPoint title(frame.left() + frame.width() / 3, frame.top() + margins.top() / 2);
  QStringList args;
  if (!window.isActiveWindow()) args << "windowactivate" << QString::number(window.winId()) << "sleep" << "0.1";
  args << "mousemove" << QString::number(title.x()) << QString::number(title.y()) << "sleep" << "0.05" << "click"
       << "--repeat" << "2" << "--delay" << "80" << "1";
  QProcess::execute("xdotool", args);
}

// The title bar's close button.
void CloseByTitleBar(const QWidget& window) {
  AskWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 1, 0, 0, 0});
}

// A size the window's client asks of the X server behind Qt's back: a size the program did not
// give. The server's pixels are the device's.
void ResizeByFrame(const QWidget& window, QSize client) {
  const qreal ratio = window.devicePixelRatioF();
  const uint32_t values[] = {uint32_t(qRound(client.width() * ratio)), uint32_t(qRound(client.height() * ratio))};
  xcb_configure_window(XConnection(), window.windowHandle()->winId(),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(XConnection());
}

// Within 2 px in place and size.
bool Near(const QRect& a, const QRect& b) {
  return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2 && std::abs(a.width() - b.width()) <= 2 &&
         std::abs(a.height() - b.height()) <= 2;
}

class WindowPlaces : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    if (!OnXDisplay() || !std::getenv("VORTANIX_WINDOW_MANAGER"))
      GTEST_SKIP() << "needs a window manager on an X display: tests/mainwindow/places_on_x_display.sh";
    WriteSettings("FixedPlayer=Sam\r\n");
    // what the test does to a frame (a drag, a maximize) waits until the program's own corrections
    // of a window the window manager has just framed are over: a while of the frame standing still
    StillLooks = 20;
  }
  // the long-lived windows go before the main window that owns some, as at the program's exit
  void TearDown() override { FreeLongLivedWindows(); }

  // The player's drag with the mouse: pressed at a point, moved in steps, let go; by the left button,
  // or by the right one with Alt held.
  static bool DragWithMouse(QPoint from, QPoint by, bool altRight = false) {
    const QString button = altRight ? "3" : "1";
    QStringList args{"mousemove", QString::number(from.x()), QString::number(from.y())};
    if (altRight) args << "keydown" << "alt";
    // a window manager may start the move at the first motion, from where the pointer is then
    args << "mousedown" << button << "sleep" << "0.03" << "mousemove" << QString::number(from.x() + 1)
         << QString::number(from.y());
    constexpr int steps = 8;
    for (int step = 1; step <= steps; ++step) {
      const QPoint at = from + by * step / steps;
      args << "sleep" << "0.03" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    args << "sleep" << "0.1" << "mouseup" << button;
    if (altRight) args << "keyup" << "alt";
    QProcess xdotool;
    xdotool.start("xdotool", args);
    // the program answers the window manager's reports while the pointer moves
    return xdotool.waitForStarted() &&
           WaitFor([&] { return xdotool.state() == QProcess::NotRunning; }) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
  }
  // The title bar dragged: the window moved.
  static bool DragByTitleBar(const QWidget& window, QPoint by) {
    const QRect frame = window.windowHandle()->frameGeometry();
    return DragWithMouse({frame.center().x(), frame.top() + window.windowHandle()->frameMargins().top() / 2}, by);
  }
  // The frame's bottom right corner dragged, or its bottom edge for a window of a fixed width: the
  // window resized by its window manager. A border of a few pixels is taken a pixel inside, a thin
  // one at its last pixel, none (metacity) by the resizing edge beyond the frame. fluxbox gives a
  // dialog no grips: the player's way there is Alt and the right button, near the corner.
  static bool DragCorner(const QWidget& window, QPoint by) {
    const QRect frame = window.windowHandle()->frameGeometry();
    const QMargins border = window.windowHandle()->frameMargins();
    const auto within = [](int margin) { return margin >= 3 ? -1 : margin >= 1 ? 0 : 5; };
    const bool fixedWidth = window.minimumWidth() == window.maximumWidth();
    if (std::strcmp(std::getenv("VORTANIX_WINDOW_MANAGER"), "fluxbox") == 0) {
      const QRect client = frame.marginsRemoved(border);
      return DragWithMouse(client.bottomRight() - QPoint(fixedWidth ? client.width() / 2 : 8, 8), by, true);
    }
    return DragWithMouse({fixedWidth ? frame.center().x() : frame.right() + within(border.right()),
                          frame.bottom() + within(border.bottom())},
                         by);
  }

  // The windows the program keeps from its start to its exit, made at their first use as the
  // program makes them: each showing shows the same one again.
  void ArmLongLivedWindows() {
    ScoreBoard.Arm([this] { return NewScoreBoard(*window); });
    Auctions.Arm([] { return new TAuctions; });
    FilterReport.Arm([] { return new TFilterReport(*Auctions); });
    CommentForm.Arm([this] { return new TCommentForm(window.get()); });
    GetDDOptions.Arm([] { return new TGetDDOptions; });
    TeamScoreCard.Arm([] { return new TTeamScoreCard; });
    TotScoreTableForm.Arm([this] { return new TTotScoreTableForm(window.get()); });
  }

  // A window of the program as the player opens it: by the main window's key of its command, the
  // one the program keeps from start to exit or else the dialog the key makes; with no key, the one
  // the program keeps as it shows it, else one made as the program makes it.
  struct TRoad {
    std::optional<QKeyCombination> Key;
    std::function<QWidget*()> Kept;
  };
  static std::map<std::string, TRoad> Roads() {
    return {{"score board", {Qt::CTRL | Qt::Key_S, [] { return ScoreBoard.get(); }}},
            {"team score card", {Qt::CTRL | Qt::Key_T, [] { return TeamScoreCard.get(); }}},
            {"total score table", {std::nullopt, [] { return TotScoreTableForm.get(); }}},
            {"filter", {Qt::CTRL | Qt::Key_F, [] { return FilterReport.get(); }}},
            {"auctions", {std::nullopt, [] { return Auctions.get(); }}},
            {"formatter", {Qt::CTRL | Qt::Key_P, nullptr}},
            {"notes", {Qt::Key_F1, [] { return CommentForm.get(); }}},
            {"download", {Qt::CTRL | Qt::Key_R, nullptr}},
            {"DD options", {Qt::CTRL | Qt::Key_O, [] { return GetDDOptions.get(); }}},
            {"change contract", {Qt::CTRL | Qt::Key_C, nullptr}}};
  }
  // Opens it and runs act once it is shown; act closes it. A modal window's key comes back once it
  // is closed.
  void OpenTheWay(const TShownWindow& w, const std::function<void(QWidget&)>& act) {
    const std::map<std::string, TRoad> roads = Roads();
    const auto road = roads.find(w.Name);
    QWidget* kept = road != roads.end() && road->second.Kept ? road->second.Kept() : nullptr;
    Activate();
    if (road == roads.end() || !road->second.Key) {
      std::unique_ptr<QWidget> made = kept ? nullptr : w.Make();
      QWidget& shown = kept ? *kept : *made;
      return WhileShown(shown, [&] { act(shown); });
    }
    bool acted = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
      QWidget* shown = kept;
      for (QWidget* opened : QApplication::topLevelWidgets())
        if (!shown && opened->isVisible() && opened->windowType() == Qt::Dialog) shown = opened;
      if (!shown || !shown->isVisible()) return;
      look.stop();
      act(*shown);
      acted = true;
    });
    look.start();
    const QKeyCombination key = *road->second.Key;
    QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
    EXPECT_TRUE(WaitFor([&] { return acted; })) << w.Name << " never opened by its key";
  }

  // icewm maps a tool window only while its owner's program is active, as it is when the player
  // opens one: the main window is activated first.
  void Activate() {
    window->activateWindow();
    WaitFor([this] { return window->isActiveWindow(); }, 2000);
  }

  // The program ends as the player's exit ends it, its settings written, and starts afresh.
  void Restart() {
    TearDown();
    window.reset();
    auctions.reset();
    ResetAll();
    StartWithTeamMatch("team_match" + std::to_string(++starts) + ".pbn");
  }
  int starts = 0;
};

TEST_F(WindowPlaces, EveryWindowComesBackAtItsPlaceAndSizeAcrossShowingsStartsAndAMaximizedExit) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  std::map<std::string, QRect> left;  // each window's frame as the start before left it
  QRect mainLeft;
  for (int start = 1; start <= 3; ++start) {
    if (start > 1) Restart();
    ASSERT_FALSE(HasFatalFailure());
    const std::string at = " at start " + std::to_string(start);
    const QRect mainFrame = SettledFrame(*window);
    if (start == 1) {
      // the stored corner is the frame's, the stored size the client's
      const TRect& stored = Options.FormRect;
      const QRect client = mainFrame.marginsRemoved(window->windowHandle()->frameMargins());
      EXPECT_TRUE(Near(QRect(mainFrame.topLeft(), client.size()),
                       QRect(stored.Left, stored.Top, stored.Right - stored.Left, stored.Bottom - stored.Top)))
          << "main window" << at << ": frame " << RectText(mainFrame) << " for the stored " << stored.Left << ","
          << stored.Top << "," << stored.Right << "," << stored.Bottom;
    } else {
      EXPECT_TRUE(Near(mainFrame, mainLeft)) << "main window" << at << ": " << RectText(mainFrame) << ", left at "
                                             << RectText(mainLeft);
    }
    mainLeft = mainFrame;
    QWidget boxOwner;
    boxOwner.setGeometry(area.left() + 300, area.top() + 200, 200, 100);
    boxOwner.show();
    int placed = 0;
    for (const TShownWindow& w : ProgramWindows(boxOwner)) {
      const std::string name = w.Name + at;
      // the first start puts each stored rectangle somewhere of its own, each corner on the area
      if (w.Stored && start == 1) {
        const TRect stored = Options.*w.Stored;
        const int left = area.left() + 40 + 12 * placed, top = area.top() + 30 + 9 * placed;
        ++placed;
        Options.*w.Stored = {left, top, left + std::max(stored.Right - stored.Left, 300),
                             top + std::max(stored.Bottom - stored.Top, 200)};
      }
      const TRect stored = w.Stored ? Options.*w.Stored : TRect{};
      std::unique_ptr<QWidget> shown = w.Make();
      QRect first, again, anew;
      Activate();
      WhileShown(*shown, [&] { first = SettledFrame(*shown); });
      Activate();
      WhileShown(*shown, [&] { again = SettledFrame(*shown); });
      shown = w.Make();
      Activate();
      WhileShown(*shown, [&] { anew = SettledFrame(*shown); });
      if (first.isNull() || anew.isNull()) continue;  // closed itself before it was framed
      if (!again.isNull()) {  // the dealer closes at a second showing once its file is gone
        EXPECT_TRUE(Near(again, first)) << name << ": shown again at " << RectText(again) << ", first at " << RectText(first);
      }
      EXPECT_TRUE(Near(anew, first)) << name << ": made anew at " << RectText(anew) << ", first at " << RectText(first);
      if (!w.Stored) continue;
      if (start == 1 && area.contains(QRect(QPoint(stored.Left, stored.Top), first.size()))) {
        EXPECT_TRUE(Near(first, QRect(QPoint(stored.Left, stored.Top), first.size())))
            << name << ": frame " << RectText(first) << " for the stored corner " << stored.Left << "," << stored.Top;
      }
      if (start > 1) {
        EXPECT_TRUE(Near(first, left[w.Name])) << name << ": " << RectText(first) << ", left at " << RectText(left[w.Name]);
      }
      left[w.Name] = first;
    }
  }
  // an exit while maximized by the title bar: the next start is maximized, and its own place is the
  // one it had, however the window manager told the state and the size
  MaximizeByTitleBar(*window, true);
  ASSERT_TRUE(WaitFor([this] { return window->isMaximized(); }));
  SettledFrame(*window);
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(WaitFor([this] { return window->isMaximized(); })) << "not maximized after a maximized exit";
  SettledFrame(*window);
  MaximizeByTitleBar(*window, false);
  ASSERT_TRUE(WaitFor([this] { return !window->isMaximized(); }));
  const QRect normal = SettledFrame(*window);
  EXPECT_TRUE(Near(normal, mainLeft)) << "main window after a maximized exit: " << RectText(normal) << ", left at "
                                      << RectText(mainLeft);
}

// A window the player drags by its title bar stays where it was let go, its first drag as every
// later one, and comes back there at the next start.
TEST_F(WindowPlaces, AWindowDraggedByItsTitleBarStaysWhereItIsLetGoAndComesBackThereAtEachStart) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  std::map<std::string, QRect> left;  // each window's frame as the start before left it
  for (int start = 1; start <= 5; ++start) {
    if (start > 1) Restart();
    ASSERT_FALSE(HasFatalFailure());
    const std::string at = " at start " + std::to_string(start);
    // there and back, so that each start's place is the drag's end, not its beginning
    const QPoint by = start % 2 ? QPoint(47, 31) : QPoint(-29, -23);
    auto drag = [&](QWidget& shown, const std::string& name) {
      const QRect first = SettledFrame(shown);
      if (first.isNull()) return;
      if (start > 1) {
        EXPECT_TRUE(Near(first, left[name])) << name << at << ": " << RectText(first) << ", left at "
                                             << RectText(left[name]);
      }
      ASSERT_TRUE(DragByTitleBar(shown, by)) << "xdotool";
      const QRect dropped = SettledFrame(shown);
      EXPECT_TRUE(Near(dropped, first.translated(by)))
          << name << at << ": dragged from " << RectText(first) << " to " << RectText(first.translated(by))
          << ", stands at " << RectText(dropped);
      left[name] = dropped;
    };
    drag(*window, "main window");
    QWidget boxOwner;
    int placed = 0;
    for (const TShownWindow& w : ProgramWindows(boxOwner)) {
      if (!w.Stored) continue;
      // the first start puts each window somewhere of its own, with room about it for the drags
      if (start == 1) {
        const TRect stored = Options.*w.Stored;
        const int left = area.left() + 100 + 12 * placed, top = area.top() + 80 + 9 * placed;
        ++placed;
        Options.*w.Stored = {left, top, left + std::min(stored.Right - stored.Left, area.width() - 300),
                             top + std::min(stored.Bottom - stored.Top, area.height() - 300)};
      }
      std::unique_ptr<QWidget> shown = w.Make();
      Activate();
      WhileShown(*shown, [&] { drag(*shown, w.Name); });
    }
  }
}

// The windows a player may maximize by the title bar, opened by their keys, stay maximized until its
// button restores them, back to the place they had, however often; each comes back at that place,
// the notes window maximized as left, and at its own place and size once restored and closed.
TEST_F(WindowPlaces, AWindowMaximizedByTheTitleBarStaysSoAndRestoresToItsOwnPlace) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  ArmLongLivedWindows();
  SettledFrame(*window);
  QWidget boxOwner;
  for (const TShownWindow& w : ProgramWindows(boxOwner)) {
    const bool keepsState = w.Stored == &TOption::CommentsRect;
    if (!keepsState && w.Stored != &TOption::ScoreBoardRect && w.Stored != &TOption::FilterRect &&
        w.Stored != &TOption::OptionsRect)
      continue;
    const TRect stored = Options.*w.Stored;
    const QRect given(area.left() + 60, area.top() + 50, std::min(stored.Right - stored.Left, 700),
                      std::min(stored.Bottom - stored.Top, 500));
    Options.*w.Stored = {given.left(), given.top(), given.left() + given.width(), given.top() + given.height()};
    QRect own;
    bool button = true;
    const auto close = [](QWidget& shown) {
      shown.close();
      WaitFor([&] { return !shown.isVisible(); });
    };
    OpenTheWay(w, [&](QWidget& shown) {
      own = SettledFrame(shown);
      button = HasMaximizeButton(shown);
      for (int time = 1; button && time <= 3; ++time) {
        const std::string say = std::string(w.Name) + ", maximized " + std::to_string(time) + " times";
        MaximizeByTitleBar(shown, true);
        EXPECT_TRUE(WaitFor([&] { return shown.isMaximized(); })) << say;
        const QRect whole = SettledFrame(shown);
        EXPECT_TRUE(shown.isMaximized()) << say << ": the state was lost, the frame at " << RectText(whole);
        EXPECT_GE(whole.height(), area.height() - 2) << say << ": " << RectText(whole);
        MaximizeByTitleBar(shown, false);
        EXPECT_TRUE(WaitFor([&] { return !shown.isMaximized(); })) << say << ": its button does not restore it";
        const QRect restored = SettledFrame(shown);
        EXPECT_EQ(restored, own) << say << ": restored to " << RectText(restored) << ", its own place "
                                         << RectText(own);
      }
      if (button) {
        MaximizeByTitleBar(shown, true);
        EXPECT_TRUE(WaitFor([&] { return shown.isMaximized(); })) << w.Name;
        SettledFrame(shown);
      }
      close(shown);
    });
    if (!button) continue;
    if (keepsState) {
      EXPECT_TRUE(Options.CommentsMaximized) << "the notes window left maximized";
    }
    OpenTheWay(w, [&](QWidget& shown) {
      const QRect frame = SettledFrame(shown);
      EXPECT_EQ(shown.isMaximized(), keepsState) << w.Name << " shown again";
      if (keepsState) {
        MaximizeByTitleBar(shown, false);
        EXPECT_TRUE(WaitFor([&] { return !shown.isMaximized(); })) << w.Name;
        const QRect again = SettledFrame(shown);
        EXPECT_TRUE(Near(again, own)) << w.Name << " shown again and restored: " << RectText(again)
                                      << ", its own place " << RectText(own);
      } else {
        EXPECT_TRUE(Near(frame, own)) << w.Name << " shown again at " << RectText(frame) << ", its own place "
                                      << RectText(own);
      }
      close(shown);
    });
    if (!keepsState) continue;
    OpenTheWay(w, [&](QWidget& shown) {
      const QRect frame = SettledFrame(shown);
      EXPECT_FALSE(shown.isMaximized()) << w.Name << " shown after its restoring";
      EXPECT_TRUE(Near(frame, own)) << w.Name << " shown after its restoring at " << RectText(frame)
                                    << ", its own place " << RectText(own);
      close(shown);
    });
  }
}

// A window manager may tell a maximizing's size before its state, at once or a good while before:
// that size is not the window's own place, and the state given back, the window returns where it
// stood. The size is asked of the X server behind Qt's back, the state then of the window manager.
TEST_F(WindowPlaces, AMaximizingToldBeforeItsStateIsNoPlaceToReturnTo) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  SettledFrame(*window);
  struct TOrder {
    const char* Name;
    int StateAfterMs;  // how long after the size the state comes
  };
  const TOrder orders[] = {{"the size, the state at once", 0}, {"the size, the state a second later", 1000}};
  for (const TOrder& order : orders) {
    Options.ScoreBoardRect = {area.left() + 80, area.top() + 70, area.left() + 680, area.top() + 470};
    std::unique_ptr<QWidget> board(NewScoreBoard(*window));
    board->show();
    const QRect own = SettledFrame(*board);
    const QMargins frame = board->windowHandle()->frameMargins();
    const QRect whole = area.marginsRemoved(frame);
    const xcb_window_t id = board->windowHandle()->winId();
    // asked again should the program's last corrections of the window just framed have undone it
    const auto sized = [&] {
      // one request for both, so the window manager tells them in one report
      const uint32_t values[] = {uint32_t(whole.left()), uint32_t(whole.top()), uint32_t(whole.width()),
                                 uint32_t(whole.height())};
      xcb_configure_window(XConnection(), id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                                  XCB_CONFIG_WINDOW_HEIGHT, values);
      xcb_flush(XConnection());
      return WaitFor([&] { return board->size() == whole.size(); }, 3000);
    };
    // a window manager may not give a client the work area's size it asks, nor maximize it (icewm)
    if (!HasMaximizeButton(*board) || !(sized() || sized() || sized())) {
      std::cout << "NOT RUN: " << order.Name << ": the window manager did not give the size asked\n";
      board->close();
      continue;
    }
    QTest::qWait(order.StateAfterMs);
    const auto ask = [&](bool maximize) {
      AskWindowManager(*board, "_NET_WM_STATE", {maximize ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                 Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0});
      EXPECT_TRUE(WaitFor([&] { return board->isMaximized() == maximize; })) << order.Name;
      return SettledFrame(*board);
    };
    ask(true);
    const QRect restored = ask(false);
    EXPECT_TRUE(Near(restored, own)) << order.Name << ": restored to " << RectText(restored) << ", its own place "
                                     << RectText(own);
    board->close();
  }
}

// Every window that stores a rectangle, opened as the player opens it (by its key, the program's
// own long-lived windows shown again), resized by its frame's corner dragged larger and smaller
// with the mouse and by a size its own client asks, and closed by OK, Esc or its title bar: it
// stores the rectangle the player gave it and comes back at that size, shown again and at the
// program's next start.
TEST_F(WindowPlaces, AWindowResizedByTheMouseOnItsCornerComesBackAtThatSizeAtOnceAndAtTheNextStart) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  ArmLongLivedWindows();
  SettledFrame(*window);
  enum TClosing { ByOK, ByEsc, ByTitleBar };
  const char* const closingNames[] = {"OK", "Esc", "the title bar"};
  enum TResizing { Larger, Smaller, ByItsClient };
  const char* const resizingNames[] = {"its corner dragged larger", "its corner dragged smaller",
                                       "its client's own request"};
  QWidget boxOwner;
  std::map<std::string, QRect> left;  // each window's frame as it was last closed
  for (const TShownWindow& w : ProgramWindows(boxOwner)) {
    if (!w.Stored || w.Stored == &TOption::CustomHandRect) continue;  // the dealer's size is its layout's
    const TRect stored = Options.*w.Stored;
    const int placed = int(left.size());
    Options.*w.Stored = {area.left() + 40 + 12 * placed, area.top() + 30 + 9 * placed,
                         area.left() + 40 + 12 * placed + std::min(stored.Right - stored.Left, area.width() - 400),
                         area.top() + 30 + 9 * placed + std::min(stored.Bottom - stored.Top, area.height() - 300)};
    for (TResizing resizing : {Larger, Smaller, ByItsClient}) {
      QRect resized;
      std::string say = std::string(w.Name) + ", " + resizingNames[resizing];
      OpenTheWay(w, [&](QWidget& shown) {
        const QRect first = SettledFrame(shown);
        if (first.isNull()) return;
        // the ways out it has, taken in turn
        std::vector<TClosing> closings;
        auto* ok = shown.findChild<QAbstractButton*>("OKBtn");
        if (ok && ok->isVisible()) closings.push_back(ByOK);
        if (qobject_cast<QDialog*>(&shown)) closings.push_back(ByEsc);
        closings.push_back(ByTitleBar);
        const TClosing closing = closings[resizing % closings.size()];
        say += ", closed by " + std::string(closingNames[closing]);
        const QSize frameSize = first.size() - shown.size();
        const QSize room = area.size() - frameSize - QSize(first.left() - area.left(), first.top() - area.top());
        const QSize before = shown.size();
        if (resizing == ByItsClient) {
          const QSize asked = (before + QSize(30, 20)).boundedTo(room).boundedTo(shown.maximumSize());
          ResizeByFrame(shown, asked);
          EXPECT_TRUE(WaitFor([&] { return shown.size() == asked; }, 10000)) << say << ": " << RectText(shown.geometry());
        } else {
          const QPoint by = resizing == Larger ? QPoint(60, 40) : QPoint(-70, -50);
          EXPECT_TRUE(DragCorner(shown, by)) << "xdotool";
          EXPECT_TRUE(WaitFor([&] { return shown.size() != before; }, 10000)) << say << ": the drag did not resize it, "
                                                                       << RectText(shown.geometry());
        }
        resized = SettledFrame(shown);
        const QSize client = shown.size();
        EXPECT_EQ(client.width() > before.width(), resizing != Smaller && client.width() != before.width())
            << say << ": " << before.width() << " wide, then " << client.width();
        if (closing == ByOK) ok->click();
        else if (closing == ByEsc) QTest::keyClick(&shown, Qt::Key_Escape);
        else CloseByTitleBar(shown);
        EXPECT_TRUE(WaitFor([&] { return !shown.isVisible(); })) << say << ": still open";
        const TRect kept = Options.*w.Stored;
        EXPECT_TRUE(Near(QRect(kept.Left, kept.Top, kept.Right - kept.Left, kept.Bottom - kept.Top),
                         QRect(resized.topLeft(), client)))
            << say << ": stored " << kept.Left << "," << kept.Top << "," << kept.Right << "," << kept.Bottom
            << " for the frame " << RectText(resized) << " of the client " << client.width() << "x" << client.height();
      });
      if (resized.isNull()) continue;
      OpenTheWay(w, [&](QWidget& shown) {
        const QRect again = SettledFrame(shown);
        EXPECT_TRUE(Near(again, resized)) << say << ", shown again at " << RectText(again) << ", left at "
                                          << RectText(resized);
        shown.close();
        WaitFor([&] { return !shown.isVisible(); });
      });
      left[w.Name] = resized;
    }
  }
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  ArmLongLivedWindows();
  for (const TShownWindow& w : ProgramWindows(boxOwner)) {
    if (!left.count(w.Name)) continue;
    OpenTheWay(w, [&](QWidget& shown) {
      const QRect first = SettledFrame(shown);
      EXPECT_TRUE(Near(first, left[w.Name])) << w.Name << " at the next start: " << RectText(first) << ", left at "
                                             << RectText(left[w.Name]);
      shown.close();
      WaitFor([&] { return !shown.isVisible(); });
    });
  }
}

// On a laptop with a larger monitor beside it (places_on_x_display.sh with VORTANIX_MONITORS): every
// window left on that monitor at a size larger than the laptop's screen comes back there at that
// size, shown again and at the next start; with the monitor gone, each comes onto the laptop's
// work area, the shown ones at once.
TEST_F(WindowPlaces, AWindowLeftOnASecondMonitorComesBackThereAtItsSizeAndOnTheFirstOnceItIsGone) {
  if (!std::getenv("VORTANIX_MONITORS")) GTEST_SKIP() << "needs two monitors: VORTANIX_MONITORS";
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  ArmLongLivedWindows();
  ASSERT_EQ(QGuiApplication::screens().size(), 2) << "Qt does not see two monitors";
  const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
  QScreen* const external = QGuiApplication::screens().at(QGuiApplication::screens().at(0) == QGuiApplication::primaryScreen());
  const QRect second = external->availableGeometry();
  const QSize larger = primary.size() + QSize(100, 100);
  ASSERT_TRUE(second.width() > larger.width() + 250 && second.height() > larger.height() + 150)
      << "the second monitor " << RectText(second) << " has no room for a window larger than " << RectText(primary);
  // the main window dragged onto the monitor and made larger there
  const QRect first = SettledFrame(*window);
  ASSERT_TRUE(DragByTitleBar(*window, {second.left() + 60 - first.left(), second.top() + 30 - first.top()}));
  ASSERT_TRUE(WaitFor([&] { return window->screen() == external; })) << RectText(window->frameGeometry());
  SettledFrame(*window);
  ResizeByFrame(*window, larger);
  ASSERT_TRUE(WaitFor([&] { return window->size() == larger; })) << RectText(window->geometry());
  const QRect mainLeft = SettledFrame(*window);

  QWidget boxOwner;
  std::map<std::string, QRect> left;  // each window's frame as it was closed on the monitor
  const auto each = [&](const std::function<void(const TShownWindow&, QWidget&)>& check) {
    for (const TShownWindow& w : ProgramWindows(boxOwner))
      if (left.count(w.Name))
        OpenTheWay(w, [&](QWidget& shown) {
          check(w, shown);
          shown.close();
          WaitFor([&] { return !shown.isVisible(); });
        });
  };
  for (const TShownWindow& w : ProgramWindows(boxOwner)) {
    if (!w.Stored || w.Stored == &TOption::CustomHandRect) continue;  // the dealer's size is its layout's
    const QPoint corner = second.topLeft() + QPoint(120 + 12 * int(left.size()), 60 + 9 * int(left.size()));
    Options.*w.Stored = {corner.x(), corner.y(), corner.x() + larger.width(), corner.y() + larger.height()};
    left[w.Name] = QRect();
  }
  each([&](const TShownWindow& w, QWidget& shown) {
    const TRect stored = Options.*w.Stored;
    const QRect frame = SettledFrame(shown);
    const QSize size = larger.boundedTo(shown.maximumSize()).expandedTo(shown.minimumSize());
    EXPECT_EQ(frame.topLeft(), QPoint(stored.Left, stored.Top)) << w.Name << " at " << RectText(frame);
    EXPECT_EQ(shown.size(), size) << w.Name << " at " << RectText(frame);
    left[w.Name] = frame;
  });
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  ArmLongLivedWindows();
  EXPECT_TRUE(Near(SettledFrame(*window), mainLeft))
      << "main window at the next start: " << RectText(window->frameGeometry()) << ", left at " << RectText(mainLeft);
  each([&](const TShownWindow& w, QWidget& shown) {
    const QRect frame = SettledFrame(shown);
    EXPECT_TRUE(Near(frame, left[w.Name])) << w.Name << " at the next start: " << RectText(frame) << ", left at "
                                           << RectText(left[w.Name]);
  });

  // the monitor unplugged
  ASSERT_EQ(QProcess::execute("xrandr", {"--delmonitor", "second"}), 0);
  ASSERT_TRUE(WaitFor([] { return QGuiApplication::screens().size() == 1; })) << "Qt still sees two monitors";
  const auto onPrimary = [&](const std::string& name, const QWidget& shown) {
    const QRect frame = SettledFrame(shown);
    EXPECT_TRUE(primary.contains(frame)) << name << " at " << RectText(frame) << ", the work area " << RectText(primary);
  };
  EXPECT_TRUE(WaitFor([&] { return primary.contains(window->frameGeometry()); }))
      << "main window at " << RectText(window->frameGeometry());
  onPrimary("main window", *window);
  each([&](const TShownWindow& w, QWidget& shown) { onPrimary(w.Name, shown); });
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  onPrimary("main window at the next start", *window);
}

// A zoom step grows the main window by what its design lacks; the inverse steps give the size back,
// and a size the player gives the window in between is the one the steps start from.
TEST_F(WindowPlaces, AZoomStepAndItsInverseGiveTheMainWindowItsSizeBack) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  Options.Zooming = true;
  const QSize own = SettledFrame(*window).size();
  auto press = [this](Qt::Key key) {
    QTest::keyClick(window.get(), key, Qt::ControlModifier);
    return SettledFrame(*window).size();
  };
  const std::vector<std::vector<Qt::Key>> ways = {
      {Qt::Key_Plus, Qt::Key_Minus}, {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0},
      {Qt::Key_Minus, Qt::Key_Plus}, {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus}};
  for (const std::vector<Qt::Key>& keys : ways) {
    QSize widest;
    for (Qt::Key key : keys) widest = widest.expandedTo(press(key));
    EXPECT_EQ(Options.ZoomMain, 0);
    EXPECT_EQ(SettledFrame(*window).size(), own) << keys.size() << " steps, the widest " << widest.width();
    if (keys.front() == Qt::Key_Plus) {
      EXPECT_GT(widest.width(), own.width()) << "a step up widens the window";
    }
  }
  press(Qt::Key_Plus);
  // narrower than the step made it: one made as wide as the screen has no room to grow
  const QSize players = window->size() - QSize(20, 10);
  ResizeByFrame(*window, players);
  ASSERT_TRUE(WaitFor([&] { return SameSizeOnScreen(window.get(), window->size(), players); }, 10000))
      << RectText(window->geometry());
  const int playersWidth = window->width();
  press(Qt::Key_Minus);
  EXPECT_EQ(window->width(), playersWidth) << "the player's width is kept";
}

// A panel added at the screen's right edge, as a desktop's own does: the window manager narrows the
// work area, and the windows shown come wholly onto what is left, the one that stood mostly on the
// part taken to the area's top left corner.
TEST_F(WindowPlaces, ShownWindowsComeOntoAWorkAreaThatNarrows) {
  StartWithTeamMatch();
  ASSERT_FALSE(HasFatalFailure());
  const int panelWidth = 400;
  Options.ScoreBoardRect = {area.right() - 350, area.top() + 100, area.right() - 50, area.top() + 400};
  std::unique_ptr<QWidget> board(NewScoreBoard(*window));
  board->show();
  // one shown larger than the screen: the program gives it the whole work area, which is no maximizing
  QWidget whole;
  whole.setObjectName("a window given the work area");
  whole.resize(area.size() * 2);
  whole.show();
  SettledFrame(*window);
  SettledFrame(*board);
  const QRect given = SettledFrame(whole);
  EXPECT_EQ(given, area) << "shown larger than the screen, it stands at " << RectText(given);
  QWidget panel;
  panel.setGeometry(area.right() + 1 - panelWidth, area.top() + 40, panelWidth, 100);
  panel.show();
  ASSERT_TRUE(WaitFor([&] { return panel.windowHandle()->isExposed(); }));
  // both forms, as a panel sets them: xfwm4 reads only the partial one once the window is mapped
  const QString strut = QString("0,%1,0,0").arg(panelWidth);
  const QString partial = strut + QString(",0,0,0,%1,0,0,0,0").arg(area.bottom());
  for (const auto& [name, value] : {std::pair{"_NET_WM_STRUT_PARTIAL", partial}, std::pair{"_NET_WM_STRUT", strut}}) {
    ASSERT_EQ(QProcess::execute("xprop", {"-id", QString::number(panel.winId()), "-f", name, "32c", "-set", name, value}),
              0);
  }
  QScreen* screen = window->screen();
  ASSERT_TRUE(WaitFor([&] { return screen->availableGeometry().width() == area.width() - panelWidth; }))
      << "the window manager kept the work area at " << RectText(screen->availableGeometry());
  const QRect narrowed = screen->availableGeometry();
  for (const QWidget* shown : {static_cast<QWidget*>(window.get()), board.get(), &whole}) {
    const QRect frame = SettledFrame(*shown);
    EXPECT_TRUE(narrowed.contains(frame)) << shown->objectName().toStdString() << " at " << RectText(frame)
                                          << " on the work area " << RectText(narrowed);
  }
  EXPECT_LE(board->frameGeometry().left(), narrowed.left() + 20) << "the score board " << RectText(board->frameGeometry());
}

}  // namespace
