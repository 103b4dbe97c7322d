// The filter window on a real collection with IMP and matchpoint deals: its Summary page, the
// toggles that change other options, the filter its ways out leave, the point count that rebuilds
// the Player table, the partners' page and its sorting, its keys and its look.
#include "reports/filter_report.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>

#include "core/hand_seats.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/report_texts.h"
#include "core/screen_scale.h"
#include "database/bridge_file.h"
#include "database/statistics/bid_sequences.h"
#include "database/statistics/filter_lists.h"
#include "database/statistics/player_table.h"
#include "display/bridge_grid.h"
#include "mainwindow/scripted_file_dialog.h"
#include "message_recorder.h"
#include "reports/auctions.h"
#include "reports/window_selector.h"
#include "strict_quotes.h"
#include "temp_home.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Summary rows of the criteria the tests click.
enum { WeOpenRow = 1, PassOutRow = 3, WeDeclareRow = 8, DefeatedRow = 16, IMPsRow = 23, MatchPointsRow = 24 };

class FilterReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn";
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    const std::string copy = home.Path("deals.pbn");
    fs::copy_file(source, copy);
    BridgeFile = std::make_unique<TBridgeINI>(copy);
    ASSERT_TRUE(BridgeFile->IsOpen());
    // every third deal a pairs game
    BridgeFile->Connection.Exec("UPDATE Game SET Scoring = 'MP' WHERE ID % 3 = 0");
    FixedPlayerName = "**South**";
    Options.BottomSeat = South;
    FillReportTexts();
    ProgressSink silent;
    ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
    BridgeFile->CountSelection();
    BridgeFile->DealRec.ID = "5";
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    window = std::make_unique<TFilterReport>(auctions);
  }
  void TearDown() override {
    window.reset();
    SetFileDialogMaker(nullptr);
    BridgeFile.reset();
  }

  // Shows the window modally and runs act once it is up; a window still open after it is cancelled.
  int Run(const std::function<void()>& act) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!window->isVisible() || QApplication::activeModalWidget() != window.get()) return;
      user.stop();
      act();
      if (window->isVisible()) window->done(TDialogFrame::mrCancel);
    });
    user.start(5);
    return window->exec();
  }
  std::string Cell(int col, int row) const { return window->Grid->Cells(col, row); }
  void Click(int col, int row) {
    const TCellRect r = window->Grid->CellRect(col, row);
    ASSERT_GT(r.Width(), 0) << "cell " << col << "," << row << " out of view";
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {}, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  void ClickTab(QTabBar* tabs, int index) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  }
  int Row(const std::string& name) const {
    for (int row = 1; row < window->Grid->RowCount(); ++row)
      if (Cell(TFilterReport::NameCol, row) == name) return row;
    return -1;
  }
  std::string FilterNote() const { return BridgeFile->GetDataValue("0", "FilterNote", ""); }
  void Screenshot(const char* name) {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/" + name));
  }

  StrictQuotes strict;  // before the file opens
  TempHome home;
  MessageRecorder messages;
  ScriptedFiles files;
  TAuctions auctions;
  std::unique_ptr<TFilterReport> window;
};

