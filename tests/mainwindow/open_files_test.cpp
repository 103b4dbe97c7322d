// Opening, merging and dropping bridge files, browsing their deals and the jump dialog.
#include <gmock/gmock.h>

#include <QAction>
#include <QKeyEvent>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include "display/bc_button.h"
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "acquisition/bbo_form.h"
#include "acquisition/cust_dealer.h"
#include "acquisition/dealer_board_data.h"
#include "core/dd_library.h"
#include "core/file_names.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "core/program_values.h"
#include "display/color_progress.h"
#include "display/radio_group.h"
#include "file_contents.h"
#include "local_https_server.h"
#include "main_window_fixture.h"
#include "qt_file_dialog.h"
#include "display/file_dialogs.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/dialogs/jump_dialog.h"
#include "mainwindow/dialogs/new_filename.h"
#include "reports/window_selector.h"
#include "scripted_file_dialog.h"
#include "strict_quotes.h"
#include "mounted_disk.h"
#include "unwritable.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class OpenFiles : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    closer.inspect = [this](QWidget* modal) {
      TakeFixedPlayer(modal);
      if (inspect) inspect(modal);
    };
    fixture = Copy(fs::path(VORTANIX_TESTFIXTURES) / "fixture.pbn");
  }
  std::string Copy(const fs::path& from, const std::string& name = "") const {
    std::string to = home.Path("files/" + (name.empty() ? from.filename().string() : name));
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
  }
  void Open(const std::vector<std::string>& names) {
    files.answers.push_back(names);
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
  }
  // Presses the command's keys (its first, or another of them) on the window as the user would.
  void Press(const char* command, int keys = 0) {
    QAction* action = window->findChild<QAction*>(command);
    ASSERT_TRUE(action->isEnabled()) << command;
    window->activateWindow();  // a real display without a window manager gives no focus by itself
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), action->shortcuts().at(keys));
  }
  std::string ID() const { return BridgeFile ? BridgeFile->DealRec.ID : "(no file)"; }
  bool On(const char* command) const { return window->findChild<QAction*>(command)->isEnabled(); }
  // The record's ID is the browsing list's row, or a table of its deal.
  void ExpectRecordOnList() const {
    ASSERT_FALSE(BridgeFile->DealList.Eof());
    TRowSet row = BridgeFile->Connection.Select("SELECT Deal FROM Game WHERE ID = ?", {std::stoll(ID())});
    ASSERT_FALSE(row.Eof()) << ID();
    EXPECT_EQ(row.Field(0), BridgeFile->DealList.Field("Deal")) << ID();
  }
  std::string Player(const std::string& id, const std::string& column) const {
    TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM Player WHERE IDNo = ?", {std::stoll(id)});
    return rows.Eof() ? "(none)" : rows.Field(0);
  }

  ScriptedFiles files;
  ModalCloser closer;
  std::function<void(QWidget*)> inspect;
  std::string fixture;
};

// Return on the fixed-player dialog selects, on its press, whichever button has the focus; the
// release of a Return pressed before the dialog showed does nothing.
TEST_F(OpenFiles, ReturnOnTheFixedPlayerDialogSelectsWhereverTheFocusIs) {
  bool stillOpenAfterRelease = false;
  closer.inspect = [&](QWidget* modal) {
    auto* fixed = qobject_cast<TGetFixedPlayer*>(modal);
    if (!fixed) return;
    fixed->SetupNameGrid();  // as its timer does once it has shown
    fixed->SelectPlayerBtn->setEnabled(true);
    fixed->CancelBtn1->setFocus();
    QTest::keyRelease(fixed->CancelBtn1, Qt::Key_Return);
    stillOpenAfterRelease = fixed->isVisible();
    QTest::keyClick(fixed->CancelBtn1, Qt::Key_Return);
  };
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_TRUE(stillOpenAfterRelease);
  EXPECT_EQ(FixedPlayerName, "Sam");
  EXPECT_EQ(Player("1", "Bottom"), "Sam");
}

// Esc during the statistics pass says why the file does not show and offers the pass again: yes
// makes them and shows the first deal, no leaves the file without a deal shown.
TEST_F(OpenFiles, AStoppedStatisticsPassSaysSoAndOffersItAgain) {
  const std::string asked =
      "The statistics of this file were stopped before they were made; its deals show once they are made.\r\n\r\n"
      "Make the statistics again now?";
  for (bool again : {true, false}) {
    SCOPED_TRACE(again ? "again" : "not again");
    int passes = 0;
    auto refresh = PlayerTableForm->RefreshOptimumResults;
    PlayerTableForm->RefreshOptimumResults = [&](TColorProgress* gauge, TColor color) {
      const bool done = refresh(gauge, color);
      if (++passes == 1) QTest::keyClick(PlayerTableForm, Qt::Key_Escape);
      return done;
    };
    closer.closed.clear();
    messages.asked.clear();
    messages.answers = {again};
    Open({fixture});
    PlayerTableForm->RefreshOptimumResults = refresh;
    EXPECT_THAT(messages.asked, ElementsAre(asked));
    EXPECT_EQ(passes, again ? 2 : 1);
    if (!again) {
      // no file was open before it, so none stays open without its deals
      EXPECT_EQ(BridgeFile, nullptr);
      EXPECT_FALSE(On("NextHand1"));
      std::filesystem::remove(DatabaseNameOf(fixture));
      continue;
    }
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_TRUE(BridgeFile->TableExists("Player"));
    EXPECT_TRUE(BridgeFile->DealRec.HasPlayerTable) << "the deals are shown";
    window->grab().save(QCoreApplication::applicationDirPath() + "/stopped_statistics.png");
    BridgeFile.reset();
    std::filesystem::remove(DatabaseNameOf(fixture));
  }
}

