// The main window's commands of the score board and the total score table: on with a file, and
// the main window showing the deal the board leaves in CurrentID.
#include <gmock/gmock.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "main_window_fixture.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/score_board.h"
#include "reports/tot_score_table_form.h"
#include "scripted_file_dialog.h"

namespace fs = std::filesystem;
using ::testing::Contains;

namespace {

// Runs the main window's score board and total score commands against a fixture file opened
// through a scripted file dialog. SetUp starts the window and then creates the two forms in
// globals, which TearDown deletes and clears. OpenFixture must come before a test uses the
// commands, and a test sets inspect before triggering one that opens a modal window.
class ScoreBoardCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    ScoreBoard = NewScoreBoard(*window);
    TotScoreTableForm = new TTotScoreTableForm;
    // Each modal window passes through TakeFixedPlayer first, then through the test's own inspect,
    // which stays empty unless the test sets it.
    closer.inspect = [this](QWidget* modal) {
      TakeFixedPlayer(modal);
      if (inspect) inspect(modal);
    };
  }
  void TearDown() override {
    delete ScoreBoard;
    ScoreBoard = nullptr;
    delete TotScoreTableForm;
    TotScoreTableForm = nullptr;
    SetFileDialogMaker(nullptr);
  }
  // The fixture's first deal with a board's score table and the event's total score table.
  void OpenFixture() {
    std::ifstream in(std::string(VORTANIX_TESTFIXTURES) + "/fixture.pbn", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const std::string tables =
        "[ScoreTable \"PairId_NS\\2R;PairId_EW\\2R;Contract\\5L;Declarer\\1R;Result\\2R;Score_NS\\6R\"]\n"
        "1 2 3NT S 9 400\n"
        "[TotalScoreTable \"PairId\\2R;Names\\40L;TotalPercentage\\6R\"]\n"
        "1 \"Sam Nick\" 55.20\n"
        "2 \"Sue Nora\" 44.80\n";
    // Going in before the first "[Auction" puts both tables among the tags of the first deal.
    text.insert(text.find("[Auction"), tables);
    // The answer has to be queued before the action is triggered: with none left, ScriptedDialog
    // returns false, as if cancelled.
    files.answers.push_back({home.Write("files/fixture.pbn", text)});
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
    ASSERT_NE(BridgeFile, nullptr);
  }
  QAction* Command(const char* name) const { return window->findChild<QAction*>(name); }

  ScriptedFiles files;
  ModalCloser closer;
  std::function<void(QWidget*)> inspect;
};

TEST_F(ScoreBoardCommands, TheBoardOpensWithAFileAndTheMainWindowShowsTheDealItLeaves) {
  EXPECT_FALSE(Command("Scoreboard1")->isEnabled());
  OpenFixture();
  ASSERT_TRUE(Command("Scoreboard1")->isEnabled());
  EXPECT_EQ(Command("Scoreboard1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  int rows = 0;
  inspect = [&](QWidget* modal) {
    // The hook is called for other modal windows too, so only the board may be read and acted on.
    if (modal != ScoreBoard) return;
    rows = ScoreBoard->Grid->RowCount();
    BridgeFile->CurrentID = "3";  // as a click on its row leaves it
  };
  Command("Scoreboard1")->trigger();
  EXPECT_THAT(closer.closed, Contains("ScoreBoard"));
  EXPECT_EQ(rows, BridgeFile->SelCount + 1);
  EXPECT_EQ(BridgeFile->DealRec.ID, "3");
}

TEST_F(ScoreBoardCommands, ShowTotalScoresShowsAndHidesTheTable) {
  OpenFixture();
  // The deal with the tables is chosen by its ID, then shown by ProcessDeal.
  BridgeFile->DealRec.ID = "1";
  window->ProcessDeal(false);
  QAction* show = Command("ShowTotalScores");
  ASSERT_TRUE(show->isVisible());
  ASSERT_TRUE(show->isEnabled());
  show->trigger();
  EXPECT_TRUE(TotScoreTableForm->isVisible());
  EXPECT_EQ(show->text(), "Hide Total Score");
  // Cells takes column, then row: column 1 is Names, after PairId in column 0, and row 1 holds
  // pair 1.
  EXPECT_EQ(TotScoreTableForm->Grid->Cells(1, 1), "Sam Nick");
  show->trigger();
  EXPECT_FALSE(TotScoreTableForm->isVisible());
  EXPECT_EQ(show->text(), "Show Total Score");
}

}  // namespace
