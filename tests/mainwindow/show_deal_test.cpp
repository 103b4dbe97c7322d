// A deal shown at the table: the caption, the contract labels, the auction grid, the seat strips,
// the score and the first solve's marks, with the real solver.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/calls.h"
#include "core/dd_position.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/options.h"
#include "core/progress.h"
#include "database/club_results/club_page_import.h"
#include "database/statistics/player_table.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/seat_display.h"
#include "file_contents.h"
#include "main_window_fixture.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/results_view.h"
#include "mainwindow/scripted_file_dialog.h"
#include "corpus_folder.h"

namespace {

class ShowDeal : public FixtureWindowTest {
 protected:
  std::string Caption(const char* name) const { return window->findChild<TBridgeLab*>(name)->Caption(); }
  std::string Text(const char* name) const { return window->findChild<QLabel*>(name)->text().toStdString(); }
  TBridgeGrid* Grid() const { return window->findChild<TBridgeGrid*>("BidGrid"); }
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < 4; ++col) cells.push_back(Grid()->Cells(col, row));
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
  }
};

TEST_F(ShowDeal, TheFixedPlayersTableFromHisSide) {
  OpenFixture();
  Show("1");
  EXPECT_EQ(window->windowTitle().toStdString(), "Vortanix " + ProgramVersion + " -  fixture  -  Fixture Club");
  EXPECT_EQ(Caption("ThisContract"), "3!N S");
  EXPECT_EQ(Caption("ActualContrk"), "3!N S =");
  EXPECT_EQ(Caption("OtherContractLab"), "4!S N +1");
  EXPECT_TRUE(window->findChild<QWidget*>("OtherContractLab")->isVisible());
  EXPECT_EQ(Row(0), (std::vector<std::string>{"West", "North", "East", "South"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Wendy", "Nick", "Eve", "Sam"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{" \u2014\u2014", "Pass", "Pass", "1!N"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"Pass", "3!N", "Pass", "Pass"}));
  EXPECT_EQ(Row(4), (std::vector<std::string>{"Pass"}));
  EXPECT_EQ(Grid()->RowCount(), 5);
  EXPECT_EQ(Text("RotatedSouth"), "South - Sam  [20]");
  EXPECT_EQ(Text("RotatedNorth"), "North - Nick  [6]");
  EXPECT_EQ(Text("RotatedWest"), "West - Wendy  [7]");
  EXPECT_EQ(Text("RotatedEast"), "East - Eve  [7]");
  EXPECT_EQ(Text("ActScore"), "400");
  EXPECT_EQ(Text("Label3"), "Score Sam");
  // the par of this deal was never computed: none is claimed
  EXPECT_EQ(Caption("ParContract"), "");
  EXPECT_EQ(Text("ParNSScore"), "");
  EXPECT_FALSE(window->findChild<QWidget*>("ScorePanel")->isVisible());
  EXPECT_EQ(Text("TableNum"), " # 1");
  EXPECT_EQ(Text("TheBoardNo"), "1");
  EXPECT_EQ(Text("TheDealer"), "N");
  EXPECT_TRUE(window->findChild<QAction*>("NextTable")->isEnabled());
  EXPECT_FALSE(window->findChild<QAction*>("PriorHand1")->isEnabled());
  EXPECT_TRUE(window->findChild<QAction*>("NextHand1")->isEnabled());

  // West leads against 3NT: the diamond queen and nine hold declarer to nine tricks.
  EXPECT_EQ(SeatToPlay, West);
  for (const TCardMark& mark : CardMarks[West]) {
    SCOPED_TRACE(mark.Card);
    const bool best = mark.Card == MakeCard(diamond, 12) || mark.Card == MakeCard(diamond, 9);
    const int expected = best ? 0 : mark.Card == MakeCard(spade, 10) ? 2 : 1;
    EXPECT_EQ(mark.DDTricks, expected);
    EXPECT_EQ(mark.DDBest, best);
  }
  // Only the leader's cards can be played; they show their marks.
  int enabled = 0;
  for (int seat = North; seat <= West; ++seat)
    for (int i = 1; i <= 13; ++i)
      if (SeatDisplay(seat).Cards[i]->isEnabled()) {
        EXPECT_EQ(seat, West);
        ++enabled;
      }
  EXPECT_EQ(enabled, 13);
  for (int seat = North; seat <= West; ++seat) EXPECT_TRUE(LiveSeat(seat).HandShown);

  // at the window's designed size, as a user first sees it
  window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
  QTest::qWait(400);
  const QImage shot = window->grab().toImage();
  ASSERT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/show_deal_" + QGuiApplication::platformName() + ".png"));
  // The strips read on the window's colour, the leader's lit white.
  auto pixelIn = [&](const char* name, int x, int y) {
    QWidget* w = window->findChild<QWidget*>(name);
    return QColor(shot.pixel(w->mapTo(window.get(), QPoint(x, y)) * shot.devicePixelRatio())).name().toStdString();
  };
  EXPECT_EQ(pixelIn("RotatedEast", 1, 1), pixelIn("ClientArea", 2, 140));
  EXPECT_EQ(pixelIn("RotatedWest", 1, 1), "#ffffff");

  window->findChild<QAction*>("CopyEvent1")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1: Fixture Club");
}

// Long players' names give way: each strip keeps its points whole within its panel, the auction
// grid stays within its room with the names shortened in their columns, and each whole text is
// the tooltip of what shows it shortened.
TEST_F(ShowDeal, LongNamesGiveWayToThePointsAndTheColumns) {
  WriteSettings();
  StartWindow();
  std::ifstream in(std::string(VORTANIX_TESTFIXTURES) + "/fixture.pbn", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string pbn = bytes.str();
  const std::string west = "Wenceslas Wolfgang Wyatt", north = "Maximiliana Wolkenstein",
                    east = "Bartholomew Featherstone";
  for (const auto& [from, to] : {std::pair{"\"Wendy\"", west}, {"\"Nick\"", north}, {"\"Eve\"", east}})
    for (size_t at; (at = pbn.find(from)) != std::string::npos;) pbn.replace(at, std::string(from).size(), "\"" + to + "\"");
  OpenCollection("fixture.pbn", pbn, "Sam");
  window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
  Show("1");
  QTest::qWait(400);
  ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/show_deal_long_names.png"));
  auto tooltipAt = [](QWidget* widget, QPoint at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::text().toStdString();
  };

  const struct {
    const char *strip, *panel;
    std::string whole, points;
  } strips[] = {{"RotatedWest", "HandWest", "West - " + west + "  [7]", "  [7]"},
                {"RotatedNorth", "HandNorth", "North - " + north + "  [6]", "  [6]"},
                {"RotatedEast", "HandEast", "East - " + east + "  [7]", "  [7]"},
                {"RotatedSouth", "HandSouth", "South - Sam  [20]", "  [20]"}};
  for (const auto& c : strips) {
    SCOPED_TRACE(c.strip);
    auto* strip = window->findChild<QLabel*>(c.strip);
    const std::string shown = strip->text().toStdString();
    EXPECT_TRUE(shown.ends_with(c.points)) << shown;
    EXPECT_LE(strip->x() + strip->width(), window->findChild<QWidget*>(c.panel)->width());
    EXPECT_LE(strip->fontMetrics().horizontalAdvance(strip->text()), strip->width());
    EXPECT_EQ(strip->toolTip().toStdString(), shown == c.whole ? "" : c.whole);
  }

  TBridgeGrid* grid = Grid();
  int columns = 0, shortened = 0;
  for (int col = 0; col < 4; ++col) columns += grid->ColWidths(col) + grid->GridLineWidth();
  EXPECT_LE(columns, grid->GridWidth());
  for (int col = 0; col < 4; ++col) {
    const std::string name = grid->Cells(col, 1);
    const TCellRect cell = grid->CellRect(col, 1);
    grid->PrepareCellFormat(col, 1);
    const QFontMetrics font(grid->FormatOptions.Font);
    if (font.horizontalAdvance(QString::fromStdString(name)) <= grid->ColWidths(col) - 4) continue;
    ++shortened;
    EXPECT_EQ(tooltipAt(grid->viewport(), {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}), name);
  }
  EXPECT_GT(shortened, 0) << "the names are wider than the grid's room";
  EXPECT_EQ(Row(1), (std::vector<std::string>{west, north, east, "Sam"})) << "the cells keep the whole names";
}

// A board of an OKbridge tournament with its traveller: the scores of every table beside the
// auction, which stays in view.
TEST_F(ShowDeal, TheBoardsScoreTableBesideItsAuction) {
  const std::filesystem::path source =
      std::filesystem::path(VORTANIX_TESTDATA) / "pbn/collection/papi_imp_07/imp_07_pbn-v2.pbn";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << CorpusMissing(source);
  WriteSettings();
  StartWindow();
  const std::string copy = home.Path("deals/imp_07.pbn");
  std::filesystem::create_directories(home.Path("deals"));
  std::filesystem::copy_file(source, copy);
  OpenFile(copy, "papi");
  window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
  Show("1");
  auto* scores = window->findChild<TBridgeGrid*>("ScoreGrid");
  QWidget* panel = window->findChild<QWidget*>("ScorePanel");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(scores->Cells(1, 0), "Bid");
  EXPECT_EQ(scores->Cells(1, 1), "1!NTX");
  EXPECT_EQ(scores->RowCount(), int(BridgeFile->DealRec.ScoreColumnRows.size()) + 1);
  EXPECT_TRUE(window->findChild<QAction*>("ShowTotalScores")->isVisible());
  EXPECT_EQ(Text("DateLabel"), "");  // "?" in the file: the date is not known
  // the auction in full beside it, from papi's side
  ASSERT_TRUE(Grid()->isVisible());
  EXPECT_EQ(Row(1), (std::vector<std::string>{"drewsky", "snabu", "leerjet", "papi"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"Pass", "Pass", "Pass", "1!S"}));
  const QRect auction = Grid()->geometry(), table = panel->geometry();
  EXPECT_LE(auction.right(), table.left());
  EXPECT_EQ(auction.top(), table.top());
  EXPECT_LE(table.right(), window->findChild<QWidget*>("ClientArea")->width());
  int need = 0;
  for (int col = 0; col < Grid()->ColCount(); ++col) need += Grid()->ColWidths(col);
  EXPECT_LE(need, auction.width()) << "every call column wholly in view";
  QTest::qWait(400);
  ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/score_table_" +
                                  QGuiApplication::platformName() + ".png"));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// The letters style: each hand as text in its grid, the leader's cards with their marks.
TEST_F(ShowDeal, HandsAsTextInTheLettersStyle) {
  OpenFixture();
  Options.CardStyle = 0;
  ASSERT_TRUE(RemakeCardDeck());
  Show("1");
  auto* west = window->findChild<TBridgeGrid*>("BG4");
  auto* south = window->findChild<TBridgeGrid*>("BG3");
  EXPECT_TRUE(west->isVisible());
  EXPECT_TRUE(south->isVisible());
  EXPECT_EQ(south->Cells(0, 0), "!S");
  EXPECT_EQ(south->Cells(1, 0), "A");
  EXPECT_EQ(south->Cells(2, 3), "8");
  EXPECT_EQ(west->LeftCol(), 0);  // the suit marks in view
  EXPECT_EQ(west->Cells(0, 2), "!D");
  EXPECT_EQ(west->Cells(1, 2).substr(0, 1), "Q");  // the diamond queen, marked
  EXPECT_GT(west->Cells(1, 2).size(), 1u);
  window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
  QTest::qWait(400);
  ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/show_deal_letters.png"));
}

TEST_F(ShowDeal, TheOtherTableIsShownFromTheFixedPlayersSeat) {
  OpenFixture();
  Show("2");
  EXPECT_EQ(Caption("ThisContract"), "4!S N");
  EXPECT_EQ(Caption("OtherContractLab"), "3!N S =");
  EXPECT_EQ(Text("ActScore"), "-450");
  EXPECT_EQ(Text("Label3"), "Score Teammates");
  EXPECT_EQ(Text("RotatedSouth"), "South - Sue  [20]");
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Walter", "Nora", "Ed", "Sue"}));
  // no auction recorded: the contract under the declarer
  EXPECT_EQ(Row(3), (std::vector<std::string>{"", "4!S N"}));
  // A move to a deal played at several tables goes to the table of whoever sat at the bottom.
  Show("3");
  window->MoveToDeal("2", BridgeFile->GetGameField("2", "Deal", ""), true);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  EXPECT_EQ(BridgeFile->DealRec.ID, "1");
  EXPECT_EQ(BridgeFile->DealRec.TableIndex, 0);
  EXPECT_EQ(Caption("ThisContract"), "3!N S");
  // Any other move shows the table it names.
  window->MoveToDeal("2", BridgeFile->DealRec.Deal, false);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  EXPECT_EQ(BridgeFile->DealRec.ID, "2");
  EXPECT_EQ(Caption("ThisContract"), "4!S N");
  Show("3");
  EXPECT_EQ(Caption("ThisContract"), "7!N E");
  EXPECT_FALSE(window->findChild<QWidget*>("OtherContractLab")->isVisible());
  EXPECT_FALSE(window->findChild<QAction*>("NextTable")->isEnabled());
  EXPECT_EQ(Text("ActScore"), "-1520");
  EXPECT_EQ(Text("TheDealer"), "E");
  // East deals with South at the bottom: West and North before him
  EXPECT_EQ(Row(2), (std::vector<std::string>{" \u2014\u2014", " \u2014\u2014"}));
  // South, on declarer's left, leads
  EXPECT_EQ(SeatToPlay, South);
  // North-South vulnerable: their shapes red, East's framed black as the dealer's
  auto style = [this](const char* name) { return window->findChild<QWidget*>(name)->styleSheet().toStdString(); };
  EXPECT_NE(style("VulNorth").find("background-color: #ff0000"), std::string::npos);
  EXPECT_NE(style("VulSouth").find("background-color: #ff0000"), std::string::npos);
  EXPECT_NE(style("VulEast").find("background-color: #808080"), std::string::npos);
  EXPECT_NE(style("VulEast").find("solid #000000"), std::string::npos);
  EXPECT_NE(style("VulWest").find("solid #ffffff"), std::string::npos);

  // The deal loaded is drawn again in another contract without reading it.
  BridgeFile->DealRec.ContractCode = StrToBid("6S");
  BridgeFile->DealRec.DeclarerSeat = West;
  BridgeFile->DealRec.Trump = spade;
  BridgeFile->DealRec.Level = 6;
  window->ProcessDeal(true);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  EXPECT_EQ(Caption("ThisContract"), "6!S W");
  EXPECT_EQ(SeatToPlay, North);

  // A deal whose cards do not make four hands is shown without playable cards.
  BridgeFile->UpdateGameField("3", "Deal", "N:AKQ.. .. .. ..");
  BridgeFile->Connection.Commit();
  Show("3");
  EXPECT_FALSE(window->findChild<QWidget*>("PanCtls")->isEnabled());
  EXPECT_FALSE(window->findChild<QAction*>("ChangeContract")->isEnabled());
  for (int seat = North; seat <= West; ++seat)
    for (int i = 1; i <= 13; ++i) EXPECT_FALSE(SeatDisplay(seat).Cards[i]->isEnabled());
}

TEST_F(ShowDeal, ViewSeatsOtherThanTheFixedPlayer) {
  OpenFixture();
  Options.BottomSeat = 5;  // the declarer
  Show("3");
  EXPECT_EQ(window->TableHands->ViewSeat, East);
  EXPECT_FALSE(window->findChild<QWidget*>("DupBd")->isVisible());
  EXPECT_TRUE(window->findChild<QWidget*>("DupBdHorz")->isVisible());
  EXPECT_EQ(Row(0), (std::vector<std::string>{"South", "West", "North", "East"}));
  EXPECT_EQ(Text("RotatedSouth").substr(0, 4), "East");
  EXPECT_EQ(Text("RotatedNorth").substr(0, 4), "West");
  EXPECT_EQ(Text("RotatedEast").substr(0, 5), "North");
  // East deals and sits in the last column
  EXPECT_EQ(Row(2), (std::vector<std::string>{" \u2014\u2014", " \u2014\u2014", " \u2014\u2014"}));
  Options.BottomSeat = 3;
  Options.DisplayHCP = false;
  FixedPlayerName.clear();  // marks nothing
  Show("1");
  EXPECT_EQ(Text("RotatedSouth"), "West - Wendy");
  // the bottom seat's side, whoever sits there, as the score board scores it
  EXPECT_EQ(Text("Label3"), "Score E-W");
  EXPECT_EQ(Text("ActScore"), "-400");
}

// The score panel and the score board say the same of a deal, for a named fixed player, a fixed
// seat and the declarer: the seat forms are the fixed player at that seat. Over files whose scores
// have no side (Cap98bu1, FFT_9901_comment) or no result (MI98S4) as well.
TEST_F(ShowDeal, TheScorePanelAgreesWithTheScoreBoard) {
  const std::filesystem::path corpus = VORTANIX_TESTDATA;
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  WriteSettings();
  StartWindow();
  const struct {
    const char* file;
    std::vector<std::string> ids;  // none: every deal
    std::string id, scoreNS;       // a deal's North-South score as the file gives it
  } sources[] = {{"pbn/endplay/example2.pbn", {"31", "2", "50"}, "31", "-100"},
                 {"pbn/collection/Cap98bu1.pbn", {}, "2", "100"},  // "5H W -1", a bare -100: West's
                 {"pbn/collection/FFT_9901/FFT_9901_comment.pbn", {}, "", ""},
                 {"pbn/collection/MI98S4.PBN", {}, "", ""}};
  for (const auto& source : sources) {
    SCOPED_TRACE(source.file);
    std::ifstream in(corpus / source.file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string path = home.Write("deals/" + std::filesystem::path(source.file).filename().string(), bytes.str());
    BridgeFile = std::make_unique<TBridgeINI>(path);
    ASSERT_TRUE(BridgeFile->IsOpen());
    if (!source.id.empty()) {
      EXPECT_EQ(BridgeFile->GetGameField(source.id, "Score", ""), source.scoreNS);
    }
    std::vector<std::string> ids = source.ids;
    if (ids.empty())
      for (TRowSet all = BridgeFile->Connection.Select("SELECT ID FROM Game ORDER BY ID"); !all.Eof(); all.Next())
        ids.push_back(all.Field(0));
    const std::string east = BridgeFile->GetGameField(ids[0], "East", "");
    ASSERT_FALSE(east.empty());
    // A file may bring a seat form where the bottom seat is the fixed player by name: the seat holds.
    const struct {
      std::string fixed;
      int bottom;
    } choices[] = {{east, 4}, {"**South**", South}, {"**Declarer**", 5}, {"**East**", 4}, {"**Declarer**", 4}};
    for (const auto& choice : choices) {
      SCOPED_TRACE(choice.fixed + " bottom " + std::to_string(choice.bottom));
      FixedPlayerName = choice.fixed;
      Options.BottomSeat = choice.bottom;
      ProgressSink silent;
      ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
      ListEveryDeal(*BridgeFile);
      for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        Show(id);
        TRowSet row = BridgeFile->Connection.Select("SELECT FPScore, FPIMPs, FP FROM Player WHERE IDNo = ?", {DealId(id)});
        ASSERT_FALSE(row.Eof());
        // a table without the fixed player is his teammates' or nobody's, from the same side in both
        if (row.Field("FP") != "0") {
          EXPECT_EQ(Text("Label3").find("Teammates"), std::string::npos) << Text("Label3");
        }
        const std::string score = row.Field("FPScore");
        EXPECT_EQ(Text("ActScore"), score == "0" || score == "?" ? "--" : score);  // "--": no score
        // a value not known is shown as unknown in both
        const std::string imps = row.Field("FPIMPs");
        EXPECT_EQ(Text("IMPLab"), imps == "-" ? "?" : imps);
      }
    }
  }
}

TEST_F(ShowDeal, AnnotationsLongAuctionsAndAnEditStored) {
  OpenFixture();
  // Every bid doubled and redoubled: a legal auction of 108 calls, 27 rounds.
  std::string auction = "N";
  for (int level = 1; level <= 7; ++level)
    for (const char* strain : {"C", "D", "H", "S", "NT"}) auction += "," + std::to_string(level) + strain + ",X,XX";
  auction += ",Pass,Pass,Pass";
  BridgeFile->UpdateGameField("3", "Auction", auction);
  BridgeFile->Connection.Commit();
  Show("3");
  // East deals in the third column: 2 + 108 cells fill 28 rows, the last pass in the second column
  EXPECT_EQ(Grid()->RowCount(), 2 + 28);
  EXPECT_EQ(Row(29), (std::vector<std::string>{"Pass", "Pass"}));

  BridgeFile->UpdateGameField("1", "Auction", "N,Pass,Pass,1NT$13,Pass,3NT$1$2,Pass,Pass,Pass");
  BridgeFile->Connection.Commit();
  Show("1");
  EXPECT_EQ(Row(2), (std::vector<std::string>{" \u2014\u2014", "Pass", "Pass", "1!N corrected manually"}));
  EXPECT_EQ(Grid()->Cells(1, 3), "3!N ! ?");
  // An edited call is stored when the deal is left, the annotations with it.
  Grid()->SetCurrent(0, 3);
  Grid()->EditorShow();
  Grid()->Editor()->setText("X");
  Show("2");
  EXPECT_EQ(BridgeFile->GetGameField("1", "Auction", ""), "N,Pass,Pass,1N$13,X,3N$1$2,Pass,Pass,Pass");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShowDeal, TheResultsTableMarksTheFixedPlayerAndLoadsNothing) {
  OpenFixture();
  BridgeFile->SetDataValue("1", "HTMLScores",
                           "<table><tr><td>Wendy</td><td><img src=\"http://127.0.0.1:9/x.png\">"
                           "<a href=\"http://127.0.0.1:9/\">SAM</a></td></tr></table>");
  BridgeFile->Connection.Commit();
  Show("1");
  auto* view = window->findChild<QTextBrowser*>("HtmlViewer1");
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(Grid()->isVisible());
  EXPECT_NE(view->toHtml().indexOf("#ff0000"), -1);
  EXPECT_TRUE(view->loadResource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:9/x.png")).toByteArray().isEmpty());
  EXPECT_FALSE(view->openLinks());
  Show("2");
  EXPECT_FALSE(view->isVisible());
  EXPECT_TRUE(Grid()->isVisible());
  // a seat or the declarer marks who sat there: Sam is South and declares 3NT, Wendy is West
  const struct {
    std::string fixed, marked;
  } cases[] = {{"sam", "SAM"}, {"**South**", "SAM"}, {DeclarerFixedName, "SAM"}, {"**West**", "Wendy"}, {"Nobody", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixed);
    FixedPlayerName = c.fixed;
    Show("1");
    for (const char* name : {"SAM", "Wendy"}) {
      const QTextCursor at = view->document()->find(name);
      ASSERT_FALSE(at.isNull()) << name;
      EXPECT_EQ(at.charFormat().foreground().color() == QColor(Qt::red), c.marked == name) << name;
    }
    Show("2");
  }
}

// A club game as the download dialog reads it: each board beside its page's results table.
TEST_F(ShowDeal, AClubGameShowsEachBoardsResultsTable) {
  WriteSettings();
  StartWindow();
  Options.FixedPlayer = "Ann Smith";
  InitDir = home.Path("deals");
  std::filesystem::create_directories(InitDir);
  ScriptedFiles files;
  files.answers.push_back({InitDir + "/club.sql"});
  ScriptedDialog dialog(files);
  TImportReport report;
  EXPECT_TRUE(ImportClubPage(std::string(VORTANIX_TESTFIXTURES) + "/club_results/composer.html",
                             "https://club.example/results/241113.htm", dialog, report))
      << ImportReportText(report);
  ASSERT_EQ(files.proposed, std::vector<std::string>{"Ann Smith 2024.11.13.sql"}) << messages.shown.front();
  BridgeFile.reset();
  OpenFile(InitDir + "/club.sql", "Ann Smith");
  window->resize(1280, 860);
  QApplication::processEvents();
  Show("2");
  // The fixed player's row: 4H by South, one over, 450 for North-South.
  EXPECT_EQ(Caption("ActualContrk"), "4!H S +1");
  EXPECT_EQ(BridgeFile->DealRec.ResultTricks, 11);
  auto* view = window->findChild<QTextBrowser*>("HtmlViewer1");
  ASSERT_TRUE(view->isVisible());
  EXPECT_FALSE(Grid()->isVisible());
  EXPECT_NE(view->toPlainText().indexOf("Ann Smith"), -1);
  EXPECT_NE(view->toHtml().indexOf("#ff0000"), -1) << "the fixed player's row is marked";
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/main_window_club_deal_" +
                                  QGuiApplication::platformName() + ".png"));
}

TEST(ResultsTable, TheFixedPlayersCellInRed) {
  struct TCase {
    std::string html, name, expected;
  } cases[] = {
      {"<td>Ann</td><td>Sam Smith</td>", "sam", "<td>Ann</td><td><span style=\"color: red\">Sam Smith </span></td>"},
      {"<td>Ann</td>", "Sam", "<td>Ann</td>"},
      {"<td>Ann</td>", "", "<td>Ann</td>"},  // no fixed player: nothing marked
  };
  for (const TCase& c : cases) EXPECT_EQ(MarkFixedPlayer(c.html, c.name), c.expected) << c.name;
}

}  // namespace
