#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "core/options.h"
#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_values.h"
#include "display/panel_button.h"
#include "display/seat_display.h"
#include "file_contents.h"
#include "ink_contrast.h"
#include "main_window_fixture.h"
#include "mainwindow/panels/design_places.h"

using ::testing::HasSubstr;

namespace {

class MainLayout : public MainWindowTest {
 protected:
  QWidget* W(const char* name) const {
    QWidget* w = window->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QRect R(const char* name) const { return W(name)->geometry(); }
  void PressZoomKey(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); }
  void StartAt(int zoom, bool westArea, int theme = 6) {
    WriteSettings("Zooming=True\r\nWestArea=" + std::string(westArea ? "True" : "False") +
                  "\r\nBackgroundColor=" + std::to_string(theme) + "\r\n[ScreenSize]\r\nMain=" + std::to_string(std::max(zoom, 0)) +
                  "\r\n");
    StartWindow();
    ASSERT_TRUE(WaitFor([this] { return window->AppliedZoom() == Options.ZoomMain; }));
    // A step below 0 is not read back from the settings: the keys take the window there.
    while (Options.ZoomMain > zoom) PressZoomKey(Qt::Key_Minus);
    ASSERT_EQ(window->AppliedZoom(), zoom);
    // The offscreen screen is smaller than the window's saved place: the window as designed.
    ResizeClient(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight));
  }
  // The window resized so that its central area has this size, and laid out for it.
  void ResizeClient(int width, int height) {
    window->resize(width, height + window->menuWidget()->height());
    ASSERT_TRUE(WaitFor([&] { return W("ClientScroll")->size() == QSize(width, height); }));
  }
  // The largest central area the screen's work area holds.
  QSize Room() const {
    const QSize border = window->frameGeometry().size() - window->size();
    return window->screen()->availableGeometry().size() - border - QSize(0, window->menuWidget()->height());
  }
  static QSize DesignAt(int zoom) { return {DesignScaled(MainDesignWidth, zoom), DesignScaled(MainDesignHeight, zoom)}; }
  // Every visible control lies within its parent, and so within the client area.
  void ExpectNoControlClipped() const {
    QWidget* client = W("ClientArea");
    for (QWidget* w : client->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisibleTo(client)) continue;
      const QRect inParent = w->parentWidget()->rect();
      EXPECT_TRUE(inParent.contains(w->geometry()))
          << w->objectName().toStdString() << " " << Shown(w->geometry()) << " leaves "
          << w->parentWidget()->objectName().toStdString() << " " << Shown(inParent);
    }
  }
  static std::string Shown(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  }
  // The club fixture's first deal on the table.
  void ShowFixtureDeal() {
    OpenCollection("fixture.pbn", FileContents(std::string(VORTANIX_TESTFIXTURES) + "/fixture.pbn"), "Sam");
    BridgeFile->DealRec.ID = "1";
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }, 10000));
  }
};

// The rules worked out on their own: a design size scaled as for a screen of (density + zoom) per
// inch, margins by (100 + zoom) percent, screen sizes by the screen scale.
struct Rules {
  int zoom;
  int D(const char* name, int TDesignPlace::*field) const {
    return int(std::nearbyint(DesignPlace(name).*field * double(ScreenPPI + zoom) / 96.0));
  }
  int z(int n) const { return n * (100 + zoom) / 100; }
  static int s(int n) { return int(std::nearbyint(n * ScreenScale)); }
};

struct LayoutCase {
  int zoom;
  bool westArea;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << "zoom " << c.zoom << (c.westArea ? ", West's area" : ", no West's area");
}

class MainLayoutCases : public MainLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainLayoutCases, ControlsStandWhereTheRulesPutThem) {
  const auto [zoom, westArea] = GetParam();
  StartAt(zoom, westArea);
  ASSERT_NE(CardDeck, nullptr);
  const Rules r{zoom};
  const int clientWidth = W("ClientArea")->width();
  using P = TDesignPlace;

