// The team score card as the user meets it: the match shown, its views, the keys and clicks that
// open a deal or another match, a failed import, the CSV after painting, and its look.
#include "reports/team_score_card.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/comma_text.h"
#include "core/options.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "database/team_cards/team_matches.h"
#include "database/team_results/team_import.h"
#include "display/bridge_grid.h"
#include "display/file_dialogs.h"
#include "display/font_map.h"
#include "display/import_messages.h"
#include "display/widget_pixels.h"
#include "listed_collection.h"
#include "local_https_server.h"
#include "mainwindow/scripted_file_dialog.h"
#include "message_recorder.h"
#include "reports/window_selector.h"
#include "team_results_match.h"
#include "temp_home.h"
#include "unwritable.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

class TeamScoreCard : public ::testing::Test {
 protected:
  void SetUp() override {
    FixedPlayerName = "Sam";
    const std::string copy = home.Path("team_match.pbn");
    fs::copy_file(fs::path(VORTANIX_TESTFIXTURES) / "team_match.pbn", copy);
    BridgeFile = std::make_unique<TBridgeINI>(copy);
    ASSERT_TRUE(BridgeFile->IsOpen());
    AddPlayerRows(*BridgeFile);
    ListTeamMatches(*BridgeFile);
    Shown("2");  // the closed room of board 1
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
  }
  void TearDown() override { BridgeFile.reset(); }
  // The deal the main window shows when the card opens.
  void Shown(const std::string& id) {
    BridgeFile->DealRec.ID = id;
    BridgeFile->LoadDeal(id, BridgeFile->DealRec, false);
  }
  // Shows the card modally and runs act once it is up; a card still open after it is closed.
  int Run(const std::function<void()>& act) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!card.isVisible()) return;
      user.stop();
      // The card's keys are its window's: it is the active window, as it is for the user.
      card.activateWindow();
      QApplication::setActiveWindow(&card);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&card));
      act();
      if (card.isVisible()) card.done(TDialogFrame::mrClose);
    });
    user.start(5);
    return card.exec();
  }
  QPoint CellCentre(int col, int row) const {
    const TCellRect r = card.TeamGrid->CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Press(int col, int row) { QTest::mousePress(card.TeamGrid->viewport(), Qt::LeftButton, {}, CellCentre(col, row)); }
  void Release(int col, int row) {
    QTest::mouseRelease(card.TeamGrid->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
  }
  std::string Cell(int col, int row) const { return card.TeamGrid->Cells(col, row); }
  std::string Text(QLabel* label) const { return label->text().toStdString(); }
  static bool WaitFor(const std::function<bool()>& condition) {
    for (int waited = 0; !condition(); waited += 10) {
      if (waited > 300000) return false;
      QTest::qWait(10);
    }
    return true;
  }
  void Trigger(const char* name) { card.findChild<QAction*>(name)->trigger(); }
  void Shot(const char* name) {
    ASSERT_TRUE(card.grab().save(QCoreApplication::applicationDirPath() + "/" + name));
  }

  TempHome home;
  MessageRecorder messages;
  ScriptedFiles files;
  TTeamScoreCard card;
};

TEST_F(TeamScoreCard, ShowsTheMatchOfTheDealAndItsParViewsAndOpensABoardsDeal) {
  const int result = Run([&] {
    EXPECT_EQ(NextForm, 3);
    EXPECT_EQ(Text(card.MatchTitle), "2024.05.01   -   Spring Cup");
    EXPECT_EQ(card.TeamGrid->RowCount(), 4);
    EXPECT_EQ(Cell(tcBoard, 0), "***");
    EXPECT_EQ(Cell(tcImps1, 1), "10");
    EXPECT_EQ(Cell(tcImps2, 2), "12");
    EXPECT_EQ(Cell(tcImps1, 3), "22");
    EXPECT_EQ(card.TeamGrid->Row(), 1) << "the row of the deal shown";
    EXPECT_EQ(Text(card.Team1), "Lions  22");
    EXPECT_EQ(card.ORNames->Cells(1, 1), "W:    Wendy");
    // the fixed player's name stands out: Sam, South of the open room
    auto cellColor = [](TBridgeGrid* grid, int col, int row) {
      TFormatOptions f;
      grid->OnGetCellFormat(grid, col, row, f);
      return f.CellColor;
    };
    EXPECT_EQ(cellColor(card.ORNames, 0, 1), 0xFFFFFFu);
    EXPECT_NE(cellColor(card.ORNames, 1, 1), 0xFFFFFFu);
    EXPECT_NE(cellColor(card.CRNames, 0, 1), 0xFFFFFFu) << "Sue sits South too, but is not Sam";
    EXPECT_EQ(card.windowTitle().toStdString(), "team_match.sql");
    // The heads stand over their columns: "Deal" over the boards, "IMPs Won" over both IMP columns.
    EXPECT_EQ(card.PanelLeft->width(), card.TeamGrid->ColWidths(tcBoard));
    EXPECT_EQ(card.PanelIMP->width() / 2, card.TeamGrid->ColWidths(tcImps1));
    EXPECT_EQ(card.TeamGrid->ColWidths(tcOpenID), 0);
    Shot("team_score_card.png");
    // the heads' bold shows: their strokes against the same head in regular Tahoma
    const QImage bold = card.ORPanel->grab().toImage();
    const QFont head = card.ORPanel->font();
    QFont regular = MappedFont("Tahoma", false);
    regular.setPixelSize(head.pixelSize());
    card.ORPanel->setFont(regular);
    const QImage plain = card.ORPanel->grab().toImage();
    card.ORPanel->setFont(head);
    EXPECT_GT(StrokeWidth(bold, bold.rect()), 1.2 * StrokeWidth(plain, plain.rect()));

    Trigger("ClosedRoomvsParResults1");
    EXPECT_EQ(Cell(tcOpenNSScore, 1), "400");
    EXPECT_EQ(Cell(tcImps1, 1), "10");
    EXPECT_THAT(Text(card.Team1), ::testing::StartsWith("Vs. Par  ["));
    EXPECT_EQ(card.ORNames->Cells(0, 1), "S:    Par");
    Shot("team_score_card_par.png");
    Trigger("ActualClosedRoomResults1");
    EXPECT_EQ(Cell(tcOpenNSScore, 1), "420");
    Options.Zooming = true;
    for (int i = 0; i < 4; ++i) QTest::keyClick(&card, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomTeam, 40);
    EXPECT_EQ(card.PanelLeft->width(), card.TeamGrid->ColWidths(tcBoard)) << "the heads follow the zoom";
    Shot("team_score_card_zoom40.png");

    // A press that does not end on a board's room forgets the cell pressed before it.
    Press(tcOpenNSScore, 2);
    Press(tcBoard, 0);
    Release(tcBoard, 0);
    EXPECT_TRUE(card.isVisible());
    Press(tcClosedEWScore, 1);
    Release(tcClosedEWScore, 1);
  });
  EXPECT_EQ(result, TDialogFrame::mrOK);
  EXPECT_EQ(BridgeFile->CurrentID, "2");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TeamScoreCard, APressOnABoardOfARealMatchOpensThatRoomsDeal) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / "lin/vugraph/44803.lin";
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  fs::copy_file(source, home.Path("44803.lin"));
  BridgeFile = std::make_unique<TBridgeINI>(home.Path("44803.lin"));
  ASSERT_TRUE(BridgeFile->IsOpen());
  AddPlayerRows(*BridgeFile);
  ListTeamMatches(*BridgeFile);
  Shown("1");
  std::string closed;  // the closed room's deal of the fifth board row
  const int result = Run([&] {
    ASSERT_GT(card.TeamGrid->RowCount(), 6);
    closed = Cell(tcClosedID, 5);
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(BridgeFile->GetGameField(closed, "Room", ""), "Closed");
    EXPECT_EQ(BridgeFile->GetGameField(closed, "Board", ""), Cell(tcBoard, 5));
    Press(tcClosedNSContract, 5);
    Release(tcClosedNSContract, 5);
  });
  EXPECT_EQ(result, TDialogFrame::mrOK);
  EXPECT_EQ(BridgeFile->CurrentID, closed);
}