TEST_F(OpenFiles, FixtureOpensWithSamFixedAndBrowsesDealsAndTables) {
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_THAT(closer.closed, ElementsAre("GetFixedPlayer"));
  EXPECT_EQ(FixedPlayerName, "Sam");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), "Sam");
  EXPECT_EQ(Player("1", "Bottom"), "Sam");
  EXPECT_EQ(Player("1", "FP"), "3");
  EXPECT_EQ(Player("2", "FP"), "0");  // Sam did not play at the second table
  EXPECT_EQ(Player("3", "Partner"), "Nick");
  EXPECT_EQ(InitDir, home.Path("files"));
  EXPECT_EQ(Options.RecentFiles[0], home.Path("files/fixture.sql"));
  EXPECT_EQ(Options.RecentFiles[1], fixture);
  EXPECT_TRUE(window->findChild<QMenu*>("Openrecentbridgefile1")->isEnabled());

  EXPECT_EQ(ID(), "1");
  EXPECT_TRUE(On("NextHand1"));
  EXPECT_FALSE(On("PriorHand1"));
  Press("NextHand1");  // the second table of board 1 is passed
  EXPECT_EQ(ID(), "3");
  EXPECT_EQ(BridgeFile->DealList.RecNo(), 2);
  EXPECT_FALSE(On("NextHand1"));
  EXPECT_FALSE(On("NextTable"));  // board 2 was played at one table
  // Back to board 1 at the row first reached, shown at the viewer's own table.
  Press("PriorHand1");
  EXPECT_EQ(ID(), "1");
  EXPECT_EQ(BridgeFile->DealList.RecNo(), 1);
  EXPECT_TRUE(On("PriorHand1"));
  // what the user sees after F3 and F2, on whichever display the test runs
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  QTest::qWait(300);
  ASSERT_TRUE(window->grab().save(QCoreApplication::applicationDirPath() + "/browse_f3_f2_" +
                                  QGuiApplication::platformName() + ".png"));
  std::vector<std::string> tables;
  for (int i = 0; i < 3; ++i) {
    Press("NextTable");
    tables.push_back(ID());
    ExpectRecordOnList();
  }
  EXPECT_THAT(tables, ElementsAre("2", "1", "2"));
  Press("PriorHand1");  // the first row's deal is the same: the walk stops at the first row
  EXPECT_EQ(BridgeFile->DealList.RecNo(), 0);
  EXPECT_FALSE(On("PriorHand1"));
  // With Ctrl the deal moves go to the ends of the list.
  window->NextDealClick("NextHand1", true);
  EXPECT_EQ(ID(), "3");
  window->NextDealClick("PriorHand1", true);
  EXPECT_EQ(BridgeFile->DealList.RecNo(), 0);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// Until the other helper's window code arrives, "Copy Event to clipboard" may be missing.
TEST_F(OpenFiles, APbnConvertedBeforeAsksBeforeReplacingItsDatabase) {
  Open({fixture});
  const std::string sql = home.Path("files/fixture.sql");
  BridgeFile->SetDataValue("7", "Note1", "kept");  // a change the database has and the PBN file has not
  BridgeFile->Connection.Commit();
  messages.answers = {false};  // No: the database made before is opened
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + sql));
  EXPECT_EQ(BridgeFile->GetDataValue("7", "Note1", ""), "kept");
  EXPECT_EQ(closer.closed.size(), 1u);  // its Player table is there: no fixed-player dialog
  EXPECT_EQ(ID(), "1");

  messages.answers = {true};  // Yes: converted anew
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->GetDataValue("7", "Note1", ""), "");
  EXPECT_EQ(closer.closed.size(), 2u);
}

// A PBN file beside its database on a disk that takes no writes (a locked card, a CD, a share
// mounted read-only) is read no more than beside a read-only database: the refusal at once, without
// a question, and the database opens as it stands.
TEST_F(OpenFiles, APbnBesideItsDatabaseOnAReadOnlyDiskOpensTheDatabaseAsItStands) {
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  BridgeFile->Connection.Commit();
  TMountedDisk card(home.Path("card"), 1 << 20);
  if (!card.Mounted()) GTEST_SKIP() << card.Why();
  const std::string pbn = home.Path("card/club.pbn"), sql = home.Path("card/club.sql");
  fs::copy_file(fixture, pbn);
  fs::copy_file(BridgeFile->FileName, sql);
  card.MakeReadOnly();
  const std::string before = FileContents(sql);
  messages.shown.clear();
  messages.asked.clear();
  Open({pbn});
  EXPECT_THAT(messages.asked, ElementsAre());
  EXPECT_THAT(messages.shown, ElementsAre("This file is read-only, so it is not replaced: " + sql));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, sql);
  EXPECT_EQ(ID(), "1");
  EXPECT_TRUE(On("NextHand1"));
  EXPECT_EQ(FileContents(sql), before);
}

TEST_F(OpenFiles, FailedOpeningsSayWhyLeaveFilesAsTheyWereAndTheWindowRunsOn) {
  const std::string damaged = home.Write("files/damaged.sql", std::string("SQLite format 3\0", 16) + std::string(2000, 'x'));
  const std::string text = home.Write("files/notes.sql", "This is a shopping list, not a bridge file.\n");
  const std::string folder = home.Path("files/folder.pbn");
  fs::create_directories(folder);
  const std::string gone = home.Path("files/gone.sql");
  // A PBN file whose database would go into a folder that takes no writes.
  const fs::path locked = home.Path("locked");
  fs::create_directories(locked);
  const std::string unwritable = (locked / "club.pbn").string();
  fs::copy_file(fixture, unwritable);
  struct Case {
    const char* What;
    std::function<void()> Act;
    std::string File;
    const char* Message;
    bool Closed = true;  // the open file was closed first; else nothing was opened and it stays
  };
  const Case cases[] = {
      {"damaged database", [&] { Open({damaged}); }, damaged, "This file could not be opened as a deal database: "},
      {"text file named .sql", [&] { Open({text}); }, text, "This file is not a deal database: "},
      {"a folder that takes no writes",
       [&] {
         TUnwritable noWrites(home.Path(), {locked});
         Open({unwritable});
       },
       unwritable, "You may not write in its folder.\n\nCopy the file into a folder you may write to"},
      {"dropped folder", [&] { window->FormDropFiles({folder}); }, "", "Only .sql, .pbn, and .lin files can be dropped", false},
      {"folder opened", [&] { Open({folder}); }, "", "This is a folder, not a bridge file:\r\n\r\n"},
      {"missing file", [&] { Open({gone}); }, "", "File no longer exists!"},
      {"missing recent file",
       [&] {
         Options.RecentFiles[3] = gone;
         window->findChild<QAction*>("F3")->trigger();
       },
       "", "File no longer exists!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Open({fixture});
    ASSERT_TRUE(On("NextHand1"));
    const std::string before = c.File.empty() ? "" : FileContents(c.File);
    messages.shown.clear();
    c.Act();
    EXPECT_THAT(messages.shown, ElementsAre(HasSubstr(c.Message))) << "one box, with its reason";
    if (!c.File.empty()) {
      EXPECT_EQ(FileContents(c.File), before);
    }
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(On("NextHand1"), !c.Closed);
    EXPECT_FALSE(On("PriorHand1"));
    EXPECT_EQ(On("Jumptodeal"), !c.Closed);
    EXPECT_EQ(BridgeFile != nullptr, !c.Closed);
    EXPECT_TRUE(window->isVisible());
  }
  Open({fixture});  // and the next opening works
  EXPECT_EQ(ID(), "1");
}

// Bytes of no text format in lines, named as a bridge file: nothing of them is shown or kept.
TEST_F(OpenFiles, AFileOfNoDealSaysSoOnceAndLeavesNothing) {
  std::mt19937 random(7);
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += i % 50 == 49 ? '\n' : char(random() % 256);
  const std::string noise = home.Write("files/noise.pbn", bytes);
  Open({noise});
  EXPECT_THAT(messages.shown, ElementsAre("No hand records in this file!\n\n" + noise));
  EXPECT_TRUE(closer.closed.empty()) << closer.closed.front();  // no fixed-player dialog
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_FALSE(On("NextHand1"));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(home.Path("files"))) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_THAT(files, ElementsAre("fixture.pbn", "noise.pbn"));  // no database, no Error.txt
}