  // 0.7 of a card as designed (no zoom, the design density), whatever the zoom step.
  ASSERT_EQ(ScreenScale, 1.0);
  const int designCardHeight = TCardDeck(Options.CardStyle, 0, 0).CardHeight;
  const int westShift = westArea ? int(std::nearbyint(0.7 * designCardHeight)) : 0;
  // cards keep their size at step 0: zoomed out, North's panel grows to hold them above its strip, and
  // what lies below it moves down as much
  const int gain =
      CardDeck->DeckStyle == 0 ? 0 : std::max(0, CardDeck->CardHeight + r.s(3) - r.D("RotatedNorth", &P::Top));
  const QRect table(r.z(r.s(DesignPlace("Table").Left + westShift)), r.D("Table", &P::Top) + gain,
                    r.D("Table", &P::Width), r.D("Table", &P::Height));
  EXPECT_EQ(R("Table"), table);
  const int panFileLeft = r.D("PanFile", &P::Left), panFileTop = r.D("PanFile", &P::Top) + gain;
  const int sideWidth = table.x() - panFileLeft;
  // a side hand reaches below the table by its strip, which stands under its four suit rows
  const int sideHeight = table.height() + r.z(8 + 20);
  EXPECT_EQ(R("HandWest"), QRect(r.z(r.z(r.s(5))), table.y(), sideWidth, sideHeight));
  EXPECT_EQ(R("HandEast"), QRect(table.x() + table.width() + r.z(r.s(12)), table.y(), sideWidth, sideHeight));
  const int northHeight = r.D("HandNorth", &P::Height) + gain;
  EXPECT_EQ(R("HandNorth"), QRect(r.D("HandNorth", &P::Left), table.y() - northHeight - r.z(6),
                                  r.D("HandNorth", &P::Width), northHeight));
  EXPECT_EQ(R("HandSouth"), QRect(r.D("HandSouth", &P::Left), panFileTop, r.D("HandSouth", &P::Width),
                                  r.D("HandSouth", &P::Height)));
  for (const char* seat : {"North", "East", "South", "West"}) {
    const std::string strip = std::string("Rotated") + seat, panel = std::string("Hand") + seat;
    EXPECT_EQ(R(strip.c_str()).y(), R(panel.c_str()).height() - r.z(20)) << strip;
  }
  EXPECT_EQ(R("BG1").width(), R("HandNorth").width());
  EXPECT_EQ(R("BG3").width(), R("HandSouth").width());

  const QRect panCtls(table.x() + table.width() + 1, r.D("PanCtls", &P::Top) + gain,
                      r.D("BRP", &P::Left) - (table.x() + table.width() + 1) - r.z(5), r.D("PanCtls", &P::Height));
  EXPECT_EQ(R("PanCtls"), panCtls);
  const int buttonWidth = (panCtls.width() - r.z(15)) / 2;
  const char* buttons[] = {"ButResetHand", "ButActualTrick", "ButActualPlay", "ButUndo", "ButDDTrick", "ButDDPlay"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(R(buttons[i]).x(), i < 3 ? r.z(6) : panCtls.width() - buttonWidth - r.z(6)) << buttons[i];
    EXPECT_EQ(R(buttons[i]).width(), buttonWidth) << buttons[i];
  }
  const int scorePanelWidth = r.D("VortanixScorePanel", &P::Width);
  EXPECT_EQ(R("Line").x(), scorePanelWidth / 4);
  EXPECT_EQ(R("Line").width(), scorePanelWidth / 2);
  // A window too narrow for its zoom step leaves the score panel no width, never a negative one.
  EXPECT_EQ(R("ScorePanel").width(), std::max(0, clientWidth - r.D("ScorePanel", &P::Left) - r.s(5)));

  auto* bidGrid = window->findChild<TBridgeGrid*>("BidGrid");
  const int rowsHeight = bidGrid->RowCount() * bidGrid->DefaultRowHeight();
  EXPECT_EQ(R("BidGrid"), QRect(panCtls.x(), r.D("DupBd", &P::Top), clientWidth - panCtls.x() - r.z(5),
                                std::min(rowsHeight + r.z(5), table.y() - r.z(8))));

  const QRect bar(table.x(), table.y() + table.height() + 2 * r.z(2), table.width(), r.D("PBar", &P::Height));
  EXPECT_EQ(R("PBar"), bar);
  EXPECT_EQ(R("ConvertLabel"), QRect(table.x(), bar.y() + bar.height() - r.z(2), table.width(),
                                     r.D("ConvertLabel", &P::Height)));
}

