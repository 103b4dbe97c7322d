// Under a real window manager, which frames each window as it maps it, every window comes back
// where the player left it: shown again, made anew and after the program's next start, at its frame's
// place and size; the main window maximized as it was left, its own place kept for its return.
// Run by the CTest window_places_under_a_window_manager (tests/mainwindow/places_on_x_display.sh).
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <cstdlib>
#include <map>

#include "display/window_placement.h"
#include "program_windows.h"

namespace {

// Within 2 px in place and size.
bool Near(const QRect& a, const QRect& b) {
  return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2 && std::abs(a.width() - b.width()) <= 2 &&
         std::abs(a.height() - b.height()) <= 2;
}

class WindowPlaces : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("VORTANIX_WINDOW_MANAGER"))
      GTEST_SKIP() << "needs a window manager on an X display: tests/mainwindow/places_on_x_display.sh";
    WriteSettings("FixedPlayer=Sam\r\n");
  }

  // The frame the window manager gave the window, once the window has stood still in it a while;
  // none for a window that closed itself first (the player table at the end of its pass).
  static QRect SettledFrame(const QWidget& shown) {
    QRect last;
    int still = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (!shown.isVisible()) return true;
      // as the window system has it: the widget's own copy is renewed only when the window moves
      const QRect frame = shown.windowHandle() ? shown.windowHandle()->frameGeometry() : QRect();
      still = frame == last && frame != shown.geometry() ? still + 1 : 0;
      last = frame;
      return still >= 20;
    })) << "never framed";
    return shown.isVisible() ? last : QRect();
  }

  // The program ends as the player's exit ends it, its settings written, and starts afresh.
  void Restart() {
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
      WhileShown(*shown, [&] { first = SettledFrame(*shown); });
      WhileShown(*shown, [&] { again = SettledFrame(*shown); });
      shown = w.Make();
      WhileShown(*shown, [&] { anew = SettledFrame(*shown); });
      if (first.isNull()) continue;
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
  // an exit while maximized: the next start is maximized, and its own place is the one it had
  window->showMaximized();
  ASSERT_TRUE(WaitFor([this] { return window->isMaximized(); }));
  SettledFrame(*window);
  Restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(WaitFor([this] { return window->isMaximized(); })) << "not maximized after a maximized exit";
  window->showNormal();
  ASSERT_TRUE(WaitFor([this] { return !window->isMaximized(); }));
  const QRect normal = SettledFrame(*window);
  EXPECT_TRUE(Near(normal, mainLeft)) << "main window after a maximized exit: " << RectText(normal) << ", left at "
                                      << RectText(mainLeft);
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
  SettledFrame(*window);
  SettledFrame(*board);
  QWidget panel;
  panel.setGeometry(area.right() + 1 - panelWidth, area.top() + 40, panelWidth, 100);
  panel.show();
  ASSERT_TRUE(WaitFor([&] { return panel.windowHandle()->isExposed(); }));
  const QString strut = QString("0,%1,0,0").arg(panelWidth);
  ASSERT_EQ(QProcess::execute("xprop", {"-id", QString::number(panel.winId()), "-f", "_NET_WM_STRUT", "32c", "-set",
                                        "_NET_WM_STRUT", strut}),
            0);
  QScreen* screen = window->screen();
  ASSERT_TRUE(WaitFor([&] { return screen->availableGeometry().width() == area.width() - panelWidth; }))
      << "the window manager kept the work area at " << RectText(screen->availableGeometry());
  const QRect narrowed = screen->availableGeometry();
  for (const QWidget* shown : {static_cast<QWidget*>(window.get()), board.get()}) {
    const QRect frame = SettledFrame(*shown);
    EXPECT_TRUE(narrowed.contains(frame)) << shown->objectName().toStdString() << " at " << RectText(frame)
                                          << " on the work area " << RectText(narrowed);
  }
  EXPECT_LE(board->frameGeometry().left(), narrowed.left() + 20) << "the score board " << RectText(board->frameGeometry());
}

}  // namespace
