// The fixed-player dialog on a small collection: the players' hands over all seats, the choice it
// takes by itself or waits for, the seat forms it stores, the renaming of a player and its clicks.
#include "reports/fixed_player.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/radio_group.h"
#include "message_recorder.h"
#include "reports/player_table_form.h"
#include "temp_home.h"

using ::testing::ElementsAre;

namespace {

struct TSeats {
  const char *North, *East, *South, *West;
};

class FixedPlayer : public ::testing::Test {
 protected:
  void SetUp() override { PlayerTableForm = new TPlayerTableForm; }
  void TearDown() override {
    BridgeFile.reset();
    delete PlayerTableForm;
    PlayerTableForm = nullptr;
  }

  // A collection of one board per table of players (N, E, S, W), opened as the bridge file.
  void OpenCollection(const std::vector<TSeats>& tables) {
    std::string pbn;
    int board = 0;
    for (const TSeats& t : tables) {
      pbn += "[Board \"" + std::to_string(++board) + "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n";
      for (const auto& [tag, name] : {std::pair{"North", t.North}, {"East", t.East}, {"South", t.South}, {"West", t.West}})
        if (name) pbn += std::string("[") + tag + " \"" + name + "\"]\n";
      pbn += "[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43\"]\n"
             "[Contract \"3NT\"]\n[Declarer \"S\"]\n[Result \"9\"]\n\n";
    }
    BridgeFile = std::make_unique<TBridgeINI>(home.Write("deals/club.pbn", pbn));
    ASSERT_TRUE(BridgeFile->IsOpen());
  }
  // The four tables of the club: Ann and Cy 4 hands each, Bob and Di 3, Eve and Fay 1.
  void OpenClub() {
    OpenCollection({{"Ann", "Cy", "Bob", "Di"}, {"Ann", "Di", "Bob", "Cy"}, {"Bob", "Cy", "Ann", "Di"},
                    {"Ann", "Cy", "Eve", "Fay"}});
  }

  // Shows the dialog modally. act runs once the names are read; when the dialog stays open after
  // it, it is cancelled. Without act the dialog is to go on by itself; it is cancelled only after a
  // limit that no sound run comes near. The player-table window is closed as soon as it shows, as
  // if its pass had run.
  int Run(TGetFixedPlayer& dialog, const std::function<void()>& act = {}) {
    // two timers: the player-table window shows while act runs, and a timer never fires inside itself
    QTimer player, user;
    QObject::connect(&player, &QTimer::timeout, [&] {
      if (!PlayerTableForm->isVisible()) return;
      playerTableShown = true;
      PlayerTableForm->done(TDialogFrame::mrOK);
    });
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!dialog.isVisible() || !dialog.SelectPlayerBtn->isEnabled()) return;
      user.stop();
      act();
      if (dialog.isVisible()) dialog.done(TDialogFrame::mrCancel);
    });
    player.start(5);
    if (act) user.start(5);
    else QTimer::singleShot(300000, &dialog, [&] { dialog.done(TDialogFrame::mrCancel); });
    return dialog.exec();
  }
  static std::vector<std::string> Rows(const TBridgeGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid.RowCount(); ++row) rows.push_back(grid.Cells(0, row) + " " + grid.Cells(1, row));
    return rows;
  }
  static QPoint CellCentre(TBridgeGrid& grid, int col, int row) {
    const TCellRect r = grid.CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  std::vector<std::string> GameColumn(const char* column) const {
    std::vector<std::string> names;
    for (TRowSet rows = BridgeFile->Connection.Select(std::string("SELECT ") + column + " FROM Game ORDER BY ID");
         !rows.Eof(); rows.Next())
      names.push_back(rows.Field(0));
    return names;
  }

  TempHome home;
  MessageRecorder messages;
  bool playerTableShown = false;
};

// The user's own name is in the file and another one is fixed: the dialog takes him by itself,
// however the option spells him, and goes on to the player-table window.
TEST_F(FixedPlayer, HandsOverAllSeatsMostFirstAndTheUsersOwnNameTakenAtOnce) {
  OpenClub();
  Options.FixedPlayer = "bob";
  FixedPlayerName = "Ann";
  TGetFixedPlayer dialog;
  EXPECT_EQ(Run(dialog), TDialogFrame::mrOK);
  EXPECT_THAT(Rows(*dialog.NameGrid), ElementsAre("Name Hands Played", "Ann 4", "Cy 4", "Bob 3", "Di 3", "Eve 1", "Fay 1"));
  EXPECT_EQ(dialog.NameGrid->Row(), 3);
  EXPECT_EQ(FixedPlayerName, "Bob");
  EXPECT_EQ(Options.BottomSeat, TGetFixedPlayer::BottomPlayerItem);
  EXPECT_TRUE(playerTableShown);
  EXPECT_TRUE(messages.shown.empty());
}