INSTANTIATE_TEST_SUITE_P(ZoomAndWestArea, MainLayoutCases,
                         ::testing::Values(LayoutCase{-40, false}, LayoutCase{-40, true}, LayoutCase{0, false},
                                           LayoutCase{0, true}, LayoutCase{100, false}, LayoutCase{100, true}),
                         [](const auto& info) {
                           return "Zoom" + std::string(info.param.zoom < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.zoom)) + (info.param.westArea ? "West" : "");
                         });

TEST_F(MainLayout, ContractLabelsStandRightAlignedAtTheirCaptionsWidth) {
  StartAt(0, false);
  auto* label = window->findChild<TBridgeLab*>("ThisContract");
  label->SetCaption("4!S= N");
  window->FormResize();
  const int panelWidth = W("VortanixScorePanel")->width();
  EXPECT_GT(label->width(), 20);
  EXPECT_EQ(label->x() + label->width(), panelWidth - 11);
  label->SetCaption("7!N!X S");
  const int narrow = label->width();
  window->FormResize();
  EXPECT_GT(label->width(), narrow);
  EXPECT_EQ(label->x() + label->width(), panelWidth - 11);
}

TEST_F(MainLayout, CtrlPlusThreeTimesZoomsTo130AndExitKeepsTheStep) {
  StartAt(0, false);
  const int tableWidth = W("Table")->width();
  for (int i = 0; i < 3; ++i) PressZoomKey(Qt::Key_Plus);
  EXPECT_EQ(Options.ZoomMain, 30);
  EXPECT_EQ(window->AppliedZoom(), 30);
  EXPECT_EQ(W("DateLabel")->toolTip().toStdString(), "Zoom 130 %");
  EXPECT_EQ(W("Table")->width(), Rules{30}.D("Table", &TDesignPlace::Width));
  EXPECT_GT(W("Table")->width(), tableWidth);
  EXPECT_EQ(CardDeck->ScreenPct(), 30);
  // Without Ctrl the key is no zoom key.
  QTest::keyClick(window.get(), Qt::Key_Plus);
  EXPECT_EQ(Options.ZoomMain, 30);
  window->findChild<QAction*>("Exit1")->trigger();
  window.reset();
  const std::string settings = TempHome::Read(SettingsFile());
  ASSERT_THAT(settings, HasSubstr("[ScreenSize]\r\n"));
  EXPECT_THAT(settings.substr(settings.find("[ScreenSize]")), HasSubstr("\r\nMain=30\r\n"));
}

TEST_F(MainLayout, ZoomKeysStayWithinTheirStepsAndZeroResets) {
  StartAt(90, false);
  PressZoomKey(Qt::Key_Plus);
  PressZoomKey(Qt::Key_Plus);
  EXPECT_EQ(window->AppliedZoom(), 100);
  const QRect atHundred = R("Table");
  PressZoomKey(Qt::Key_0);
  EXPECT_EQ(window->AppliedZoom(), 0);
  const Rules r{0};
  EXPECT_EQ(R("Table"), QRect(r.z(r.s(DesignPlace("Table").Left)), r.D("Table", &TDesignPlace::Top), r.D("Table", &TDesignPlace::Width),
                              r.D("Table", &TDesignPlace::Height)));
  for (int i = 0; i < 6; ++i) PressZoomKey(Qt::Key_Minus);
  EXPECT_EQ(window->AppliedZoom(), -40);
  // Back at +100 every place is as it was, however the steps went.
  for (int i = 0; i < 14; ++i) PressZoomKey(Qt::Key_Plus);
  EXPECT_EQ(R("Table"), atHundred);
  EXPECT_EQ(W("DateLabel")->toolTip().toStdString(), "Zoom 200 %");
}

// The players' names under the seats zoom with the calls: at a fixed size they stood larger than the
// seats at -40 and were a third of them at +100.
TEST_F(MainLayout, TheAuctionsNamesZoomWithItsCalls) {
  StartAt(0, false);
  auto* grid = window->findChild<TBridgeGrid*>("BidGrid");
  const auto namesToCalls = [grid] {
    grid->PrepareCellFormat(0, 1);
    const double names = grid->FormatOptions.Font.pointSizeF();
    grid->PrepareCellFormat(0, 2);
    return names / grid->FormatOptions.Font.pointSizeF();
  };
  const double designed = namesToCalls();
  for (int i = 0; i < 4; ++i) PressZoomKey(Qt::Key_Minus);
  ASSERT_EQ(window->AppliedZoom(), -40);
  EXPECT_NEAR(namesToCalls(), designed, 0.05 * designed);
  for (int i = 0; i < 14; ++i) PressZoomKey(Qt::Key_Plus);
  ASSERT_EQ(window->AppliedZoom(), 100);
  EXPECT_NEAR(namesToCalls(), designed, 0.05 * designed);
}

