// The pass that prepares the statistics, run by its window over real collections with the real
// solver: the fixed player stored, tables and par, leads, team boards and the Player table; and the
// ways it stops.
#include <gmock/gmock.h>

#include <QLabel>
#include <filesystem>

#include "core/dd_library.h"
#include "core/options.h"
#include "core/progress.h"
#include "database/statistics/player_table.h"
#include "display/color_progress.h"
#include "file_contents.h"
#include "main_window_fixture.h"
#include "reports/player_table_form.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

const fs::path Corpus = VORTANIX_TESTDATA;

// A deal of a board: its cards, and a result that scores.
std::string PbnBoard(int board, const std::string& deal) {
  return "[Board \"" + std::to_string(board) + "\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n[Deal \"" + deal +
         "\"]\r\n[Declarer \"S\"]\r\n[Contract \"3NT\"]\r\n[Result \"9\"]\r\n\r\n";
}
const std::string Valid = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
const std::string Short = "N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";  // 51 cards

class PlayerTablePass : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!fs::exists(Corpus)) GTEST_SKIP() << CorpusMissing(Corpus);
    WriteSettings();
    StartWindow();
  }
  // The file as the open bridge file, without a Player table.
  void Open(const std::string& name, const std::string& bytes) {
    BridgeFile = std::make_unique<TBridgeINI>(home.Write("deals/" + name, bytes));
    ASSERT_TRUE(BridgeFile->IsOpen());
    ASSERT_FALSE(BridgeFile->TableExists("Player"));
  }
  void OpenCorpus(const std::string& relative) {
    const fs::path file = Corpus / relative;
    Open(file.filename().string(), FileContents(file.string()));
  }
  int RunPass(const std::string& fixedPlayer = "**South**") {
    FixedPlayerName = fixedPlayer;
    return PlayerTableForm->exec();
  }
  std::vector<std::string> Column(const std::string& table, const std::string& column) const {
    std::vector<std::string> values;
    for (TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM " + table + " ORDER BY " +
                                                               (table == "Player" ? "IDNo" : "ID"));
         !rows.Eof(); rows.Next())
      values.push_back(rows.Field(0));
    return values;
  }
  std::string Version() const { return BridgeFile->GetDataValue("0", "Version", "(none)"); }
  // The pass's window as it shows now, into the build folder.
  static void Shoot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/";
    ASSERT_TRUE(PlayerTableForm->grab().save(folder + name + "_" + QGuiApplication::platformName() + ".png"));
  }
};

TEST_F(PlayerTablePass, TwoTablesOfATeamMatch) {
  OpenCorpus("pbn/endplay/example1.pbn");
  // the window as the library solves the deals, its gauge counting them
  static std::string shownDuringRefresh;
  static decltype(DDLib.CalcAllTablesPBN) real;
  real = DDLib.CalcAllTablesPBN;
  DDLib.CalcAllTablesPBN = [](ddTableDealsPBN* deals, int mode, int* filter, ddTablesRes* res, allParResults* par) {
    shownDuringRefresh = PlayerTableForm->Label2->text().toStdString();
    Shoot("player_table_form");
    return real(deals, mode, filter, res, par);
  };
  EXPECT_EQ(RunPass(), TDialogFrame::mrOK);
  DDLib.CalcAllTablesPBN = real;
  EXPECT_EQ(shownDuringRefresh, "Calculating DD Results");
  EXPECT_EQ(PlayerTableForm->windowTitle().toStdString(), "Creating Player Table  -  **South**");
  EXPECT_EQ(PlayerTableForm->Label2->text().toStdString(), "Click column title to sort");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), "**South**");
  EXPECT_EQ(Options.FixedPlayer, "**South**");
  EXPECT_EQ(Version(), ProgramVersion);
  // each table's par, its twin and IMPs (NS -50 at the open room, NS 420 at the closed), its lead judged
  EXPECT_THAT(Column("Game", "OptimumScore"), Each(StartsWith("NS ")));
  EXPECT_THAT(Column("Game", "Inc"), ElementsAre("2", "1"));
  EXPECT_THAT(Column("Game", "ScoreIMP"), ElementsAre("-10", "10"));
  EXPECT_THAT(Column("Game", "Lead"), Each(::testing::AnyOf("1", "2")));
  EXPECT_THAT(Column("Player", "IDNo"), ElementsAre("1", "2"));
  EXPECT_TRUE(BridgeFile->DealRec.HasPlayerTable);
  EXPECT_EQ(PlayMode, 0);  // the cards react again
}