// A score table's line names a pair without a count of its own: each line counts two hands.
TEST_F(FixedPlayer, EachScoreTableLineCountsTwoHands) {
  OpenClub();
  BridgeFile->SetDataValue("1", "ScoreTable",
                           "PairId_NS;PairId_EW;Names_NS;Names_EW\r\n"
                           "1 2 \"Ann Lee\" \"Bob Ray\"\r\n1 3 \"Ann Lee\" \"Cy Dee\"\r\n");
  BridgeFile->Connection.Commit();
  TGetFixedPlayer dialog;
  Run(dialog, [&] {
    EXPECT_THAT(Rows(*dialog.NameGrid), ElementsAre("Name Hands Played", "Ann Lee 4", "Bob Ray 2", "Cy Dee 2"));
  });
}

// The fixed player already is the user's own name: his row is chosen and the dialog waits. What
// each choice then stores; a seat is stored by its English name in every interface language.
TEST_F(FixedPlayer, WaitsWhenTheNameIsChosenAlreadyAndStoresEachChoice) {
  OpenClub();
  SetTranslations({{"snorth", "Nord"}, {"seast", "Ost"}, {"ssouth", "Süd"}, {"swest", "West"}});
  ApplyLanguageWords();
  struct TCase {
    int item;
    int clickedRow;  // 0: none
    std::string fixedName;
  } cases[] = {
      {TGetFixedPlayer::BottomPlayerItem, 0, "Bob"},
      {TGetFixedPlayer::BottomPlayerItem, 5, "Eve"},
      {South, 0, "**South**"},
      {West, 0, "**West**"},
      {TGetFixedPlayer::DeclarerItem, 0, DeclarerFixedName},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.fixedName);
    Options.FixedPlayer = "bob";
    FixedPlayerName = "BOB";
    playerTableShown = false;
    TGetFixedPlayer dialog;
    bool waited = false;
    const int result = Run(dialog, [&] {
      waited = true;
      EXPECT_EQ(dialog.NameGrid->Row(), 3);
      EXPECT_EQ(dialog.BSeat->ItemIndex(), TGetFixedPlayer::BottomPlayerItem);
      EXPECT_EQ(dialog.BSeat->Item(South)->text().toStdString(), "Süd");
      EXPECT_EQ(dialog.BSeat->Item(TGetFixedPlayer::DeclarerItem)->text().toStdString(), "Declarer");
      if (c.clickedRow) QTest::mouseClick(dialog.NameGrid->viewport(), Qt::LeftButton, {},
                                          CellCentre(*dialog.NameGrid, 1, c.clickedRow));
      dialog.BSeat->Item(c.item)->click();
      dialog.NameGrid->setFocus();  // Enter takes the choice wherever the focus is
      QTest::keyClick(dialog.NameGrid, Qt::Key_Return);
    });
    EXPECT_TRUE(waited);
    EXPECT_EQ(result, TDialogFrame::mrOK);
    EXPECT_EQ(FixedPlayerName, c.fixedName);
    EXPECT_EQ(Options.BottomSeat, c.item);
    EXPECT_TRUE(playerTableShown);
  }
}

// Without any player name only the seats can be chosen: the stored seat, else South.
TEST_F(FixedPlayer, AFileWithoutNamesOffersTheSeatsOnly) {
  OpenCollection({{nullptr, nullptr, nullptr, nullptr}, {"?", "?", "?", "?"}});
  for (const auto& [bottomSeat, proposed] : {std::pair{int(West), int(West)}, {TGetFixedPlayer::DeclarerItem, int(South)}}) {
    Options.BottomSeat = bottomSeat;
    TGetFixedPlayer dialog;
    Run(dialog, [&] {
      EXPECT_EQ(dialog.BSeat->Count(), 4);
      EXPECT_EQ(dialog.BSeat->ItemIndex(), proposed);
      EXPECT_FALSE(dialog.NameGrid->isEnabled());
      EXPECT_EQ(dialog.NameGrid->RowCount(), 1);
    });
  }
  EXPECT_FALSE(playerTableShown);
}