TEST_F(MainLayout, ZoomingSwitchedOffLeavesTheStep) {
  WriteSettings("Zooming=False\r\n");
  StartWindow();
  PressZoomKey(Qt::Key_Plus);
  EXPECT_EQ(Options.ZoomMain, 0);
  EXPECT_EQ(window->AppliedZoom(), 0);
}

TEST_F(MainLayout, ResizesLayOutAgainAndTheSettledSizeIsSolvedOnce) {
  StartAt(0, false);
  auto* timer = window->ResolveTimer;
  ASSERT_TRUE(timer->isSingleShot());
  window->resize(1300, window->height());
  window->resize(1400, window->height());
  ASSERT_TRUE(WaitFor([this] { return W("ClientArea")->width() == 1400; }));
  EXPECT_TRUE(timer->isActive());  // waiting for the size to settle
  EXPECT_EQ(R("BidGrid").right() + 1, 1400 - 5);
  EXPECT_EQ(R("ScorePanel").width(), 1400 - R("ScorePanel").x() - 5);
  EXPECT_TRUE(WaitFor([timer] { return !timer->isActive(); }));
}

TEST_F(MainLayout, StartSetsTheFramesTheTableAndTheProgressGauge) {
  StartAt(0, false);
  EXPECT_EQ(CardFrameWidth, int(std::nearbyint(1 * ScreenScale)));
  EXPECT_EQ(CardHiliteWidth, int(std::nearbyint(9 * ScreenScale)));
  EXPECT_EQ(ButtonFrameColor, 0x00FF00u);
  EXPECT_EQ(ButtonFrameWidth, 5);
  EXPECT_EQ(BoardPanel, W("Table"));
  // The readers' progress shows in the window's gauge and label.
  ImportProgress().SetRange(0, 10);
  ImportProgress().SetPosition(4);
  ImportProgress().SetCaption("Reading deals");
  ImportProgress().Show();
  EXPECT_TRUE(W("PBar")->isVisible());
  EXPECT_EQ(window->findChild<QLabel*>("ConvertLabel")->text().toStdString(), "Reading deals");
  ImportProgress().Hide();
  EXPECT_FALSE(W("PBar")->isVisible());
  window.reset();
  ImportProgress().SetPosition(5);  // the silent sink again once the window is gone
}

TEST_F(MainLayout, EachThemePaintsItsColours) {
  StartAt(0, false);
  for (int theme = 0; theme <= 7; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    Options.BackgroundColor = theme;
    Options.Suits4Color = theme % 2 == 1;
    window->SetColors();
    EXPECT_EQ(TableColor, TableColorOf(theme));
    EXPECT_EQ(FormColor, FormColorOf(theme));
    const QImage shot = window->grab().toImage();
    auto pixelIn = [&](const char* name, int x, int y) {
      QWidget* w = W(name);
      return shot.pixel(w->mapTo(window.get(), QPoint(x, y)) * shot.devicePixelRatio());
    };
    EXPECT_EQ(pixelIn("Table", 200, 140), ToQColor(TableColor).rgb());
    EXPECT_EQ(pixelIn("PanCtls", 2, 2), ToQColor(PanelColor).rgb());
    EXPECT_EQ(pixelIn("PanFile", 2, 100), ToQColor(PanelColor).rgb());
    EXPECT_EQ(pixelIn("VortanixScorePanel", 100, 60), ToQColor(PanelColor).rgb());
    EXPECT_EQ(pixelIn("ClientArea", 60, 130), ToQColor(FormColor).rgb());
    EXPECT_EQ(pixelIn("HandNorth", 20, 20), ToQColor(FormColor).rgb());
    EXPECT_EQ(CardDeck->BackColor(), TableColor);
    EXPECT_EQ(CardHiliteColor, theme == 1 || theme == 2 || theme == 5 ? 0x024080FFu : 0x026EC801u);
    EXPECT_EQ(SuitColorScheme, theme % 2 == 1 ? 3 : 0);
    auto* donate = window->findChild<TBCButton*>("DonateButton");
    EXPECT_EQ(donate->StateNormal.Background.Gradient1.StartColor, TableColor);
    EXPECT_EQ(donate->StateNormal.FontEx.Color, 0xFFFFFFu);
    EXPECT_EQ(donate->StateHover.Background.Gradient1.StartColor, ShadeColor(TableColor, -30));
    EXPECT_TRUE(W("ParPanel")->isVisible());
  }
}