TEST_F(FilterReportTest, SummaryTogglesAndTheScoreboardButtonApplyTheSelection) {
  QWidget notice;  // the self-closing notice of mixed scorings
  notice.setWindowTitle(TFilterReport::AutoCloseTitle);
  notice.show();
  ASSERT_EQ(FilterNote(), "");
  const int result = Run([&] {
    EXPECT_EQ(window->windowTitle().toStdString(), BridgeFile->FileCaption());
    EXPECT_EQ(Cell(2, WeOpenRow), "We Open");
    EXPECT_EQ(Cell(2, PassOutRow), "Pass Out");
    EXPECT_EQ(Cell(2, IMPsRow), "IMPs");
    EXPECT_EQ(Cell(2, MatchPointsRow), "Match Points");
    EXPECT_EQ(Cell(2, window->Grid->RowCount() - 1), "Totals");
    EXPECT_EQ(Row("Totals"), 30);
    EXPECT_EQ(Cell(2, 0), "Summary");
    EXPECT_EQ(Cell(4, 0), "Actual Score");
    // both kinds of scoring: the notice goes, and the file remembers it was given
    EXPECT_NE(Cell(3, IMPsRow), "0");
    EXPECT_NE(Cell(3, MatchPointsRow), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return FilterNote() == "mmmNo"; }, 10000));
    EXPECT_FALSE(notice.isVisible());

    Click(0, WeDeclareRow);
    EXPECT_EQ(Cell(0, WeDeclareRow), "1");
    EXPECT_EQ(Cell(0, PassOutRow), "0");
    EXPECT_EQ(Cell(1, PassOutRow), "1") << "whoever declares, the deal was not passed out";
    EXPECT_EQ(Cell(3, PassOutRow), "0");
    const int declared = std::stoi(Cell(3, WeDeclareRow));
    EXPECT_EQ(Cell(3, WeOpenRow + 1).empty(), false);
    // within one criterion: we or they open, all the deals we declared
    EXPECT_EQ(std::stoi(Cell(3, WeOpenRow)) + std::stoi(Cell(3, WeOpenRow + 1)), declared);
    Click(1, WeDeclareRow);  // exclude instead: include goes
    EXPECT_EQ(Cell(0, WeDeclareRow), "0");
    EXPECT_EQ(Cell(1, WeDeclareRow), "1");
    EXPECT_EQ(Cell(3, WeDeclareRow), "0");
    Click(0, IMPsRow);
    EXPECT_EQ(window->OnlyShow, 1);
    EXPECT_EQ(Cell(3, MatchPointsRow), "0");
    window->ScoreboardBtn->click();
  });
  EXPECT_EQ(result, TDialogFrame::mrOK);
  EXPECT_EQ(NextForm, 0);
  EXPECT_EQ(FilterPage, tfpSum);
  EXPECT_THAT(BridgeFile->Filter, ::testing::StartsWith("(FP>=1)  AND "));
  BridgeFile->CountSelection();
  EXPECT_GT(BridgeFile->SelCount, 0);
  // the deals left are IMP deals we did not declare, none passed out
  EXPECT_EQ(BridgeFile->Connection
                .Select("SELECT Count(*) AS N FROM Game INNER JOIN Player ON ID = IDNo WHERE " + BridgeFile->Filter +
                        " AND (Scoring <> 'IMP' OR substr(FilterCodes, 3, 1) = 'A' OR substr(FilterCodes, 1, 1) = 'C')")
                .FieldAsInt("N"),
            0);
}

