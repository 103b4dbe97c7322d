// Every window of the program, Qt's own message boxes among them, lies wholly on the work area with
// its frame: as it opens, at each zoom step its keys take, and when its stored rectangle lies past
// the area's corner. The offscreen platform frames each window; the work area is its small screen:
// away from the origin (tests/data/offset_screen.json), a laptop's below its panel
// (laptop_with_panel.json), a 1280 x 720 screen (screen_1280x720.json).

#include "display/window_placement.h"
#include "program_windows.h"

namespace {

class WindowsOnWorkArea : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    StartWithTeamMatch();
    Options.Zooming = true;
  }

  // The work areas the CTests windows_on_work_area_* give: no larger than a small laptop's.
  static constexpr QSize LargestWorkArea{1366, 740};

  // The window's frame, inside the work area; say names the window and the moment.
  void ExpectInside(const QWidget& shown, const std::string& say) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // showings that wait for the event loop
    const QRect frame = shown.frameGeometry();
    EXPECT_NE(frame, shown.geometry()) << say << ": framed";
    EXPECT_TRUE(area.contains(frame)) << say << ": frame " << RectText(frame) << " on the work area " << RectText(area);
    // nothing clipped: the window is as large as its layout's least
    const QSize least = shown.minimumSizeHint();
    EXPECT_GE(shown.width(), least.width()) << say << ": clipped across";
    EXPECT_GE(shown.height(), least.height()) << say << ": clipped down";
  }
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
  // the keys from step 0 down to -20, back to 0 and up to +30
  const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Minus, -10}, {Qt::Key_Minus, -20}, {Qt::Key_0, 0},
                                           {Qt::Key_Plus, 10},   {Qt::Key_Plus, 20},   {Qt::Key_Plus, 30}};
  for (const TShownWindow& w : windows) {
    if (w.Zoom) Options.*w.Zoom = 0;
    if (w.Stored) Options.*w.Stored = {};
    std::unique_ptr<QWidget> shown = w.Make();
    WhileShown(*shown, [&] {
      ExpectInside(*shown, std::string(w.Name) + " as it opens");
      if (!w.Zoom) return;
      for (auto [key, step] : steps) {
        QTest::keyClick(shown.get(), key, Qt::ControlModifier);
        ExpectInside(*shown, std::string(w.Name) + " at zoom " + std::to_string(step));
      }
    });
    // the settings keep a rectangle past the area's bottom right corner, and the largest step
    if (w.Zoom) Options.*w.Zoom = 30;
    if (w.Stored) Options.*w.Stored = {area.right() - 100, area.bottom() - 80, area.right() + 500, area.bottom() + 400};
    shown = w.Make();
    WhileShown(*shown, [&] { ExpectInside(*shown, std::string(w.Name) + " from the stored rectangle"); });
  }
  // the main window itself, at its steps
  Options.ZoomMain = 0;
  for (auto [key, step] : steps) {
    QTest::keyClick(main, key, Qt::ControlModifier);
    ExpectInside(*main, "main window at zoom " + std::to_string(step));
  }
}

}  // namespace