TEST_F(TeamScoreCard, TheKeysMoveBetweenMatchesAndAnEmptyListSaysSo) {
  // A second, older match: F1 ("Next Match") goes to it and stays there; F2 comes back.
  BridgeFile->Connection.Exec("UPDATE Game SET Date = '2024.04.01' WHERE Board = '2'");
  ListTeamMatches(*BridgeFile);
  EXPECT_EQ(TeamMatchList.size(), 1u) << "a closed room without any Data row names no match";
  BridgeFile->SetDataValue("3", "TeamNS", "Lions");
  ListTeamMatches(*BridgeFile);
  ASSERT_EQ(TeamMatchList.size(), 2u);
  Run([&] {
    EXPECT_EQ(card.TeamGrid->RowCount(), 3);
    QTest::keyClick(card.TeamGrid, Qt::Key_F1);
    EXPECT_EQ(Text(card.MatchTitle), "2024.04.01   -   Spring Cup");
    QTest::keyClick(card.TeamGrid, Qt::Key_F1);
    EXPECT_EQ(Text(card.MatchTitle), "2024.04.01   -   Spring Cup");
    EXPECT_EQ(Cell(tcBoard, 0), "2");
    QTest::keyClick(card.TeamGrid, Qt::Key_F2);
    EXPECT_EQ(Text(card.MatchTitle), "2024.05.01   -   Spring Cup");
    EXPECT_EQ(card.SelectMatch->actions().size(), 2);
    EXPECT_TRUE(card.Help1->shortcut().isEmpty());
  });

  // The deal shown is no match: the card stays empty and asks for one.
  Shown("5");
  Run([&] {
    EXPECT_TRUE(WaitFor([&] { return Text(card.MatchTitle) == "Select a match from drop-down menu."; }));
    EXPECT_EQ(card.TeamGrid->RowCount(), 1);
    EXPECT_TRUE(card.File1->menuAction()->isEnabled());
  });
  TeamMatchList.clear();
  Run([&] {
    EXPECT_TRUE(WaitFor([&] { return Text(card.MatchTitle) == "No team matches found in this SQL file."; }));
    EXPECT_FALSE(card.File1->menuAction()->isEnabled());
    EXPECT_FALSE(card.SelectMatch->menuAction()->isVisible());
  });
  // Matches again: the menus come back, and Esc closes the card from the grid.
  ListTeamMatches(*BridgeFile);
  Shown("1");
  const int result = Run([&] {
    EXPECT_TRUE(card.File1->menuAction()->isEnabled());
    card.TeamGrid->setFocus();
    QTest::keyClick(card.TeamGrid, Qt::Key_Escape);
    EXPECT_FALSE(card.isVisible());
  });
  EXPECT_EQ(result, TDialogFrame::mrClose);
}