// Every way out leaves the browsing list its selection's statement and one row, whatever the number
// of deals: the windows after it read the list again, and an export steps through the statement.
TEST_F(FilterReportTest, EveryWayOutLeavesTheListsStatementAndOneRow) {
  const struct {
    const char* way;
    std::function<void()> press;
  } ways[] = {
      {"OK", [&] { window->OKBtn->click(); }},
      {"Scoreboard", [&] { window->ScoreboardBtn->click(); }},
      {"Esc", [&] { QTest::keyClick(window->Grid, Qt::Key_Escape); }},
      {"Cancel", [&] { window->done(TDialogFrame::mrCancel); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    BridgeFile->Filter = "FP>=0";
    Run([&] {
      Click(0, IMPsRow);  // kept by every way but Cancel
      w.press();
    });
    BridgeFile->CountSelection();
    ASSERT_GT(BridgeFile->SelCount, 1);
    EXPECT_EQ(BridgeFile->DealList.Count(), 1);
    THeldSelect rows(BridgeFile->Connection, BridgeFile->DealList.SQL);
    const int id = rows.ColumnOf("ID");
    std::string first, each;
    int stepped = 0;
    for (bool row = rows.First(); row; row = rows.Next(), ++stepped) {
      rows.ReadInto(id, each);
      if (stepped == 0) first = each;
    }
    EXPECT_EQ(stepped, BridgeFile->SelCount);
    EXPECT_EQ(BridgeFile->DealList.Field("ID"), first);
    EXPECT_FALSE(BridgeFile->DealList.Field("Deal").empty());
  }
}

TEST_F(FilterReportTest, ASelectionOfNoDealKeepsTheWindowOpenOnOKAndEscClosesItOnTheFilterBefore) {
  // every contract made
  BridgeFile->Connection.Exec("UPDATE Player SET FilterCodes = substr(FilterCodes, 1, 4) || 'A' || substr(FilterCodes, 6)");
  BridgeFile->Filter = "FP>=0";
  const int result = Run([&] {
    ASSERT_EQ(Cell(2, DefeatedRow), "Contract Defeated");
    EXPECT_EQ(Cell(3, DefeatedRow), "0");
    Click(0, DefeatedRow);
    window->OKBtn->click();
    EXPECT_TRUE(window->isVisible()) << "OK leaves the selection to the player to change";
    EXPECT_THAT(messages.shown, ElementsAre("No deals in this data set."));
    EXPECT_EQ(window->WhereClause, "");
    EXPECT_EQ(Cell(0, DefeatedRow), "1") << "the flags stay as set";
    messages.shown.clear();
    QTest::keyClick(window->Grid, Qt::Key_Escape);  // "close" applies the filter too, and always closes
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(messages.shown, ElementsAre("No deals in this data set."));
  });
  EXPECT_EQ(result, TDialogFrame::mrClose);
  EXPECT_EQ(BridgeFile->Filter, "FP>=0");
  EXPECT_FALSE(BridgeFile->DealList.Eof());
}

TEST_F(FilterReportTest, APointCountRebuildsThePlayerTableAndDropsEveryFlag) {
  BridgeFile->Connection.Exec("UPDATE Player SET FC = 7");
  Run([&] {
    ASSERT_TRUE(window->TotPts->isChecked());
    Click(0, WeOpenRow);
    window->HCP->trigger();
    EXPECT_EQ(BridgeFile->GetDataValue("0", "PtType", ""), "3");
    EXPECT_EQ(EvalMethod, 3);
    EXPECT_TRUE(window->HCP->isChecked());
    EXPECT_EQ(BridgeFile->Connection.Select("SELECT Count(*) AS N FROM Player WHERE FC = 7").FieldAsInt("N"), 0);
    EXPECT_EQ(Cell(0, WeOpenRow), "0");
    EXPECT_FALSE(FilterLists[tfcWho][0].Include);
    window->KR->trigger();
    EXPECT_EQ(BridgeFile->GetDataValue("0", "PtType", ""), "2");
    EXPECT_EQ(window->Tab1->tabText(tfpHCP).toStdString(), "Opener's K-R");
    EXPECT_EQ(window->Tab2->tabText(tfpDecHCP - 8).toStdString(), "Offense K-R");
  });
}

TEST_F(FilterReportTest, PartnersAreSortedByDealsAndATickCountsOnlyWhenTheWindowCloses) {
  const int result = Run([&] {
    ClickTab(window->Tab1, tfpPart);
    EXPECT_EQ(window->CurrentPage, tfpPart);
    EXPECT_EQ(Cell(2, 0), "Partners");
    const int partners = window->Grid->RowCount() - 1;
    ASSERT_GT(partners, 3);
    EXPECT_NE(Cell(2, partners), "Totals");
    for (int row = 2; row <= partners; ++row) EXPECT_GE(std::stoi(Cell(3, row - 1)), std::stoi(Cell(3, row)));
    Screenshot("filter_partners.png");
    // a click on "Deals" reverses the order
    const int most = std::stoi(Cell(3, 1));
    window->GridHeaderClick(TFilterReport::DealsCol);
    for (int row = 2; row <= partners; ++row) EXPECT_LE(std::stoi(Cell(3, row - 1)), std::stoi(Cell(3, row)));
    EXPECT_EQ(std::stoi(Cell(3, partners)), most);
    ASSERT_LT(std::stoi(Cell(3, 1)), most);
    const std::string partner = Cell(2, 1), deals = Cell(3, 1);
    Click(0, 1);
    EXPECT_EQ(Cell(0, 1), "1");
    EXPECT_EQ(Cell(3, 1), deals) << "no recount yet";
    EXPECT_TRUE(window->CountsPending);
    // the other row shows no tab selected; the keys of the window work from the grid
    ClickTab(window->Tab2, tfpLeads - 8);
    EXPECT_EQ(window->CurrentPage, tfpLeads);
    window->Grid->setFocus();
    QTest::keyClick(window->Grid, Qt::Key_F1);
    EXPECT_THAT(messages.shown, ElementsAre(HasSubstr("Help File not found.")));
    QTest::keyClick(window->Grid, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_THAT(BridgeFile->Filter, HasSubstr("(Partner in ('" + partner + "'))"));
  });
  EXPECT_EQ(result, TDialogFrame::mrClose);
  EXPECT_EQ(FilterPage, tfpLeads);
  EXPECT_EQ(NextForm, 3);
}

// Two partners ticked, another page and back: every partner is still listed, with his deals apart
// from the partners' own ticks, and a third joins the two.
TEST_F(FilterReportTest, TickedPartnersLeaveEveryOtherPartnerToAdd) {
  std::map<std::string, std::string> listed;  // name: deals
  std::vector<std::string> ticked;
  Run([&] {
    ClickTab(window->Tab1, tfpPart);
    for (int row = 1; row < window->Grid->RowCount(); ++row) listed[Cell(2, row)] = Cell(3, row);
    ASSERT_GT(listed.size(), 3u);
    for (int row : {1, 2}) {
      ticked.push_back(Cell(2, row));
      Click(0, row);
    }
    ClickTab(window->Tab1, tfpSum);
    ClickTab(window->Tab1, tfpPart);
    std::map<std::string, std::string> again;
    for (int row = 1; row < window->Grid->RowCount(); ++row) again[Cell(2, row)] = Cell(3, row);
    EXPECT_EQ(again, listed);
    for (const std::string& name : ticked) EXPECT_EQ(Cell(0, Row(name)), "1") << name;
    Screenshot("filter_partners_revisited.png");
    int third = 1;
    while (Cell(0, third) == "1") ++third;
    ticked.push_back(Cell(2, third));
    Click(0, third);
    EXPECT_EQ(Cell(0, third), "1");
    QTest::keyClick(window->Grid, Qt::Key_Escape);
  });
  for (const std::string& name : ticked) EXPECT_THAT(BridgeFile->Filter, HasSubstr("'" + name + "'"));
  EXPECT_THAT(BridgeFile->Filter, HasSubstr("(Partner in ("));
}

// The report of every page as a CSV file (F11) and the sequences' editor (Ctrl+F) from the window.
TEST_F(FilterReportTest, CsvReportAndBiddingSequencesFromTheMenu) {
  const std::string csv = home.Path("report.csv");
  // the name proposed is taken: kept on No, and the dialog comes again
  const std::string taken = home.Write("deals.csv", "the player's");
  files.answers = {{taken}, {csv}};
  SequenceList = {"1,0,1m-P-1M", "0,1,X"};
  Run([&] {
    EXPECT_EQ(window->BidSeqLabel->text().toStdString(), "Bidding Sequences ~ 2");
    EXPECT_THAT(BridgeFile->Filter, HasSubstr("(FC=1)"));
    // the sequences as they were marked at the showing: a tab change writes no marks
    BridgeFile->Connection.Exec("UPDATE Player SET FC = 5");
    ClickTab(window->Tab1, tfpOpen);
    ClickTab(window->Tab1, tfpSum);
    EXPECT_EQ(BridgeFile->Connection.Select("SELECT Count(*) AS N FROM Player WHERE FC <> 5").FieldAsInt("N"), 0);
    MarkBidSequences(*BridgeFile);
    Screenshot("filter_summary_sequences.png");
    window->Grid->setFocus();
    QTest::keyClick(window->Grid, Qt::Key_F11);
    EXPECT_THAT(files.proposed, ElementsAre(taken, taken));
    EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + taken));
    EXPECT_EQ(TempHome::Read(taken), "the player's");
    EXPECT_THAT(TempHome::Read(csv), ::testing::StartsWith("Filter Tab,Summary,Deals,"));
    EXPECT_THAT(TempHome::Read(csv), HasSubstr("\r\nPar Results,"));
    EXPECT_EQ(window->CurrentPage, tfpSum);
    QTimer::singleShot(50, [this] { auctions.done(TDialogFrame::mrOK); });
    QTest::keyClick(window->Grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(auctions.isVisible());
  });
}

// The Summary page at 100 % and zoomed: every title and tab readable, nothing cut.
TEST_F(FilterReportTest, ScreenshotsAtZoom0And30) {
  Options.Zooming = true;
  auto fits = [&] {
    QFont bold = window->Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int col = 0; col < 6; ++col)
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(Cell(col, 0))), window->Grid->ColWidths(col)) << col;
    for (QTabBar* tabs : {window->Tab1, window->Tab2})
      for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i))) << i;
  };
  Run([&] {
    Click(1, PassOutRow);
    Screenshot("filter_summary.png");
    fits();
    window->Grid->setFocus();
    for (int step = 0; step < 3; ++step) QTest::keyClick(window->Grid, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomFilter, 30);
    EXPECT_EQ(window->Grid->FormatOptions.OtherImage.width(), ScalePercent(13, 30));
    Screenshot("filter_summary_zoom30.png");
    fits();
  });
  EXPECT_EQ(window->AppliedZoom(), 0);
}

}  // namespace