// Sam played the second table of boards 1 and 2: the file opens at his table, and the deal moves
// go from his table to his table.
TEST_F(OpenFiles, TheFixedPlayersTablesFirstOnOpeningAndOnEachDealMove) {
  const std::string deals[] = {"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43",
                               "N:65432.8765.876.8 AKQJ.AKQ.AKQ.AKQ .432.5432.765432 T987.JT9.JT9.JT9",
                               "E:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43",
                               "W:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43"};
  auto table = [&](int board, int deal, const char* south) {
    return "[Board \"" + std::to_string(board) + "\"]\n[West \"W\"]\n[North \"N\"]\n[East \"E\"]\n[South \"" +
           south + "\"]\n[Deal \"" + deals[deal] + "\"]\n[Contract \"3NT\"]\n[Declarer \"S\"]\n[Result \"9\"]\n\n";
  };
  const std::string pbn = home.Write("files/second.pbn", table(1, 0, "Sue") + table(1, 0, "Sam") + table(2, 1, "Ann") +
                                                             table(2, 1, "Sam") + table(3, 2, "Sam") +
                                                             table(4, 3, "Sue"));  // the last deal's South is no guide
  Open({pbn});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(ID(), "2");
  EXPECT_EQ(window->TableHands->ViewSeat, South);
  Press("NextHand1");
  EXPECT_EQ(ID(), "4");
  Press("NextHand1");
  EXPECT_EQ(ID(), "5");
  Press("PriorHand1");
  EXPECT_EQ(ID(), "4");
  Press("PriorHand1");
  EXPECT_EQ(ID(), "2");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// A collection converted before opens, shows and browses its deals and is closed unchanged, its
// dates not known ("?", as the reader stores them) included.
TEST_F(OpenFiles, OpeningAConvertedFileWritesNothing) {
  std::string undated;
  std::istringstream lines(FileContents(fixture));
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("[Date ")) undated += line + "\n";
  Open({home.Write("files/undated.pbn", undated)});  // converted, and the fixed player's statistics built
  ASSERT_NE(BridgeFile, nullptr);
  const std::string sql = BridgeFile->FileName;
  BridgeFile.reset();
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(5);
  fs::last_write_time(sql, past);
  const std::string bytes = FileContents(sql);
  Open({sql});
  ASSERT_NE(BridgeFile, nullptr);
  Press("NextHand1");
  Press("PriorHand1");
  Press("NextTable");
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }, 10000));
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT Date FROM Game WHERE ID = 1").Field(0), "?");
  BridgeFile.reset();
  EXPECT_EQ(FileContents(sql), bytes);
  EXPECT_EQ(fs::last_write_time(sql), past);
}

TEST_F(OpenFiles, DroppedFilesOpenOneAndRefuseOthersByName) {
  const std::string txt = home.Write("files/readme.txt", "hello");
  window->FormDropFiles({fixture, txt});
  EXPECT_THAT(messages.shown,
              ElementsAre("Only .sql, .pbn, and .lin files can be dropped: \r\n\r\nreadme.txt will be ignored"));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, home.Path("files/fixture.sql"));
  EXPECT_EQ(ID(), "1");
  // the refusal is the message service's text, so a language changes it
  messages.shown.clear();
  SetTranslations({{"sb_dropignored", "%s: nicht geöffnet"}});
  window->FormDropFiles({txt});
  EXPECT_THAT(messages.shown, ElementsAre("readme.txt: nicht geöffnet"));
}

class MergeFiles : public OpenFiles {
 protected:
  // Two databases of the fixture's deals, each with a Player table and a score table.
  void SetUp() override {
    OpenFiles::SetUp();
    for (const char* name : {"a", "b"}) {
      std::string pbn = Copy(fixture, std::string(name) + ".pbn");
      Open({pbn});
      BridgeFile->SetDataValue("1", "ScoreTable", "table");
      BridgeFile->SetDataValue("0", "_HEADER", "header");
      BridgeFile->Connection.Commit();
      sources.push_back(BridgeFile->FileName);
    }
    BridgeFile.reset();
    closer.closed.clear();
  }
  // Names the merged file in the name dialog, one answer a showing; an empty answer cancels.
  void AnswerNames(std::deque<std::string> names) {
    inspect = [this, names](QWidget* modal) mutable {
      auto* dialog = qobject_cast<TNewFilename*>(modal);
      if (!dialog) return;
      if (names.empty() || names.front().empty()) {
        dialog->done(0);
        closer.result = 0;
      } else {
        ASSERT_TRUE(WaitFor([dialog]() -> bool { return dialog->Grid->rowCount() == 2; }));
        dialog->Edit1->setText(QString::fromStdString(names.front()));
        dialog->OKClick();
        closer.result = 1;
      }
      if (!names.empty()) names.pop_front();
    };
  }
  std::vector<std::string> sources;
  StrictQuotes strict;  // the merge's own statements quote their values as strings
};

TEST_F(MergeFiles, TwoFilesMergeIntoANewFileWithoutScoreTablesOrPlayerTable) {
  const std::string merged = home.Path("files/merged.sql");
  AnswerNames({merged});
  Open(sources);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, merged);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 6);
  EXPECT_THAT(closer.closed, ElementsAre("NewFilename", "GetFixedPlayer"));  // the Player table was dropped
  EXPECT_EQ(BridgeFile->GetDataValue("1", "ScoreTable", "(none)"), "(none)");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "_HEADER", "(none)"), "(none)");
  EXPECT_EQ(ID(), "1");
  EXPECT_EQ(Options.RecentFiles[0], merged);
}

TEST_F(MergeFiles, DroppingTwoDatabasesStartsAMerge) {
  const std::string merged = home.Path("files/dropped.sql");
  AnswerNames({merged});
  window->FormDropFiles(sources);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, merged);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 6);
}

TEST_F(MergeFiles, ANameOfASourceIsRefusedAndCancellingOpensNothing) {
  AnswerNames({sources[0], ""});
  Open(sources);
  EXPECT_EQ(BridgeFile, nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], HasSubstr(sources[0]));
  EXPECT_THAT(closer.closed, ElementsAre("NewFilename", "NewFilename"));
  EXPECT_FALSE(On("NextHand1"));
  TBridgeINI source(sources[0]);  // not overwritten by the first file
  EXPECT_EQ(source.CountRows("Game"), 3);
  EXPECT_EQ(source.GetDataValue("0", "_HEADER", ""), "header");
}

