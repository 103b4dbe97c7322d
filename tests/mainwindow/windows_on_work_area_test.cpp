// Every window of the program, Qt's own message boxes among them, lies wholly on the work area with
// its frame and its buttons whole: as it opens, at every zoom step its keys take up to the top and
// down to the bottom, and when its stored rectangle lies past the area's corner. On the offscreen
// platform, which frames each window, the work area is its small screen: away from the origin
// (tests/data/offset_screen.json), a laptop's below its panel (laptop_with_panel.json), a 1280 x 720
// screen (screen_1280x720.json). Under a real window manager on an X display (the CTests
// windows_on_work_area_*_under_*, places_on_x_display.sh) the screen is small, with a panel of
// VORTANIX_PANEL pixels along its top where that is set.

#include <QAbstractScrollArea>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "core/zoom_steps.h"
#include "display/window_placement.h"
#include "program_windows.h"

namespace {

class WindowsOnWorkArea : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    if (OnXDisplay()) {
      if (!std::getenv("VORTANIX_WINDOW_MANAGER"))
        GTEST_SKIP() << "needs a window manager on an X display: tests/mainwindow/places_on_x_display.sh";
      if (const char* height = std::getenv("VORTANIX_PANEL")) panel = std::make_unique<TDockPanel>(std::atoi(height));
      ASSERT_TRUE(!panel || WaitFor([] { return QGuiApplication::primaryScreen()->availableGeometry().top() > 0; }))
          << "the window manager kept the panel's room in the work area";
    }
    WriteSettings("FixedPlayer=Sam\r\n");
    StartWithTeamMatch();
    Options.Zooming = true;
  }

  // The work areas the CTests windows_on_work_area_* give: no larger than a small laptop's.
  static constexpr QSize LargestWorkArea{1366, 740};

  // The window's frame inside the work area, nothing of it clipped; say names the window and the moment.
  void ExpectInside(const QWidget& shown, const std::string& say) {
    const QRect frame = SettledFrame(shown);
    if (frame.isNull()) return;  // closed itself, as the player table at the end of its pass
    EXPECT_NE(frame, shown.geometry()) << say << ": framed";
    EXPECT_TRUE(area.contains(frame)) << say << ": frame " << RectText(frame) << " on the work area " << RectText(area);
    // as large as its layout's least
    const QSize least = shown.minimumSizeHint();
    EXPECT_GE(shown.width(), least.width()) << say << ": clipped across to " << RectText(shown.geometry());
    EXPECT_GE(shown.height(), least.height()) << say << ": clipped down to " << RectText(shown.geometry());
    // every button whole, OK and Cancel among them: cut by no panel it stands on, nor by the window's
    // edge; what stands in a scroll area is brought into view by its scroll bars
    for (const QPushButton* button : shown.findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(&shown)) continue;
      for (const QWidget* w = button; w != &shown; w = w->parentWidget()) {
        if (InScrollArea(*w)) continue;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << say << ": " << button->objectName().toStdString() << " \"" << button->text().toStdString()
            << "\" cut at " << RectText(w->geometry()) << " in " << w->parentWidget()->objectName().toStdString() << " "
            << RectText(w->parentWidget()->rect());
      }
    }
  }

  // A control on a scroll area's viewport, which its scroll bars move.
  static bool InScrollArea(const QWidget& control) {
    const QWidget* viewport = control.parentWidget();
    const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
  }

  // Zoom keys from step 0 up to the top, down to the bottom and back to 0; a step the work area has
  // no room for is refused. zoom is the step the window's keys move. The screen at the largest step
  // taken is kept for a look.
  void ExpectInsideAtEveryStep(QWidget& shown, const int& zoom, const std::string& name) {
    const int up = (MaxZoom + ZoomIncrement - 1) / ZoomIncrement;
    std::vector<Qt::Key> keys(up, Qt::Key_Plus);
    keys.insert(keys.end(), (MaxZoom - MinZoom) / ZoomIncrement, Qt::Key_Minus);
    keys.push_back(Qt::Key_0);
    for (size_t i = 0; i < keys.size(); ++i) {
      QTest::keyClick(&shown, keys[i], Qt::ControlModifier);
      ExpectInside(shown, name + " at zoom " + std::to_string(zoom));
      if (int(i) == up - 1) SaveScreen(name + " at the top");
    }
  }

  // The whole screen under a window manager, its frames and panels with it, in the build folder.
  static void SaveScreen(std::string name) {
    if (!OnXDisplay()) return;
    std::replace(name.begin(), name.end(), ' ', '_');
    const QString file = QString("%1/work_area_%2_%3x%4_%5.png")
                             .arg(QCoreApplication::applicationDirPath(), qEnvironmentVariable("VORTANIX_WINDOW_MANAGER"))
                             .arg(QGuiApplication::primaryScreen()->geometry().width())
                             .arg(QGuiApplication::primaryScreen()->geometry().height())
                             .arg(QString::fromStdString(name));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
  }

  std::unique_ptr<TDockPanel> panel;  // a desktop's own, where the run asks for one
};

