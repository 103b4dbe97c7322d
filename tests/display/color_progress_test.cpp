/*
 * Checks a gauge through its numbers and its painted pixels, then the sink that a long pass
 * reports to. The numeric tests set a range and a progress and read back the percentage, while the
 * pixel tests render the widget into an image and probe single points. The sink tests pass range,
 * position and caption through to the gauge and a label, and post an Escape key to see when events
 * run. That key is seen through the global EscPressed, which has to be cleared before each try.
 */
#include "display/color_progress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <chrono>
#include <functional>

#include "display/gauge_progress_sink.h"

namespace {

// The image starts magenta, a colour no test gives the gauge, so a spot left unpainted cannot pass
// for the expected white or blue.
QImage Render(TColorProgress& g) {
  QImage img(g.size(), QImage::Format_ARGB32);
  img.fill(Qt::magenta);
  g.render(&img);
  return img;
}

}  // namespace

TEST(ColorProgress, ProgressIsClampedAndPercentTruncated) {
  TColorProgress g;
  EXPECT_EQ(g.width(), 100);
  EXPECT_EQ(g.height(), 20);
  g.SetProgress(150);
  EXPECT_EQ(g.Progress(), 100);
  g.SetProgress(-5);
  EXPECT_EQ(g.Progress(), 0);
  g.SetMaxValue(3);
  g.SetProgress(1);
  EXPECT_EQ(g.LastPercent(), 33);
}

TEST(ColorProgress, SmallStepsKeepThePercentage) {
  TColorProgress g;
  g.SetMaxValue(1000);
  g.SetProgress(10);
  // 10 of 1000 is 1 percent and 11 is 1.1, still shown as 1, yet the progress itself must move on
  // to 11.
  EXPECT_EQ(g.LastPercent(), 1);
  g.SetProgress(11);
  EXPECT_EQ(g.Progress(), 11);
  EXPECT_EQ(g.LastPercent(), 1);
  g.SetMaxValue(0);  // an empty range shows nothing done instead of dividing by zero
  g.SetMinValue(-1);
  g.SetProgress(0);
  EXPECT_EQ(g.LastPercent(), 0);
}

TEST(ColorProgress, HorizontalBarFillsBetweenItsBorders) {
  TColorProgress g;
  g.SetShowText(false);
  g.SetForeColor(Qt::blue);
  g.SetBackColor(Qt::white);
  QImage empty = Render(g);
  EXPECT_EQ(empty.pixelColor(50, 10), QColor(Qt::white));
  g.SetProgress(100);
  QImage full = Render(g);
  // The gauge is 100 wide, so a full bar covers x 2 to 97 and leaves two pixels of border at
  // either end.
  EXPECT_EQ(full.pixelColor(2, 10), QColor(Qt::blue));
  EXPECT_EQ(full.pixelColor(97, 10), QColor(Qt::blue));
  EXPECT_NE(full.pixelColor(98, 10), QColor(Qt::blue));
  EXPECT_NE(full.pixelColor(1, 10), QColor(Qt::blue));
}

TEST(ColorProgress, PieAtHalfFillsTheRightHalf) {
  TColorProgress g;
  g.resize(60, 60);
  g.SetKind(TColorProgress::ckPie);
  g.SetShowText(false);
  g.SetForeColor(Qt::blue);
  g.SetProgress(50);
  QImage img = Render(g);
  // The centre is at x 30, so the probes lie on either side of it at mid height.
  EXPECT_EQ(img.pixelColor(42, 30), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(17, 30), QColor(Qt::white));
}

TEST(ColorProgress, TextKindAlwaysWritesThePercentage) {
  TColorProgress g;
  g.SetKind(TColorProgress::ckText);
  g.SetShowText(false);
  g.SetBackColor(Qt::white);
  g.SetProgress(45);
  QImage img = Render(g);
  bool inked = false;
  // Searches the middle of the gauge for one pixel that is not white, since the exact shape of the
  // digits depends on the font.
  for (int x = 30; x < 70 && !inked; ++x)
    for (int y = 3; y < 17 && !inked; ++y) inked = img.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(inked);
}

TEST(ColorProgress, SinkDrivesGaugeAndLabel) {
  TColorProgress g;
  QLabel label;
  GaugeProgressSink sink(&g, &label);
  sink.SetRange(0, 200);
  sink.SetPosition(50);
  sink.SetCaption("Reading deals");
  EXPECT_EQ(g.LastPercent(), 25);
  EXPECT_EQ(label.text(), "Reading deals");
}

// A pass asks for the events between every two items; they run at most once a hundredth of a
// second, but at once after a change of the gauge, and a key typed in between waits for the next run.
TEST(ColorProgress, SinkPumpsAfterEveryChangeAndNeverLosesEsc) {
  TColorProgress g;
  QLabel label;
  GaugeProgressSink sink(&g, &label);
  const auto typeEsc = [&] {
    // The event must come from the heap, because postEvent takes ownership of it. It only waits in
    // the queue until events are processed.
    QCoreApplication::postEvent(&g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  };
  const std::function<void()> changes[] = {
      [&] { sink.Show(); },
      [&] { sink.SetCaption("Creating Player Table"); },
      [&] { sink.SetRange(0, 10); },
      [&] { sink.Hide(); },
  };
  for (const auto& change : changes) {
    EscPressed = false;
    change();
    typeEsc();
    sink.ProcessEvents();
    EXPECT_TRUE(EscPressed) << "the events run as the change is made";
  }
  // asked without a change, over and over as a pass asks
  EscPressed = false;
  // Uses up the change left by the last round, so the key typed next has none to hurry it. The
  // ten-second limit makes a lost key fail the test instead of hanging it.
  sink.ProcessEvents();
  typeEsc();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!EscPressed && std::chrono::steady_clock::now() < deadline) sink.ProcessEvents();
  EXPECT_TRUE(EscPressed);
  EscPressed = StopExport = false;
}