TEST_F(MergeFiles, AnExistingTargetIsReplacedOnlyAfterYes) {
  const std::string target = home.Write("files/old.sql", "old");
  messages.answers = {false, true};
  AnswerNames({target, target});
  Open(sources);
  EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + target,
                                          "Replace this existing file?\r\n\r\n" + target));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 6);
}

// The name typed is the file written: blanks inside it kept, and a name without a folder goes
// beside the files merged, where the dialog proposed it, not into the program's working folder.
TEST_F(MergeFiles, TheFileWrittenIsTheNameTyped) {
  for (const char* typed : {"two  blanks", "-club \"x\" Ærø.sql", "notes.txt"}) {
    SCOPED_TRACE(typed);
    AnswerNames({typed});
    Open(sources);
    ASSERT_NE(BridgeFile, nullptr);
    const std::string name = typed;
    EXPECT_EQ(BridgeFile->FileName,
              home.Path("files/" + (name.ends_with(".sql") ? name : name + ".sql")));
    EXPECT_EQ(BridgeFile->CountRows("Game"), 6);
  }
}

// A merge onto a disk that fills says so, naming the file the player gave, and leaves nothing there.
TEST_F(MergeFiles, AMergeOntoAFullDiskSaysTheDiskIsFullAndLeavesNothing) {
  TMountedDisk small(home.Path("small"), 8192);
  if (!small.Mounted()) GTEST_SKIP() << small.Why();
  ASSERT_GT(fs::file_size(sources[0]), 8192u) << "the first file's copy must not fit";
  const std::string merged = home.Path("small/merged.sql");
  AnswerNames({merged});
  messages.shown.clear();
  Open(sources);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], ::testing::StartsWith("The command stopped, working on this file:\n" + merged +
                                                        "\n\nThe disk is full."));
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_TRUE(fs::is_empty(home.Path("small")));
}

// A disk with room for the first file's copy and not for the second file's deals: a full target is
// no fault of the file merged, so the merge ends there, says the disk is full naming the file the
// player gave, makes no merged file and starts no Player table; the files merged keep their bytes.
TEST_F(MergeFiles, ADiskWithRoomForTheFirstFileOnlyEndsTheMergeAndMakesNoFile) {
  {
    TBridgeINI big(sources[1]);
    for (int i = 0; i < 1000; ++i) big.SetDataValue("1", "Note" + std::to_string(i), std::string(1000, 'n'));
    big.Connection.Commit();
  }
  const std::string firstBytes = FileContents(sources[0]), secondBytes = FileContents(sources[1]);
  const size_t room = 4 * firstBytes.size();
  ASSERT_GT(secondBytes.size(), room) << "the second file's deals must not fit";
  TMountedDisk small(home.Path("small"), room);
  if (!small.Mounted()) GTEST_SKIP() << small.Why();
  const std::string merged = home.Path("small/merged.sql");
  AnswerNames({merged});
  messages.shown.clear();
  Open(sources);
  EXPECT_THAT(messages.shown,
              ElementsAre("The command stopped, working on this file:\n" + merged + "\n\nThe disk is full."));
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_THAT(closer.closed, ElementsAre("NewFilename")) << "no bottom player is asked for";
  EXPECT_TRUE(fs::is_empty(home.Path("small")));
  EXPECT_EQ(FileContents(sources[0]), firstBytes);
  EXPECT_EQ(FileContents(sources[1]), secondBytes);
}

// The names in the files folder with their bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> bytes;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    bytes[entry.path().filename().string()] = FileContents(entry.path().string());
  return bytes;
}

// Merging PBN files asks before a database made from one of them is replaced, as opening it alone
// does; the name dialog builds nothing, so a cancelled merge leaves every file as it was, and No
// merges the database as it stands.
TEST_F(MergeFiles, PbnFilesAskBeforeTheirDatabasesAreReplacedAndTheNameDialogBuildsNothing) {
  {
    TBridgeINI a(sources[0]);
    a.SetDataValue("2", "Note1", "kept");  // written in a.sql, not in a.pbn
  }
  const std::vector<std::string> pbns = {home.Path("files/a.pbn"), home.Path("files/b.pbn")};
  const std::map<std::string, std::string> before = FolderBytes(home.Path("files"));
  const std::vector<std::string> questions = {"Replace this existing file?\r\n\r\n" + sources[0],
                                              "Replace this existing file?\r\n\r\n" + sources[1]};
  messages.answers = {false, true};
  AnswerNames({""});
  std::map<std::string, std::string> listing;
  inspect = [&, answer = inspect](QWidget* modal) {
    if (qobject_cast<TNewFilename*>(modal))
      if (WaitFor([modal] { return qobject_cast<TNewFilename*>(modal)->Grid->rowCount() == 2; }))
        for (const auto& [name, bytes] : FolderBytes(home.Path("files")))
          if (!IsScratchFileName(name)) listing[name] = bytes;
    answer(modal);
  };
  Open(pbns);
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_EQ(messages.asked, questions);
  EXPECT_EQ(listing, before) << "nothing takes a name while the dialog lists the files";
  EXPECT_EQ(FolderBytes(home.Path("files")), before);

  messages.asked.clear();
  messages.answers = {false, true};
  const std::string merged = home.Path("files/merged.sql");
  AnswerNames({merged});
  Open(pbns);
  EXPECT_EQ(messages.asked, questions);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, merged);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 6);
  EXPECT_EQ(BridgeFile->GetDataValue("2", "Note1", ""), "kept");
  BridgeFile.reset();
  EXPECT_EQ(FileContents(sources[0]), before.at("a.sql"));
  TBridgeINI b(sources[1]);  // read anew from b.pbn, as the player agreed
  EXPECT_EQ(b.GetDataValue("1", "ScoreTable", "(none)"), "(none)");
}

// Pumps the window's events through its own gauge, with Esc pressed as the first pump begins.
class TEscAtTheFirstPump : public ProgressSink {
 public:
  explicit TEscAtTheFirstPump(QWidget* window) : window_(window), real_(ImportProgress()) { SetImportProgress(this); }
  ~TEscAtTheFirstPump() override { SetImportProgress(&real_); }
  void SetRange(int min, int max) override { real_.SetRange(min, max); }
  void SetPosition(int position) override { real_.SetPosition(position); }
  void Show() override { real_.Show(); }
  void Hide() override { real_.Hide(); }
  void ProcessEvents() override {
    if (pumps++ == 0)
      QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    real_.ProcessEvents();
  }
  int pumps = 0;

 private:
  QWidget* window_;
  ProgressSink& real_;
};