// A left click on a name is the name to change, a right click the new one; the hands column gives
// none, and a click on the title row only sorts.
TEST_F(FixedPlayer, ClicksOnTheGridFillTheRenameFields) {
  OpenClub();
  TGetFixedPlayer dialog;
  Run(dialog, [&] {
    TBridgeGrid& grid = *dialog.NameGrid;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CellCentre(grid, 0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 0));
    EXPECT_THAT(Rows(grid), ElementsAre("Name Hands Played", "Fay 1", "Eve 1", "Di 3", "Cy 4", "Bob 3", "Ann 4"));
    struct TClick {
      Qt::MouseButton button;
      int col, row;
      const char *current, *renamed;
    } clicks[] = {
        {Qt::LeftButton, 1, 2, "", ""},
        {Qt::LeftButton, 0, 2, "Eve", ""},
        {Qt::RightButton, 0, 4, "Eve", "Cy"},
        {Qt::LeftButton, 0, 3, "Di", "Cy"},
    };
    for (const TClick& c : clicks) {
      QTest::mouseClick(grid.viewport(), c.button, {}, CellCentre(grid, c.col, c.row));
      EXPECT_EQ(dialog.CurrentName->text().toStdString(), c.current) << c.col << "," << c.row;
      EXPECT_EQ(dialog.NewName->text().toStdString(), c.renamed) << c.col << "," << c.row;
    }
  });
}

// Renaming changes every seat of the name, in any case, and only that; what the user types never
// reaches the statement as SQL.
TEST_F(FixedPlayer, RenamesAPlayerAtEverySeatAndNothingElse) {
  OpenClub();
  TGetFixedPlayer dialog;
  Run(dialog, [&] {
    struct TCase {
      const char *current, *renamed;
      std::string message;
    } cases[] = {
        {"", "Zed", "Please insert both Current and New Names"},
        {"Di", "", "Please insert both Current and New Names"},
        {"Zed", "Max", "0 name records now = 'Max'"},
        {"x' OR '1'='1", "Max", "0 name records now = 'Max'"},
        {"di", "O'Hara", "3 name records now = 'O''Hara'"},
    };
    for (const TCase& c : cases) {
      messages.shown.clear();
      dialog.CurrentName->setText(c.current);
      dialog.NewName->setText(c.renamed);
      dialog.ChangeNameBtn->click();
      EXPECT_THAT(messages.shown, ElementsAre(c.message)) << c.current;
    }
  });
  EXPECT_THAT(GameColumn("North"), ElementsAre("Ann", "Ann", "Bob", "Ann"));
  EXPECT_THAT(GameColumn("East"), ElementsAre("Cy", "O'Hara", "Cy", "Cy"));
  EXPECT_THAT(GameColumn("West"), ElementsAre("O'Hara", "Cy", "O'Hara", "Fay"));
  EXPECT_THAT(Rows(*dialog.NameGrid),
              ElementsAre("Name Hands Played", "Ann 4", "Cy 4", "Bob 3", "O'Hara 3", "Eve 1", "Fay 1"));
  // kept when the dialog is cancelled and the file closed
  const std::string file = BridgeFile->FileName;
  BridgeFile = std::make_unique<TBridgeINI>(file);
  EXPECT_THAT(GameColumn("West"), ElementsAre("O'Hara", "Cy", "O'Hara", "Fay"));
}

// Pictures of the dialog at its own size and zoomed, to be looked at.
TEST_F(FixedPlayer, ScreenshotsAtZoom0And40) {
  OpenClub();
  Options.Zooming = true;
  Options.ZoomBP = 0;
  TGetFixedPlayer dialog;
  auto settled = [] {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  };
  Run(dialog, [&] {
    settled();
    ASSERT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() + "/fixed_player.png"));
    // four steps up, as far as the work area has room for
    for (int i = 0; i < 4; ++i) QTest::keyClick(&dialog, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(dialog.AppliedZoom(), 0);
    EXPECT_LE(dialog.AppliedZoom(), 40);
    EXPECT_EQ(Options.ZoomBP, dialog.AppliedZoom());
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    settled();
    ASSERT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() + "/fixed_player_zoom40.png"));
  });
}

}  // namespace