// A match whose file gives each board's IMPs: they stand, and no twin is looked for.
TEST_F(PlayerTablePass, AVugraphMatchRunsThrough) {
  OpenCorpus("lin/vugraph/44803.lin");
  const size_t deals = Column("Game", "ID").size();
  const std::vector<std::string> imps = Column("Game", "ScoreIMP");
  ASSERT_GT(deals, 1u);
  EXPECT_EQ(RunPass(), TDialogFrame::mrOK);
  EXPECT_EQ(Column("Player", "IDNo").size(), deals);
  EXPECT_THAT(Column("Game", "Lead"), Each(::testing::AnyOf("0", "1", "2")));
  EXPECT_EQ(Column("Game", "ScoreIMP"), imps);
  EXPECT_THAT(Column("Game", "Inc"), Each("?"));
}

// Invalid deals are left out of the table and named in one message, however many, by whichever
// pass meets them first, and not again by a later pass over the same file; Esc and a refresh that
// was stopped stop the pass: cancel, no Player table, the version as it was.
TEST_F(PlayerTablePass, WhatStopsThePass) {
  struct Case {
    const char* name;
    int invalidDeals;
    bool escDuringRefresh, refreshStopped;
    int result;
  };
  for (const Case& c : {Case{"two invalid deals", 2, false, false, TDialogFrame::mrOK},
                        Case{"three invalid deals", 3, false, false, TDialogFrame::mrOK},
                        Case{"Esc", 0, true, false, TDialogFrame::mrCancel},
                        Case{"refresh stopped", 0, false, true, TDialogFrame::mrCancel}}) {
    SCOPED_TRACE(c.name);
    ResetStopFlags();  // as every command that opens a file begins: the Esc of the case before is not its own
    std::string pbn;
    for (int board = 1; board <= 4; ++board) pbn += PbnBoard(board, board <= c.invalidDeals ? Short : Valid);
    Open(std::string(c.name) + ".pbn", pbn);
    BridgeFile->SetDataValue("0", "Version", "old");
    BridgeFile->Connection.Commit();
    auto refresh = PlayerTableForm->RefreshOptimumResults;
    PlayerTableForm->RefreshOptimumResults = [&](TColorProgress* gauge, TColor color) {
      const bool done = refresh(gauge, color);
      if (c.escDuringRefresh) QTest::keyClick(PlayerTableForm, Qt::Key_Escape);
      return done && !c.refreshStopped;
    };
    const auto leftOut = [&] {
      std::vector<std::string> named;
      for (const std::string& shown : messages.shown)
        if (shown.starts_with("Invalid game record") || shown.starts_with("These boards have no valid deal"))
          named.push_back(shown);
      messages.shown.clear();
      return named;
    };
    messages.shown.clear();
    EXPECT_EQ(RunPass(), c.result);
    std::string boards;
    for (int board = 1; board <= c.invalidDeals; ++board) boards += (board > 1 ? ", " : "") + std::to_string(board);
    std::vector<std::string> expected;
    if (c.invalidDeals > 0)
      expected.push_back("These boards have no valid deal; they are left out of the double-dummy tables and the "
                         "statistics of this file:\r\n" + boards + "\r\n\r\n" + BridgeFile->FileName);
    EXPECT_EQ(leftOut(), expected);
    if (c.invalidDeals > 0) {  // the fixed player chosen again, and the statistics window's own pass
      EXPECT_EQ(RunPass("**North**"), c.result);
      ProgressSink silent;
      BuildPlayerTable(*BridgeFile, silent);
      EXPECT_THAT(leftOut(), ElementsAre());
      ASSERT_EQ(RunPass(), c.result);
    }
    PlayerTableForm->RefreshOptimumResults = refresh;
    EXPECT_EQ(BridgeFile->TableExists("Player"), c.result == TDialogFrame::mrOK);
    EXPECT_EQ(Version(), c.result == TDialogFrame::mrOK ? ProgramVersion : "old");
    if (c.result == TDialogFrame::mrOK) {
      std::vector<std::string> rows;  // the deals after the invalid ones
      for (int board = c.invalidDeals + 1; board <= 4; ++board) rows.push_back(std::to_string(board));
      EXPECT_EQ(Column("Player", "IDNo"), rows);
    }
    if (!c.escDuringRefresh && !c.refreshStopped) {  // the leads were judged: none played, or not a deal
      EXPECT_EQ(Column("Game", "Lead")[0], c.invalidDeals > 0 ? "-1" : "0");
    }
  }
}

}  // namespace