// Esc while the merge runs stops it: no merged file, no scratch file, every file as it was.
TEST_F(MergeFiles, EscDuringTheMergeStopsItAndLeavesEveryFileAsItWas) {
  const std::map<std::string, std::string> before = FolderBytes(home.Path("files"));
  AnswerNames({home.Path("files/merged.sql")});
  TEscAtTheFirstPump esc(window.get());
  Open(sources);
  EXPECT_GT(esc.pumps, 0);
  EXPECT_TRUE(EscPressed);
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_EQ(FolderBytes(home.Path("files")), before);
}

TEST_F(OpenFiles, InvalidDealsAreCountedAndNoticedForTenSeconds) {
  std::string pbn = "[Board \"1\"]\n[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43\"]\n\n";
  for (int i = 2; i <= 3; ++i)  // each with a card missing; a third would leave no statistics
    pbn += "[Board \"" + std::to_string(i) + "\"]\n[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A875 T42.853.Q93.KQ43\"]\n\n";
  Open({home.Write("files/invalid.pbn", pbn)});
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->InvalidDealCount, 2);
  auto* notice = window->findChild<QLabel*>("InvalidMsg");
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text().toStdString(), "2 Invalid deals in file");
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_EQ(window->Timer1->interval(), 10000);
  window->Timer1Timer();
  EXPECT_FALSE(notice->isVisible());
}

TEST_F(OpenFiles, SwitchFormHandsTheScreenOnAndReturnsToTheDeal) {
  ScoreBoard = new TScoreBoard;
  Auctions = new TAuctions;
  FilterReport = new TFilterReport(*Auctions);
  TeamScoreCard = new TTeamScoreCard;
  FilterPage = tfpLeads;
  Open({fixture});
  EXPECT_EQ(FilterPage, tfpSum) << "a new file starts the filter window at its Summary";
  Press("NextHand1");
  ASSERT_EQ(ID(), "3");
  inspect = [this](QWidget* modal) {
    if (modal->objectName() == "ScoreBoard") NextForm = 2;  // its "Filter Deals"
    if (modal->objectName() == "FilterReport") {
      BridgeFile->CurrentID = "2";
      closer.result = TDialogFrame::mrCancel;  // the filter of before, which holds deal 2
    }
  };
  NextForm = 0;
  window->SwitchForm();
  EXPECT_THAT(std::vector<std::string>(closer.closed.begin() + 1, closer.closed.end()),
              ElementsAre("ScoreBoard", "FilterReport"));
  EXPECT_EQ(ID(), "2");
  EXPECT_EQ(BridgeFile->DealList.Field("ID"), "2");
  EXPECT_FALSE(window->ArrivedByDeal);
  closer.result = 1;
  // Ctrl+F, on with the file: the filter window alone, and back to the fixed player's deals.
  ASSERT_TRUE(On("FilterDeals1"));
  inspect = nullptr;
  closer.closed.clear();
  Press("FilterDeals1");
  EXPECT_THAT(closer.closed, ElementsAre("FilterReport"));
  EXPECT_EQ(BridgeFile->Filter, "(FP>=1) ");
  EXPECT_EQ(ID(), "1");

  // Every deal deleted there: the file is closed and the open dialog offered.
  inspect = [](QWidget* modal) {
    if (modal->objectName() == "TeamScoreCard") {
      BridgeFile->DeleteDeals({"1", "2", "3"});
      BridgeFile->CountSelection();
    }
  };
  NextForm = 1;
  files.shown.clear();
  window->SwitchForm();
  EXPECT_THAT(messages.shown, ElementsAre("No deals remain in this file. Open new bridge file."));
  EXPECT_EQ(BridgeFile, nullptr);
  EXPECT_EQ(files.shown.size(), 1u);
  EXPECT_FALSE(On("NextHand1"));
}

TEST_F(OpenFiles, ChangeBottomPlayerRebuildsThePlayerTableAndReturnsToTheFirstDeal) {
  GetDDOptions = new TGetDDOptions;
  Open({fixture});
  Press("NextHand1");
  closer.inspect = [](QWidget* modal) {  // the user's own name is not taken this time
    if (auto* fixed = qobject_cast<TGetFixedPlayer*>(modal)) {
      fixed->SetupNameGrid();
      fixed->BSeat->SetItemIndex(0);
      fixed->SelectPlayerBtnClick();
    }
  };
  // Pressed as soon as the options dialog shows.
  QTimer::singleShot(0, [] { GetDDOptions->ChangeBottomBtn->click(); });
  window->findChild<QAction*>("Options1")->trigger();
  EXPECT_EQ(GetDDOptions->result(), 1);
  EXPECT_EQ(FixedPlayerName, "**North**");
  EXPECT_EQ(Options.BottomSeat, 0);
  EXPECT_EQ(Player("2", "Bottom"), "Nora");
  EXPECT_EQ(Player("2", "FP"), "1");
  EXPECT_EQ(ID(), "1");
}

class JumpDialog : public OpenFiles {};