// A match of which only the user's table is stored: while no results host is set the card says so
// once and stays empty; the same match again fetches the other table's results page, the
// statistics are brought up to date, and the card shows both rooms.
TEST_F(TeamScoreCard, AFailedImportSaysSoOnceAndTheFetchedClosedRoomIsShown) {
  if (!fs::exists(TeamMatchRecords())) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  BridgeFile.reset();
  FixedPlayerName = "mlang";
  OpenTeamMatch(home.Path("skyclub.sql"));
  AddPlayerRows(*BridgeFile);
  ListTeamMatches(*BridgeFile);
  Shown("1");
  LocalHttpsServer server({{TeamMatchLink, {200, TeamResultsPage()}}});
  int statistics = 0;
  SetTeamResultsRead([&] {
    ++statistics;
    BridgeFile->Connection.Exec(
        "INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game WHERE ID NOT IN (SELECT IDNo FROM Player)");
    BridgeFile->Connection.Commit();
  });
  Run([&] {
    EXPECT_THAT(messages.shown,
                ElementsAre("No address is set for this service. Set it under [Options] TeamResultsHost in the settings "
                            "file " +
                            SettingsFileShown() +
                            "\n\nThe closed room results of this match could not be fetched."));
    EXPECT_EQ(card.TeamGrid->RowCount(), 1);
    EXPECT_THAT(server.Requests(), ::testing::IsEmpty());
    Options.TeamResultsHost = server.Host();
    QTest::keyClick(card.TeamGrid, Qt::Key_F2);  // the same match again
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(card.TeamGrid->RowCount(), 6);  // five boards and the totals
    EXPECT_EQ(Cell(tcBoard, 0), "4");
    EXPECT_EQ(Cell(tcClosedNSContract, 0), "5!D N +1");
    EXPECT_EQ(Cell(tcClosedNSScore, 0), "620");
    EXPECT_EQ(Cell(tcImps1, 0), "2");
    EXPECT_EQ(Cell(tcClosedEWContract, 1), "4!H E =");
    EXPECT_EQ(Cell(tcClosedEWScore, 1), "620");
    EXPECT_EQ(Cell(tcClosedNSContract, 2), "3!N S +1");
    EXPECT_EQ(card.CRNames->Cells(0, 0), "N:    gubben81") << "the other table's players, from its record";
    EXPECT_EQ(card.CRNames->Cells(1, 1), "W:    peter1959");
    EXPECT_EQ(Text(card.Team1), "Lions  15");
    EXPECT_EQ(Text(card.Team2), "Tigers  9");
    Shot("team_score_card_fetched.png");
  });
}

