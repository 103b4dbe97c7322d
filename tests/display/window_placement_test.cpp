#include "display/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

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

TEST_F(WindowPlacement, StoredRectanglesAreKeptWhollyOnTheWorkArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int right = area.left() + area.width(), bottom = area.top() + area.height();
  struct TCase {
    TRect stored, shown;
  } cases[] = {
      {{30, 40, 330, 240}, {30, 40, 330, 240}},
      // too high and too wide: the window starts at the edge and takes the whole work area
      {{30, 40, 30 + ScreenMaxWidth + 1, 40 + ScreenMaxHeight + 1}, {0, 0, ScreenMaxWidth, ScreenMaxHeight}},
      // past the right or bottom edge: moved back just far enough, its size kept
      {{right - 100, 40, right + 72, 240}, {right - 172, 40, right, 240}},
      {{30, bottom - 50, 330, bottom + 50}, {30, bottom - 100, 330, bottom}},
      {{-20, -5, 280, 195}, {area.left(), area.top(), area.left() + 300, area.top() + 200}},
  };
  for (const TCase& c : cases) {
    QWidget window;
    FitFormOnScreen(c.stored, &window);
    EXPECT_EQ(FormBounds(&window), c.shown) << c.stored.Left << "," << c.stored.Top;
  }
}

TEST_F(WindowPlacement, WindowsOffTheScreenComeBack) {
  // the work area's own edges, wherever the screen begins
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int left = area.left(), top = area.top(), right = left + area.width();
  const TRect home{left + 10, top + 10, left + area.width() / 2, top + area.height() / 2};
  const std::pair<int, TRect> cases[] = {{left - 199, {left, top + 50, left + 400, top + 350}},
                                         {left - 201, home},
                                         {right - 200, {right - 400, top + 50, right, top + 350}},
                                         {right - 199, home}};
  for (auto [x, shown] : cases) {
    QWidget window;
    window.setGeometry(x, top + 50, 400, 300);
    KeepFormOnScreen(&window);
    EXPECT_EQ(FormBounds(&window), shown) << x;
  }
}

// A window not framed yet is placed by the corner of its frame to come, whose size another
// window's frame stands in for: keeping it where it is, however often, leaves it there, and one
// past the area's corner comes back with room for that frame.
TEST_F(WindowPlacement, AWindowNotFramedYetStaysWhereItIsAndComesBackFramed) {
  QWidget framed;
  framed.setGeometry(50, 50, 200, 100);
  framed.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&framed));
  const QRect frame = framed.frameGeometry(), client = framed.geometry();
  ASSERT_NE(frame, client) << "the platform frames its windows";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget later;
  later.setGeometry(area.left() + 100, area.top() + 80, 300, 200);
  for (int i = 0; i < 3; ++i) KeepOnWorkArea(&later);
  EXPECT_EQ(later.pos(), QPoint(area.left() + 100, area.top() + 80));
  later.move(area.right(), area.bottom());
  KeepOnWorkArea(&later);
  const int frameWidth = frame.width() - client.width(), frameHeight = frame.height() - client.height();
  EXPECT_EQ(later.pos(), QPoint(area.right() + 1 - 300 - frameWidth, area.bottom() + 1 - 200 - frameHeight));
}

// The window system's report of a place of its own (the one a window was made at) may come just after
// the window was drawn where it was placed: that one is put right, a second is left to the window
// manager, and a place taken a while later, the player's, is kept.
TEST_F(WindowPlacement, ALateReportOfAnotherPlaceIsPutRightOnceAndAPlaceTakenLaterKept) {
  KeepWindowsOnWorkArea();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
  window.resize(300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect placed(area.left() + 120, area.top() + 90, 300, 200);
  // the window system reports a place, the window already standing still where it was placed
  auto reported = [&](const QPoint& client) {
    window.windowHandle()->setPosition(client);
    QTest::qWait(50);
    return window.geometry().topLeft();
  };
  PlaceOnWorkArea(&window, placed);
  QTest::qWait(50);
  const QPoint made = area.topLeft() + QPoint(10, 10);
  EXPECT_EQ(reported(made), placed.topLeft()) << "the late report is put right";
  EXPECT_EQ(reported(made), made) << "a second one is the window manager's";
  PlaceOnWorkArea(&window, placed);
  QTest::qWait(600);
  EXPECT_EQ(reported(area.topLeft() + QPoint(30, 20)), area.topLeft() + QPoint(30, 20)) << "the player's place";
  // placed where it stands, nothing is asked of the window system, and the player's next place is kept too
  PlaceOnWorkArea(&window, window.geometry());
  QTest::qWait(600);
  EXPECT_EQ(reported(area.topLeft() + QPoint(60, 40)), area.topLeft() + QPoint(60, 40)) << "the player's place";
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