// In every theme, each text of the window's grids and bridge labels in view reads at 4.5:1 on what it
// stands on, suit signs included.
TEST_F(MainLayout, EveryGridCellAndBridgeLabelIsLegibleInEachTheme) {
  StartAt(0, false);
  ShowFixtureDeal();
  for (int theme = 0; theme <= 6; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    Options.BackgroundColor = theme;
    Options.Suits4Color = theme % 2 == 1;
    window->SetColors();
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    if (theme == 0) shot.save(QCoreApplication::applicationDirPath() + "/main_window_legible.png");
    int measured = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window.get()) || w->visibleRegion().isEmpty()) continue;
      if (auto* g = qobject_cast<TBridgeGrid*>(w)) {
        for (int row = 0; row < g->RowCount(); ++row)
          for (int col = 0; col < g->ColCount(); ++col) {
            const QRect cell = ToQRect(g->CellRect(col, row)) & g->viewport()->rect();
            if (cell.width() < 8 || g->Cells(col, row).find_first_not_of(' ') == std::string::npos) continue;
            ++measured;
            // inside the grid lines and a header's edges
            const QRect area(g->viewport()->mapTo(window.get(), cell.topLeft()), cell.size());
            EXPECT_GE(InkContrast(shot, area.adjusted(2, 2, -3, -2)), LegibleContrast)
                << g->objectName().toStdString() << " " << g->Cells(col, row);
          }
      } else if (auto* l = qobject_cast<TBridgeLab*>(w)) {
        if (l->Caption().empty()) continue;
        ++measured;
        EXPECT_GE(InkContrast(shot, QRect(l->mapTo(window.get(), QPoint(0, 0)), l->size())), LegibleContrast)
            << l->objectName().toStdString() << " " << l->Caption();
      }
    }
    EXPECT_GT(measured, 15);  // the auction's names and calls, the contract and the par
  }
}

// The window zoomed from a size smaller than its design grows, within the screen's work area: in
// each direction the client area shows the whole design or the window fills the screen, and the
// client keeps its design size, scrolling. No control is cut at its parent's edge.
struct GrowCase {
  int zoom;
  QSize start;  // the central area before zooming
};
void PrintTo(const GrowCase& c, std::ostream* os) {
  *os << "zoom " << c.zoom << " from " << c.start.width() << "x" << c.start.height();
}

class MainLayoutGrowth : public MainLayout, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(MainLayoutGrowth, TheWindowGrowsWithinTheScreenAndClipsNoControl) {
  const auto [zoom, start] = GetParam();
  StartAt(0, false);
  ShowFixtureDeal();
  ResizeClient(start.width(), start.height());
  while (Options.ZoomMain < zoom) PressZoomKey(Qt::Key_Plus);
  while (Options.ZoomMain > zoom) PressZoomKey(Qt::Key_Minus);
  ASSERT_EQ(window->AppliedZoom(), zoom);

  const QSize design = DesignAt(zoom);
  const QRect area = window->screen()->availableGeometry();
  auto* scroll = window->findChild<QScrollArea*>("ClientScroll");
  auto settled = [&] {
    const QRect frame = window->frameGeometry();
    const bool across = scroll->width() >= design.width() || frame.width() == area.width();
    const bool down = scroll->height() >= design.height() || frame.height() == area.height();
    const QSize client = W("ClientArea")->size();
    return across && down && area.contains(frame) && client.width() >= design.width() &&
           client.height() >= design.height();
  };
  ASSERT_TRUE(WaitFor(settled)) << "window " << Shown(window->frameGeometry()) << " in " << Shown(area)
                                << ", central " << Shown(scroll->geometry()) << " for "
                                << Shown(QRect(QPoint(), design));
  EXPECT_GT(scroll->width(), start.width());
  // Scroll bars only where the screen is too small for the client.
  const QSize client = W("ClientArea")->size();
  const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Where the client leaves no room for a bar across, the bar the other way may take it.
  auto barAsNeeded = [bar](const QScrollBar* shown, int size, int room) {
    return size > room ? shown->isVisible() : size + bar <= room ? !shown->isVisible() : true;
  };
  EXPECT_TRUE(WaitFor([&] {
    return barAsNeeded(scroll->horizontalScrollBar(), client.width(), Room().width()) &&
           barAsNeeded(scroll->verticalScrollBar(), client.height(), Room().height());
  })) << Shown(scroll->geometry()) << " client " << Shown(W("ClientArea")->geometry()) << " children "
      << Shown(W("ClientArea")->childrenRect()) << " room " << Shown(QRect(QPoint(), Room()));
  ExpectNoControlClipped();