TEST_F(TeamScoreCard, TheCsvAfterPaintingHoldsTheEastWestContractOfAnOpenRoomByEast) {
  InitDir = home.Path();
  const std::string chosen = home.Path("card.csv");
  files.answers.push_back({chosen});
  Run([&] {
    card.grab();  // every cell painted first
    QTest::keyClick(card.TeamGrid, Qt::Key_F11);
  });
  ASSERT_THAT(files.proposed, ElementsAre(InitDir + "/2024.05.01  -  Spring Cup.csv"));
  std::ifstream in(chosen, std::ios::binary);
  std::string line;
  for (int n = 0; n < 4; ++n) std::getline(in, line);  // the header, the carry-over, boards 1 and 2
  const std::vector<std::string> fields = SplitCommaText(line.substr(0, line.size() - 1));
  ASSERT_EQ(fields.size(), 17u);
  EXPECT_EQ(fields[7], "2N E =");
  EXPECT_EQ(fields[8], "-100");
  EXPECT_EQ(fields[15], "-12");
}

}  // namespace

namespace {

// The other room fetched for a collection whose folder takes no writes: the reason once, no row
// of it stored, and the card open as before.
TEST_F(TeamScoreCard, ClosedRowsForAFileThatCannotBeWrittenSayWhyOnce) {
  if (!fs::exists(TeamMatchRecords())) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  BridgeFile.reset();
  FixedPlayerName = "mlang";
  fs::create_directories(home.Path("locked"));
  const std::string file = home.Path("locked/skyclub.sql");
  OpenTeamMatch(file);
  AddPlayerRows(*BridgeFile);
  BridgeFile->Connection.Commit();
  ListTeamMatches(*BridgeFile);
  Shown("1");
  LocalHttpsServer server({{TeamMatchLink, {200, TeamResultsPage()}}});
  Options.TeamResultsHost = server.Host();
  // the user the fetch runs as below reads the server's certificate
  fs::permissions(WebTestCaFile, fs::perms::others_read, fs::perm_options::add);
  const std::string before = FileContents(file);
  bool open = false;
  {
    TUnwritable locked(home.Path(), {home.Path("locked")});
    Run([&] {
      messages.shown.clear();
      QTest::keyClick(card.TeamGrid, Qt::Key_F2);
      open = card.isVisible();
    });
  }
  EXPECT_TRUE(open);
  EXPECT_THAT(messages.shown, ElementsAre("The command stopped, working on this file:\n" + file +
                                          "\n\nThe file cannot be written here: its folder is read-only, or the file "
                                          "cannot be opened.\n\n(attempt to write a readonly database)"));
  EXPECT_EQ(FileContents(file), before);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 5);
}

}  // namespace
