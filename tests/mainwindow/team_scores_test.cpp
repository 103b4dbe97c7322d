// The main window's "Team Scores" command: on only for a file with team matches, Ctrl+T shows the
// team score card, and closing it brings back the deal that was shown.
#include <gmock/gmock.h>

#include <QAction>
#include <QLabel>
#include <filesystem>

#include "corpus_folder.h"
#include "main_window_fixture.h"
#include "scripted_file_dialog.h"

namespace fs = std::filesystem;

namespace {

class TeamScores : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    TeamScoreCard = new TTeamScoreCard;  // freed with the program's windows
    closer.inspect = [this](QWidget* modal) {
      TakeFixedPlayer(modal);
      if (modal == TeamScoreCard) cardTitle = TeamScoreCard->MatchTitle->text().toStdString();
    };
  }
  void Open(const char* fixture) { OpenCopy(fs::path(VORTANIX_TESTFIXTURES) / fixture); }
  void OpenCopy(const fs::path& source) {
    const std::string copy = home.Path("files/" + source.filename().string());
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(source, copy);
    files.answers.push_back({copy});
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
    ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  }
  QAction* Command() const { return window->findChild<QAction*>("TeamScores1"); }

  ScriptedFiles files;
  ModalCloser closer;
  std::string cardTitle;  // of the card as it was shown
};

TEST_F(TeamScores, OnOnlyWithTeamMatchesAndCtrlTShowsTheCardAndComesBack) {
  Open("fixture.pbn");
  EXPECT_FALSE(Command()->isEnabled()) << "a club evening holds no team match";
  Open("team_match.pbn");
  ASSERT_TRUE(Command()->isEnabled());
  EXPECT_EQ(Command()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  window->findChild<QAction*>("NextHand1")->trigger();
  const std::string shown = BridgeFile->DealRec.ID;
  ASSERT_EQ(shown, "3");
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  closer.result = TDialogFrame::mrClose;
  QTest::keySequence(window.get(), Command()->shortcut());
  EXPECT_EQ(cardTitle, "2024.05.01   -   Spring Cup");
  EXPECT_EQ(BridgeFile->DealRec.ID, shown);
  EXPECT_EQ(BridgeFile->DealList.Field("ID"), shown);
}

// A file of the compact style names no rooms and gives its teams by the standard's tags: its match
// is a team match all the same.
TEST_F(TeamScores, CtrlTShowsTheCardOfACompactFile) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example3_excerpt.pbn";
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
  OpenCopy(source);
  ASSERT_TRUE(Command()->isEnabled());
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  closer.result = TDialogFrame::mrClose;
  QTest::keySequence(window.get(), Command()->shortcut());
  EXPECT_EQ(cardTitle, "2012.08.??   -   World Championship");
}

}  // namespace