  // Back at step 0 the client is no wider than the design or the window, whatever it was before.
  PressZoomKey(Qt::Key_0);
  EXPECT_TRUE(WaitFor([&] {
    return W("ClientArea")->width() == std::max(DesignAt(0).width(), scroll->viewport()->width());
  })) << Shown(W("ClientArea")->geometry()) << " in " << Shown(scroll->viewport()->geometry());
}

INSTANTIATE_TEST_SUITE_P(Zoom, MainLayoutGrowth,
                         ::testing::Values(GrowCase{30, {600, 400}}, GrowCase{-40, {500, 300}}),
                         [](const auto& info) {
                           return "Zoom" + std::string(info.param.zoom < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.zoom));
                         });

// A deal as a user first sees it, and zoomed: pictures in the build folder, one set per platform
// the tests run on (offscreen, and the X display).
TEST_F(MainLayout, ScreenshotsAtZoom0And30) {
  StartAt(0, false);
  ShowFixtureDeal();
  const QString folder = QCoreApplication::applicationDirPath() + "/";
  const QString platform = QGuiApplication::platformName();
  auto shoot = [&](const QString& name) {
    QTest::qWait(300);  // the X server's copy of the window catches up
    QPixmap shot = window->grab();
    ASSERT_TRUE(shot.save(folder + name + "_" + platform + ".png"));
  };
  ExpectNoControlClipped();
  shoot("main_window_zoom0");
  for (int i = 0; i < 3; ++i) PressZoomKey(Qt::Key_Plus);
  const QSize design = DesignAt(30);
  // The window grows to hold the zoomed design; the offscreen screen is too small for it, and
  // there the picture is of a window made that large by hand.
  if (design == design.boundedTo(Room()))
    ASSERT_TRUE(WaitFor([&] { return W("ClientScroll")->size().expandedTo(design) == W("ClientScroll")->size(); }))
        << Shown(W("ClientScroll")->geometry());
  else
    ResizeClient(design.width(), design.height());
  ExpectNoControlClipped();
  shoot("main_window_zoom30");
}

// At every zoom step, down and up again, the double-dummy count stands on its caption's line and
// the card played to the table is painted whole, to its right and bottom edges.
TEST_F(MainLayout, TheTableAtEveryZoomStepKeepsTheCountOnItsLineAndThePlayedCardWhole) {
  StartAt(0, false);
  ShowFixtureDeal();
  window->CardPlay->PlayKey(Qt::Key_Return, false);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->PlayBusy() && SeatDisplays[West]->PlayedControl() > 0; }));
  TPanelCard* played = SeatDisplays[West]->Cards[SeatDisplays[West]->PlayedControl()];
  const QLabel* caption = window->findChild<QLabel*>("DDResultLab");
  const QLabel* count = window->findChild<QLabel*>("DDResultTrks");
  for (auto key : {Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus}) {
    PressZoomKey(key);
    SCOPED_TRACE("zoom " + std::to_string(Options.ZoomMain));
    EXPECT_EQ(count->y(), caption->y());
    EXPECT_EQ(count->height(), caption->height());
    EXPECT_EQ(count->font(), caption->font());
    const QImage card = played->grab().toImage();
    for (const QPoint& inside : {QPoint(card.width() - 6, card.height() / 2), QPoint(card.width() / 2, card.height() - 6)})
      EXPECT_NE(card.pixel(inside * card.devicePixelRatio()), qRgb(0, 0, 0)) << "black at " << inside.x() << "," << inside.y();
  }
}

}  // namespace