TEST_F(JumpDialog, FindsByIDOrDateWithinTheSelectionAndStaysOpenOtherwise) {
  Open({fixture});
  BridgeFile->UpdateGameField("2", "Date", "?");  // a date not known is no date after the last one
  struct Case {
    const char* ID;
    const char* Date;
    bool Found;
    const char* Current;
    const char* Message;
    bool Closed = true;  // the open file was closed first; else nothing was opened and it stays
  };
  const Case cases[] = {
      {"3", "", true, "3", ""},
      {"", "2024.05.02", true, "3", ""},
      {"0", "2024.05.01", true, "1", ""},
      {"9", "", false, "", "ID not between 1 and 3"},
      {"", "2024.06.01", false, "", "Beyond last date in file: 2024.06.01"},
      {"", "2024.13.40", false, "", "2024.13.40 is an illegal date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ID) + "/" + c.Date);
    messages.shown.clear();
    BridgeFile->CurrentID.clear();
    TJumpForm dialog(window.get());
    dialog.show();
    QTest::keyClicks(dialog.IDEdit, c.ID);
    QTest::keyClicks(dialog.DateEdit, QString(c.Date).remove('.'));
    QTest::keyClick(c.Date[0] ? dialog.DateEdit : dialog.IDEdit, Qt::Key_Return);  // Enter acts as OK
    EXPECT_EQ(dialog.isVisible(), !c.Found);
    EXPECT_EQ(BridgeFile->CurrentID, c.Current);
    if (c.Found) EXPECT_TRUE(messages.shown.empty());
    else EXPECT_THAT(messages.shown, ElementsAre(c.Message));
  }
  // Enter searches at its press: the release of one whose press closed the warning, and the repeats
  // of one held on, search no more
  {
    messages.shown.clear();
    TJumpForm dialog(window.get());
    dialog.show();
    QTest::keyClicks(dialog.IDEdit, "9");
    QTest::keyRelease(dialog.IDEdit, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty()) << "a release searched";
    QTest::keyPress(dialog.IDEdit, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(dialog.IDEdit, &repeat);
    QTest::keyRelease(dialog.IDEdit, Qt::Key_Return);
    EXPECT_THAT(messages.shown, ElementsAre("ID not between 1 and 3"));
  }
  // A deal the browsing list does not hold is not found: the search goes on to the next one shown.
  BridgeFile->Filter = "FP>=1";
  TJumpForm dialog(window.get());
  dialog.show();
  QTest::keyClicks(dialog.IDEdit, "2");
  dialog.OKBtnClick();
  EXPECT_EQ(BridgeFile->CurrentID, "3");
}

TEST_F(JumpDialog, JumpToDealShowsTheDealFound) {
  Open({fixture});
  inspect = [](QWidget* modal) {
    if (auto* jump = qobject_cast<TJumpForm*>(modal)) {
      QTest::keyClicks(jump->IDEdit, "3");
      jump->OKBtnClick();
    }
  };
  Press("Jumptodeal");
  EXPECT_EQ(ID(), "3");
  EXPECT_EQ(BridgeFile->DealList.RecNo(), 2);
  EXPECT_FALSE(On("NextHand1"));
}

// Every corpus file opens and shows its first deals, one in the middle and the last, then steps back
// and across its tables; what the readers make of each deal is pinned by the collection dumps.
TEST_F(OpenFiles, EveryCorpusFileOpensAndIsSteppedThrough) {
  const fs::path corpus = VORTANIX_TESTDATA;
  if (!fs::exists(corpus / "pbn")) GTEST_SKIP() << CorpusMissing(corpus);
  std::vector<fs::path> sources;
  for (const char* folder : {"pbn", "lin"})
    for (const auto& entry : fs::recursive_directory_iterator(corpus / folder)) {
      const std::string ext = LowerAscii(entry.path().extension().string());
      if (ext == ".pbn" || ext == ".lin") sources.push_back(entry.path());
    }
  std::sort(sources.begin(), sources.end());
  ASSERT_GT(sources.size(), 20u);
  // The statistics pass of each opening needs a table for every deal, not the solver's own (the
  // refresh's tests check those): each batch gets empty tables at once.
  const struct TSolverBack {
    decltype(DDLib.CalcAllTablesPBN) solve = DDLib.CalcAllTablesPBN;
    ~TSolverBack() { DDLib.CalcAllTablesPBN = solve; }
  } solverBack;
  DDLib.CalcAllTablesPBN = [](ddTableDealsPBN*, int, int*, ddTablesRes* tables, allParResults*) {
    *tables = {};
    return RETURN_NO_FAULT;
  };
  int n = 0, withoutCards = 0;
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.string());
    messages.shown.clear();
    messages.asked.clear();
    const std::string copy = Copy(source, std::to_string(++n) + source.extension().string());
    Open({copy});
    EXPECT_THAT(messages.asked, ::testing::Each(::testing::Not(HasSubstr("Make the statistics again"))));
    const bool noDeals = std::any_of(messages.shown.begin(), messages.shown.end(), [](const std::string& shown) {
      return shown.starts_with("No hand records in this file!") || shown.starts_with("No bridge deals in this file!") ||
             shown == "No valid deals";
    });
    if (noDeals) {
      EXPECT_FALSE(On("NextHand1"));  // a file without deals says so and offers nothing to browse
      EXPECT_EQ(BridgeFile == nullptr || BridgeFile->DealList.Count() == 0, true);
      continue;
    }
    // Every other file ends showing its deals; one with boards without cards says which, once, and
    // shows the others.
    const auto leftOut = std::count_if(messages.shown.begin(), messages.shown.end(), [](const std::string& shown) {
      return shown.starts_with("These boards have no valid deal") || shown.starts_with("Invalid game records");
    });
    EXPECT_LE(leftOut, 1);
    withoutCards += leftOut;
    ASSERT_NE(BridgeFile, nullptr) << ::testing::PrintToString(messages.shown);
    EXPECT_EQ(BridgeFile->FileName, DatabaseNameOf(copy)) << ::testing::PrintToString(messages.shown);
    ASSERT_GT(BridgeFile->DealList.Count(), 0) << ::testing::PrintToString(messages.shown);
    ExpectRecordOnList();
    TRowSet& list = BridgeFile->DealList;
    const auto stepOn = [&] {
      const int row = list.RecNo();
      window->findChild<QAction*>("NextHand1")->trigger();
      EXPECT_GT(list.RecNo(), row);
      ExpectRecordOnList();
    };
    for (int i = 0; i < 3 && On("NextHand1"); ++i) stepOn();
    // The deal in the middle is shown as the jump dialog shows a deal, and left by a step.
    list.First();
    for (int i = 0; i < list.Count() / 2; ++i) list.Next();
    window->NextDealClick(QString());
    ExpectRecordOnList();
    if (On("NextHand1")) stepOn();
    window->NextDealClick("NextHand1", true);
    ExpectRecordOnList();
    EXPECT_FALSE(On("NextHand1"));
    EXPECT_EQ(list.Field("Deal"), BridgeFile->LastDeal);
    for (int i = 0; i < 3 && On("PriorHand1"); ++i) {
      window->findChild<QAction*>("PriorHand1")->trigger();
      ExpectRecordOnList();
    }
    for (int i = 0; i < 3 && On("NextTable"); ++i) {
      window->findChild<QAction*>("NextTable")->trigger();
      ExpectRecordOnList();
    }
  }
  EXPECT_GT(withoutCards, 0) << "the corpus has files with boards without cards, and they open";
}

