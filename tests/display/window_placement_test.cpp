#include "display/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/program_values.h"

namespace {

class WindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override { UpdateScreenLimits(); }
};

std::vector<QWidget*> Children(QWidget& parent) {
  std::vector<QWidget*> out;
  for (QObject* child : parent.children())
    if (auto* w = qobject_cast<QWidget*>(child)) out.push_back(w);
  return out;
}

}  // namespace

TEST_F(WindowPlacement, ScreenFigures) {
  UpdateScreenScale();
  EXPECT_EQ(ScreenPPI, qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
  EXPECT_DOUBLE_EQ(ScreenScale, ScreenPPI / 96.0);
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  UpdateScreenLimits();
  EXPECT_EQ(ScreenMaxWidth, area.width());
  EXPECT_EQ(ScreenMaxHeight, area.height() - qRound(ScreenScale * 50));
}

TEST_F(WindowPlacement, StoredRectanglesAreKeptWithinTheWorkArea) {
  QWidget window;
  FitFormOnScreen({30, 40, 330, 240}, &window);
  EXPECT_EQ(FormBounds(&window), (TRect{30, 40, 330, 240}));
  // Too high and too wide: the window starts at the edge and takes the whole work area.
  FitFormOnScreen({30, 40, 30 + ScreenMaxWidth + 1, 40 + ScreenMaxHeight + 1}, &window);
  EXPECT_EQ(FormBounds(&window), (TRect{0, 0, ScreenMaxWidth, ScreenMaxHeight}));
}

TEST_F(WindowPlacement, WindowsMostlyOffTheScreenComeBack) {
  int width, height;
  PrimaryScreenSize(width, height);
  const TRect home{10, 10, width / 2, height / 2};
  const std::pair<int, bool> cases[] = {{-199, false}, {-201, true}, {width - 200, false}, {width - 199, true}};
  for (auto [left, moved] : cases) {
    QWidget window;
    FitFormOnScreen({left, 50, left + 400, 350}, &window);
    KeepFormOnScreen(&window);
    EXPECT_EQ(FormBounds(&window), (moved ? home : TRect{left, 50, left + 400, 350})) << left;
  }
}

TEST_F(WindowPlacement, ControlsAmongTheirSiblings) {
  QWidget parent;
  parent.resize(300, 100);
  QWidget *a = new QWidget(&parent), *b = new QWidget(&parent), *c = new QWidget(&parent), *d = new QWidget(&parent);
  d->resize(101, 10);
  d->move(5, 7);
  CenterInParent(d);
  EXPECT_EQ(d->pos(), QPoint(99, 7));

  EXPECT_EQ(ControlIndex(c), 2);
  SetControlIndex(d, 1);
  EXPECT_EQ(Children(parent), (std::vector<QWidget*>{a, d, b, c}));
  SetControlIndex(a, 10);
  EXPECT_EQ(Children(parent), (std::vector<QWidget*>{d, b, c, a}));
  SetControlIndex(b, -1);
  EXPECT_EQ(ControlIndex(b), 1);
  SetControlIndex(a, 0);
  EXPECT_EQ(Children(parent), (std::vector<QWidget*>{a, d, b, c}));

  QWidget alone;
  EXPECT_EQ(ControlIndex(&alone), 0);
  SetControlIndex(&alone, 3);
  CenterInParent(&alone);
}