// Run by the CTests windows_on_work_area_* on their small screens.
TEST_F(WindowsOnWorkArea, EveryWindowAtEveryZoomStepAndFromAStoredRectanglePastTheCorner) {
  if (area.width() > LargestWorkArea.width() || area.height() > LargestWorkArea.height())
    GTEST_SKIP() << "needs a small work area: tests/data/offset_screen.json and its neighbours";
  QWidget* main = window.get();
  // a small window in the area's far corner: a message box centred on it would pass the edges
  QWidget corner;
  corner.setGeometry(area.right() - 120, area.bottom() - 90, 100, 60);
  corner.show();
  const std::vector<TShownWindow> windows = ProgramWindows(corner);
  for (const TShownWindow& w : windows) {
    if (w.Zoom) Options.*w.Zoom = 0;
    if (w.Stored) Options.*w.Stored = {};
    std::unique_ptr<QWidget> shown = w.Make();
    WhileShown(*shown, [&] {
      ExpectInside(*shown, std::string(w.Name) + " as it opens");
      if (w.Zoom) ExpectInsideAtEveryStep(*shown, Options.*w.Zoom, w.Name);
    });
    // the settings keep a rectangle past the area's bottom right corner, and the largest step
    if (w.Zoom) Options.*w.Zoom = MaxZoom;
    if (w.Stored) Options.*w.Stored = {area.right() - 100, area.bottom() - 80, area.right() + 500, area.bottom() + 400};
    shown = w.Make();
    WhileShown(*shown, [&] { ExpectInside(*shown, std::string(w.Name) + " from the stored rectangle"); });
  }
  // the main window itself, at its steps
  Options.ZoomMain = 0;
  ExpectInsideAtEveryStep(*main, Options.ZoomMain, "main window");
}

// The dealer on a work area 1 to 5 px lower than its frame at step 0, as on a laptop whose panel
// leaves it just short: it opens within the area, and no zoom key takes it past. Under a window
// manager, whose frame is a real one: the panel's height is set from the frame it gives the dealer.
TEST_F(WindowsOnWorkArea, TheDealerOnAWorkAreaAFewPixelsLowerThanItsFrame) {
  if (!panel) GTEST_SKIP() << "needs a panel under a window manager: VORTANIX_PANEL";
  QWidget corner;
  const std::vector<TShownWindow> windows = ProgramWindows(corner);
  const TShownWindow& dealer = windows.back();
  ASSERT_STREQ(dealer.Name, "custom dealer");
  QScreen* screen = window->screen();
  int panelHeight = std::atoi(std::getenv("VORTANIX_PANEL"));
  // the panel's height that leaves a work area this high
  auto leave = [&](int height) {
    panelHeight += screen->availableGeometry().height() - height;
    ASSERT_GT(panelHeight, 0) << "no panel leaves a work area " << height << " px high";
    panel->SetHeight(panelHeight);
    ASSERT_TRUE(WaitFor([&] { return screen->availableGeometry().height() == height; }))
        << "the window manager left a work area of " << RectText(screen->availableGeometry()) << " for one "
        << height << " px high";
    area = screen->availableGeometry();
  };
  Options.ZoomMain = 0;
  Options.CustomHandRect = {};
  // the frame at step 0, on an area with room for it: the panel at its least
  leave(screen->availableGeometry().height() + panelHeight - 1);
  ASSERT_FALSE(HasFatalFailure());
  int unzoomed = 0;
  std::unique_ptr<QWidget> shown = dealer.Make();
  WhileShown(*shown, [&] {
    ASSERT_EQ(static_cast<TCustDealer&>(*shown).AppliedZoom(), 0) << "no room for the dealer at step 0";
    unzoomed = SettledFrame(*shown).height();
  });
  ASSERT_GT(unzoomed, 0);
  for (int lower : {1, 3, 5}) {
    const std::string name = "custom dealer " + std::to_string(lower) + " px taller than the work area";
    leave(unzoomed - lower);
    ASSERT_FALSE(HasFatalFailure());
    Options.ZoomMain = 0;
    shown = dealer.Make();
    WhileShown(*shown, [&] {
      ExpectInside(*shown, name + " as it opens");
      SaveScreen("custom dealer on an area " + std::to_string(lower) + " px lower");
      EXPECT_LT(static_cast<TCustDealer&>(*shown).AppliedZoom(), 0) << name;
      ExpectInsideAtEveryStep(*shown, Options.ZoomMain, name);
    });
  }
}

}  // namespace