// The copy in date order, and within a date in ID order: each deal with its Data and Player row
// under its new number, the file's own keys kept; it is opened in place of the file it came from,
// which it may not overwrite.
TEST_F(OpenFiles, SortByDateWritesTheCopyInDateOrderAndOpensIt) {
  Open({fixture});
  ASSERT_NE(BridgeFile, nullptr);
  TBridgeINI& file = *BridgeFile;
  file.Connection.Exec("UPDATE Game SET Date = '2024.06.01' WHERE ID = 1");
  file.Connection.Exec("UPDATE Game SET Date = '2024.05.01' WHERE ID = 3");
  file.SetDataValue("0", "PtType", "2");
  file.SetDataValue("0", "FilterNote", "club nights");
  file.SetDataValue("1", "Remark", "goes with its deal");
  file.Connection.Commit();
  const std::string source = file.FileName;
  std::map<std::string, std::string> deals, bottoms;
  for (const char* id : {"1", "2", "3"}) {
    deals[id] = file.GetGameField(id, "Deal", "");
    bottoms[id] = Player(id, "Bottom");
  }

  const std::string fixedDeals = file.Connection.Select("SELECT count(*) FROM Player WHERE FP>0").Field(0);
  ASSERT_NE(fixedDeals, file.Connection.Select("SELECT count(*) FROM Player").Field(0));
  messages.answers = {true};
  files.answers = {{source}};
  Press("SortOnDate");
  EXPECT_THAT(messages.shown, ElementsAre(HasSubstr("cannot be sorted into itself")));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, source);
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Remark", ""), "goes with its deal");

  const std::string target = home.Path("files/fixture by date.sql");
  files.proposed.clear();
  files.answers = {{target}};
  Press("SortOnDate");
  EXPECT_THAT(files.proposed, ElementsAre("fixture by date.sql"));
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, target);
  // numbers stay numbers, so that the fixed player's filters select his deals alone
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT DISTINCT typeof(FP) FROM Player").Field(0), "integer");
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT count(*) FROM Player WHERE FP>0").Field(0), fixedDeals);
  ExpectRecordOnList();
  const std::map<std::string, std::string> newToOld = {{"1", "2"}, {"2", "3"}, {"3", "1"}};
  for (const auto& [now, before] : newToOld) {
    SCOPED_TRACE("new ID " + now);
    EXPECT_EQ(BridgeFile->GetGameField(now, "Deal", ""), deals[before]);
    EXPECT_EQ(Player(now, "Bottom"), bottoms[before]);
  }
  EXPECT_EQ(BridgeFile->GetDataValue("3", "Remark", ""), "goes with its deal");
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Remark", ""), "");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "PtType", ""), "2");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FilterNote", ""), "club nights");
  EXPECT_EQ(BridgeFile->GetDataValue("0", "Version", ""), ProgramVersion);
  EXPECT_EQ(BridgeFile->GetDataValue("0", "FixedPlayer", ""), FixedPlayerName);
  EXPECT_TRUE(fs::exists(source));
}

// Sort by date through the program's own Qt dialog, with names Qt's dialog would read as a list,
// blanks, a leading "-" and letters beyond ASCII: the copy proposed or typed is the copy written and
// opened; a file of the name Qt would split off keeps its bytes, and so does a file of the name
// chosen unless the player said Yes to the question that names it whole.
TEST_F(OpenFiles, SortByDateWritesExactlyTheCopyTheDialogShows) {
  const std::string kept = home.Write("files/x.sql", "299 deals");
  SetFileDialogMaker(nullptr);
  struct Case {
    const char* collection;
    const char* existing;  // a file there before
    std::deque<TNameFieldAnswer> answers;
    std::deque<bool> replies;  // to the question that names the existing file
    const char* written;
  };
  const Case cases[] = {
      {"my deals 'club' \"x\".pbn", "", {KeepProposedName}, {}, "my deals 'club' \"x\" by date.sql"},
      {"club.pbn", "", {TypeName("-club  \"x\" Ærø")}, {}, "-club  \"x\" Ærø.sql"},
      {"two  spaces .pbn", "two  spaces  by date.sql", {KeepProposedName, TypeName("fresh")}, {false}, "fresh.sql"},
      {"Øvelse på Ærø.pbn", "Øvelse på Ærø by date.sql", {KeepProposedName}, {true}, "Øvelse på Ærø by date.sql"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collection);
    const std::string existing = *c.existing ? home.Write("files/" + std::string(c.existing), "the player's") : "";
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    Open({Copy(fixture, c.collection)});
    ASSERT_NE(BridgeFile, nullptr);
    SetFileDialogMaker(nullptr);
    InitDir = home.Path("files");
    messages.asked.clear();
    messages.answers = c.replies;
    const auto answering = AnswerQtFileDialogs(c.answers);
    Press("SortOnDate");
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_EQ(BridgeFile->FileName, home.Path("files/" + std::string(c.written)));
    ExpectRecordOnList();
    EXPECT_EQ(messages.asked,
              std::vector<std::string>(c.replies.size(), "Replace this existing file?\r\n\r\n" + existing));
    if (!existing.empty() && !c.replies.front()) {
      EXPECT_EQ(TempHome::Read(existing), "the player's");
    }
    EXPECT_EQ(TempHome::Read(kept), "299 deals");
  }
  EXPECT_FALSE(fs::exists(home.Path("files/x by date.sql")));

  // A copy the folder refuses, after Yes to replacing a file there: one message, the file keeps
  // its bytes and nothing else is left in the folder.
  SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
  const std::string shut = home.Write("shut/copy.sql", "the player's");
  messages.shown.clear();
  messages.asked.clear();
  messages.answers = {true};
  files.answers = {{shut}};
  {
    const TUnwritable locked(home.Path(), {home.Path("shut")});
    Press("SortOnDate");
  }
  EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + shut));
  EXPECT_THAT(messages.shown, ElementsAre(HasSubstr(home.Path("shut"))));
  EXPECT_EQ(TempHome::Read(shut), "the player's");
  EXPECT_EQ(std::distance(fs::directory_iterator(home.Path("shut")), fs::directory_iterator()), 1);
}

TEST_F(OpenFiles, AHandHistoryDownloadImportsAndOpens) {
  const fs::path page = fs::path(VORTANIX_TESTDATA) / "html/bbo/myhands_hands_history.html";
  if (!fs::exists(page)) GTEST_SKIP() << CorpusMissing(page);
  Options.DownloadFolder = home.Path("Downloads");
  const std::string ddb = home.Path("Downloads/BBO.ddb");
  fs::create_directories(Options.DownloadFolder);
  fs::copy_file(page, ddb);
  const std::string target = home.Path("files/my hands.sql");
  fs::create_directories(home.Path("files"));
  files.answers = {{ddb}, {target}};
  window->findChild<QAction*>("DownloadBBOddb")->trigger();
  EXPECT_EQ(files.shown[0], Options.DownloadFolder);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, target);
  EXPECT_GT(BridgeFile->CountRows("Game"), 0);
  EXPECT_FALSE(BridgeFile->DealRec.ID.empty());
  ExpectRecordOnList();
}


// F5: the custom dealer's deals are opened when it ends with OK; on Cancel the file open before is
// opened again as it was.
TEST_F(OpenFiles, InputCustomDealOpensTheDealsMadeOrReopensTheFileBefore) {
  const std::string target = home.Path("files/custom.sql");
  bool save = true;
  inspect = [&save](QWidget* modal) {
    auto* dealer = qobject_cast<TCustDealer*>(modal);
    if (!dealer) return;
    ASSERT_TRUE(QTest::qWaitFor([dealer] { return dealer->PanelBottom->TheBoardNo->isEnabled(); }, 10000));
    if (!save) return dealer->CancelBtnClick();
    dealer->ButFinishDealingClick();
    dealer->SaveDealClick();
    dealer->OKBtnClick();
  };
  files.answers = {{target}};
  Press("InputHandrecord1");
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, target);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
  EXPECT_FALSE(BridgeFile->DealList.Eof()) << "the deal is on the browsing list";
  EXPECT_THAT(closer.closed, ElementsAre("CustDealer", "GetFixedPlayer"));

  save = false;
  messages.answers = {true};  // the deals would go into the open file
  Press("InputHandrecord1");
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, target);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
}

// The choice of the bottom player closed after the dealer's OK goes back to the dealer, on the same
// file with its deals, saying so; the dealer's OK then opens them, its Cancel the file before.
TEST_F(OpenFiles, ClosingTheBottomPlayerAfterTheDealerGoesBackToIt) {
  const std::string target = home.Path("files/custom.sql");
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "then opened" : "then cancelled");
    int dealers = 0;
    bool okOffered = false;
    closer.inspect = [&](QWidget* modal) {
      if (qobject_cast<TGetFixedPlayer*>(modal)) {
        closer.result = TDialogFrame::mrClose;  // Esc the first time
        if (dealers > 1) {
          TakeFixedPlayer(modal);
          closer.result = TDialogFrame::mrOK;
        }
        return;
      }
      auto* dealer = qobject_cast<TCustDealer*>(modal);
      if (!dealer) return;
      ASSERT_TRUE(QTest::qWaitFor([dealer] { return dealer->PanelBottom->TheBoardNo->isEnabled(); }, 10000));
      if (++dealers == 1) {
        dealer->ButFinishDealingClick();
        dealer->SaveDealClick();
        dealer->OKBtnClick();
      } else {
        okOffered = dealer->OKBtn->isEnabled();
        EXPECT_EQ(dealer->PanelBottom->BoardNo, 2) << "the next board of the same file";
        if (open) dealer->OKBtnClick();
        else dealer->CancelBtnClick();
      }
      closer.result = dealer->result();
    };
    closer.closed.clear();
    messages.shown.clear();
    messages.asked.clear();
    fs::remove(target);
    files.answers = {{target}};
    Press("InputHandrecord1");
    const std::vector<std::string> expected =
        open ? std::vector<std::string>{"CustDealer", "GetFixedPlayer", "CustDealer", "GetFixedPlayer"}
             : std::vector<std::string>{"CustDealer", "GetFixedPlayer", "CustDealer"};
    EXPECT_EQ(closer.closed, expected);
    EXPECT_TRUE(okOffered) << "the deals are saved: OK stays offered";
    EXPECT_TRUE(messages.asked.empty()) << "no question of stopped statistics, nor of adding to the file";
    EXPECT_THAT(messages.shown, ElementsAre("No bottom player was chosen, so the deals cannot be shown yet. They are "
                                            "saved in:\r\n" + target +
                                            "\r\n\r\nBack to the dealer: its OK chooses the bottom player again."));
    if (open) {
      ASSERT_NE(BridgeFile, nullptr);
      EXPECT_EQ(BridgeFile->FileName, target);
      EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
      EXPECT_FALSE(BridgeFile->DealList.Eof()) << "the deal is shown";
      BridgeFile.reset();
    } else {
      EXPECT_EQ(BridgeFile, nullptr);
      TBridgeINI kept(target);
      EXPECT_EQ(kept.CountRows("Game"), 1) << "the deal stays saved";
    }
  }
}

// "Download Results", F9 and Ctrl+R: what the download dialog made is opened; the custom dealer
// takes over when asked; a failed import's freed file is opened again; a dialog closed changes nothing.
TEST_F(OpenFiles, DownloadResultsActsOnEachResultOfTheDialog) {
  LocalHttpsServer server({{"/deals/fixture.pbn", {200, FileContents(fixture)}}, {"/empty", {200, ""}}});
  std::function<void(TBBOForm&)> road;
  inspect = [&](QWidget* modal) {
    if (auto* form = qobject_cast<TBBOForm*>(modal); form && road) road(*form);
    if (auto* dealer = qobject_cast<TCustDealer*>(modal)) {
      ASSERT_TRUE(QTest::qWaitFor([dealer] { return dealer->PanelBottom->TheBoardNo->isEnabled(); }, 10000));
      dealer->CancelBtnClick();
    }
    // What the dialog ended with stands; one still open is closed with Esc.
    auto* dialog = qobject_cast<QDialog*>(modal);
    closer.result = dialog && !dialog->isVisible() ? dialog->result() : TDialogFrame::mrClose;
  };
  const std::string made = AppDataDir + "/PBNGame.sql";
  auto expectBrowsing = [&] {
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_EQ(BridgeFile->FileName, made);
    ExpectRecordOnList();
  };

  road = [&](TBBOForm& form) {
    form.PBNurl->setText(QString::fromStdString(server.Url("/deals/fixture.pbn")));
    form.PBNBt->click();
  };
  const std::string folder = InitDir = home.Path("files");
  Press("BBODownload", 1);
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm", "GetFixedPlayer"));
  expectBrowsing();
  EXPECT_EQ(Options.RecentFiles[0], made);
  // The working file lives in the settings folder; the file dialogs keep the user's.
  EXPECT_EQ(InitDir, folder);

  closer.closed.clear();
  Options.LiveResultsHost = server.Host();
  road = [&](TBBOForm& form) {
    form.URLEdit->setText(QString::fromStdString(server.Url("/empty")));
    form.ACBLRecapScores->click();
  };
  Press("BBODownload");
  EXPECT_THAT(messages.shown, ElementsAre("This page came, but holds nothing to read:\n\n" + server.Url("/empty")));
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm"));
  expectBrowsing();

  closer.closed.clear();
  road = [](TBBOForm& form) { form.OpenCustomDealer->click(); };
  Press("BBODownload", 1);
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm", "CustDealer"));
  expectBrowsing();

  closer.closed.clear();
  road = nullptr;
  Press("BBODownload");
  EXPECT_THAT(closer.closed, ElementsAre("BBOForm"));
  expectBrowsing();
}

// A download whose collection the window then refuses (here every deal lacks cards) is not left
// standing: the collection open before comes back.
TEST_F(OpenFiles, ADownloadTheWindowRefusesGivesWayToTheFileBefore) {
  std::string pbn;
  for (int board = 1; board <= 6; ++board)
    pbn += "[Board \"" + std::to_string(board) + "\"]\n[Dealer \"N\"]\n[Deal \"N:AKQ.. .. .. ..\"]\n\n";
  LocalHttpsServer server({{"/bad.pbn", {200, pbn}}});
  Open({fixture});
  const std::string before = home.Path("files/fixture.sql");
  ASSERT_NE(BridgeFile, nullptr);
  ASSERT_EQ(BridgeFile->FileName, before);
  inspect = [&](QWidget* modal) {
    if (auto* form = qobject_cast<TBBOForm*>(modal)) {
      form->PBNurl->setText(QString::fromStdString(server.Url("/bad.pbn")));
      form->PBNBt->click();
      closer.result = form->result();
    }
  };
  Press("BBODownload", 1);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_EQ(BridgeFile->FileName, before);
  ExpectRecordOnList();
  EXPECT_TRUE(On("Jumptodeal"));
}

}  // namespace
