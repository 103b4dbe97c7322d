// The commands that write, run on a collection that cannot be written, as a file or by its folder:
// each says why once, the file keeps every byte, and the window and the collection go on.
#include <gmock/gmock.h>

#include <QAction>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/file_names.h"
#include "file_contents.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/comment_form.h"
#include "mainwindow/dialogs/new_contract.h"
#include "scripted_file_dialog.h"
#include "display/dialog_frame.h"
#include "display/file_dialogs.h"
#include "unwritable.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// What the notes window adds to a refusal, once per reason.
const std::string NotesOnClipboard =
    "\n\nThis file takes no notes now: the lines not stored are on the clipboard, and any more that are not "
    "stored go there too.";

const std::string FileReason =
    "The file may not be written: it is read-only, or it belongs to another user.\n\n"
    "(attempt to write a readonly database)";
const std::string FolderReason =
    "The file cannot be written here: its folder is read-only, or the file cannot be opened.\n\n"
    "(attempt to write a readonly database)";

class WriteRefusals : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    closer.inspect = TakeFixedPlayer;
    CommentForm = new TCommentForm;
    ScoreBoard = new TScoreBoard;
    Auctions = new TAuctions;
    FilterReport = new TFilterReport(*Auctions);
    // The club fixture converted and opened as the user does, with its statistics.
    const std::string pbn = home.Path("files/fixture.pbn");
    fs::create_directories(home.Path("files"));
    fs::copy_file(fs::path(VORTANIX_TESTFIXTURES) / "fixture.pbn", pbn);
    Open(pbn);
    ASSERT_NE(BridgeFile, nullptr);
    sql = BridgeFile->FileName;
    ASSERT_TRUE(BridgeFile->TableExists("Player"));
  }
  void TearDown() override {
    delete CommentForm;
    CommentForm = nullptr;
  }
  void Open(const std::string& name) {
    files.answers.push_back({name});
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
  }
  // The window and its collection take the next command as before.
  void ExpectWindowGoesOn() {
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_TRUE(BridgeFile->IsOpen());
    EXPECT_EQ(BridgeFile->FileName, sql);
    EXPECT_EQ(BridgeFile->CountRows("Game"), 3);
  }

  // The commands that write, as the player gives them.
  static void SaveNotes() {
    BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);
    CommentForm->ShowNotes();
    CommentForm->show();
    TBridgeGrid* memo = CommentForm->Memo;
    const int rows = memo->RowCount();
    memo->SetRowCount(rows + 2);
    memo->SetCells(0, rows, "[Room]");
    memo->SetCells(0, rows + 1, "a comment typed");
    CommentForm->findChild<QAction*>("SaveMenu")->trigger();
  }
  void ChangeContract() {
    closer.result = TNewContract::mrYes;  // "Save"
    window->findChild<QAction*>("ChangeContract")->trigger();
    closer.result = TNewContract::mrOK;
  }
  void SavePlay() {
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->PlayBusy(); }));
    messages.answers = {true};  // the play stored before goes
    window->findChild<QAction*>("NewPlay1")->trigger();
  }

  ScriptedFiles files;
  ModalCloser closer;
  std::string sql;
};

// Each command with what makes its file refuse and the message it gives then.
TEST_F(WriteRefusals, EachCommandSaysWhyOnceAndTheFileKeepsEveryByte) {
  struct Case {
    const char* command;
    bool folderLocked;                   // else the file itself
    std::function<void()> run;
    std::function<std::string(const std::string& sql)> message;
  };
  const auto stopped = [](const std::string& reason) {
    return [reason](const std::string& sql) { return "The command stopped, working on this file:\n" + sql + "\n\n" + reason; };
  };
  const auto saveNotes = [this] { SaveNotes(); };
  const auto changeContract = [this] { ChangeContract(); };
  const auto savePlay = [this] { SavePlay(); };
  const auto notesMessage = [stopped](const std::string& reason) {
    return [reason, stopped](const std::string& sql) {
      return "File handling error of deal:\n1\n\n" + stopped(reason)(sql) + NotesOnClipboard;
    };
  };
  const Case cases[] = {
      {"sort by date into the folder", true,
       [this] {
         files.answers.push_back({home.Path("files/fixture by date.sql")});
         window->findChild<QAction*>("SortOnDate")->trigger();
       },
       [](const std::string& sql) {
         return "A deal database cannot be made in this folder: " + fs::path(sql).parent_path().string() +
                "\n\nPermission denied";
       }},
      {"opening with its statistics", true,
       [this] {
         ResetBridgeFile();
         Open(sql);
       },
       nullptr},
      {"the score board, the file locked", false, [this] { window->findChild<QAction*>("Scoreboard1")->trigger(); },
       nullptr},
      {"the filter window, the file locked", false, [this] { window->findChild<QAction*>("FilterDeals1")->trigger(); },
       nullptr},
      {"saving a changed contract, the folder locked", true, changeContract, stopped(FolderReason)},
      {"saving a changed contract, the file locked", false, changeContract, stopped(FileReason)},
      {"saving a played contract, the folder locked", true, savePlay, stopped(FolderReason)},
      {"saving a played contract, the file locked", false, savePlay, stopped(FileReason)},
      {"saving notes, the folder locked", true, saveNotes, notesMessage(FolderReason)},
      {"saving notes, the file locked", false, saveNotes, notesMessage(FileReason)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string before = FileContents(sql);
    {
      TUnwritable locked(home.Path(), {c.folderLocked ? fs::path(sql).parent_path() : fs::path(sql)});
      // the engine takes a file it may not write for reading only
      if (BridgeFile && !c.folderLocked) BridgeFile->Connection.Open(sql, false);
      messages.shown.clear();
      c.run();
      if (c.message)
        EXPECT_THAT(messages.shown, ElementsAre(c.message(sql)));
      else  // reading takes no writes
        EXPECT_THAT(messages.shown, ElementsAre());
      ExpectWindowGoesOn();
    }
    EXPECT_EQ(FileContents(sql), before);
    if (!BridgeFile->TableExists("Player")) {
      // once the folder takes writes again, the same file opens with its statistics
      Open(sql);
      ASSERT_NE(BridgeFile, nullptr);
      EXPECT_TRUE(BridgeFile->TableExists("Player"));
    }
    BridgeFile->Connection.Open(sql, false);
  }
}

// A collection on a read-only share opens as it stands when it needs no change: it is shown,
// browsed, counted and filtered without a write, and each command that must write says once that
// it is read-only. One that needs changes to be shown says so once.
TEST_F(WriteRefusals, AReadOnlyCollectionIsShownAsItStandsAndEachWriteSaysSoOnce) {
  BridgeFile->Connection.Commit();
  fs::create_directories(home.Path("share"));
  const auto copy = [this](const std::string& name, const char* change) {
    const std::string made = home.Path("share/" + name);
    fs::copy_file(sql, made);
    if (change) {
      TBDB file(made);
      file.Connection.Exec(change);
    }
    return made;
  };
  const std::string current = copy("club 'A' é.sql", nullptr);
  const std::string noStatistics = copy("no statistics.sql", "DROP TABLE Player");
  const std::string older = copy("older.sql", "PRAGMA user_version = 0");
  const auto mustChange = [](const std::string& file) {
    return "This file is read-only, and it must be changed before its deals can be shown: make it writable "
           "first, then open it again.\n\n" + file;
  };
  const std::string readOnly = "The command stopped, working on this file:\n" + current + "\n\n" + FileReason;
  const struct {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> messages;
  } commands[] = {
      {"the next deal", [this] { window->findChild<QAction*>("NextHand1")->trigger(); }, {}},
      {"the score board", [this] { window->findChild<QAction*>("Scoreboard1")->trigger(); }, {}},
      {"the filter window", [this] { window->findChild<QAction*>("FilterDeals1")->trigger(); }, {}},
      {"saving notes", SaveNotes, {"File handling error of deal:\n1\n\n" + readOnly + NotesOnClipboard}},
      {"saving a changed contract", [this] { ChangeContract(); }, {readOnly}},
      {"saving a played contract", [this] { SavePlay(); }, {readOnly}},
      {"the statistics pass",
       [this] {
         TGetFixedPlayer dialog(window.get());
         dialog.exec();
       },
       {readOnly}},
      {"sort by date into the share",
       [this] {
         files.answers.push_back({home.Path("share/by date.sql")});
         window->findChild<QAction*>("SortOnDate")->trigger();
       },
       {"A deal database cannot be made in this folder: " + home.Path("share") + "\n\nPermission denied"}},
  };
  const struct {
    std::string file;
    std::vector<std::string> messages;  // at its opening
  } openings[] = {{current, {}}, {noStatistics, {mustChange(noStatistics)}}, {older, {mustChange(older)}}};
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.file);
    const std::string before = FileContents(opening.file);
    {
      TUnwritable share(home.Path(), {home.Path("share"), opening.file});
      messages.shown.clear();
      Open(opening.file);
      EXPECT_EQ(messages.shown, opening.messages);
      if (opening.messages.empty()) {
        ASSERT_NE(BridgeFile, nullptr);
        EXPECT_EQ(BridgeFile->FileName, opening.file);
        EXPECT_EQ(BridgeFile->DealRec.ID, "1");
        for (const auto& command : commands) {
          SCOPED_TRACE(command.what);
          messages.shown.clear();
          command.run();
          EXPECT_EQ(messages.shown, command.messages);
          EXPECT_TRUE(window->findChild<QAction*>("Scoreboard1")->isEnabled());
          EXPECT_EQ(BridgeFile->FileName, opening.file);
        }
      } else {
        // as any file that cannot be opened: the collection before was closed first
        EXPECT_EQ(BridgeFile, nullptr);
      }
    }
    EXPECT_EQ(FileContents(opening.file), before);
    EXPECT_FALSE(fs::exists(opening.file + "-journal"));
    if (opening.messages.empty()) Open(sql);
  }
}

// A collection whose statistics cannot be made (its folder refuses writes, its disk is full) says
// why once, offers no new try that would fail the same way, and gives the screen back to the
// collection open before, whole; the file keeps what it had.
TEST_F(WriteRefusals, AFileWhoseStatisticsCannotBeMadeGivesTheScreenBackToTheFileBefore) {
  // a collection without its statistics, as a file of another program or version
  fs::create_directories(home.Path("other"));
  const std::string other = home.Path("other/club.sql");
  fs::copy_file(sql, other);
  {
    TBDB file(other);
    file.DropTable("Player");
    file.Connection.Vacuum();  // no free page left for a table
  }
  struct Case {
    const char* what;
    std::string file;     // the collection opened
    bool folderLocked;
    bool diskFull;        // once the bottom player is chosen
    std::vector<std::string> messages;
    bool playerAsked;
  };
  const Case cases[] = {
      {"a read-only folder", other, true, false,
       {"This collection cannot be written, so its statistics cannot be made and its deals cannot be shown:\r\n" +
        other + "\r\n\r\nThe file cannot be written here: its folder is read-only, or the file cannot be opened."},
       false},
      {"a full disk", other, false, true,
       {"The command stopped, working on this file:\n" + other + "\n\nThe disk is full."},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string opened = DatabaseNameOf(c.file);
    const std::string before = c.folderLocked ? FileContents(opened) : "";
    closer.closed.clear();
    closer.inspect = [&c](QWidget* modal) {
      if (c.diskFull && qobject_cast<TGetFixedPlayer*>(modal))
        BridgeFile->Connection.Exec("PRAGMA max_page_count = 1");  // no page more than it has
      TakeFixedPlayer(modal);
    };
    messages.shown.clear();
    messages.asked.clear();
    {
      std::unique_ptr<TUnwritable> locked;
      if (c.folderLocked) locked = std::make_unique<TUnwritable>(home.Path(), std::vector<fs::path>{home.Path("other")});
      Open(c.file);
    }
    EXPECT_EQ(messages.shown, c.messages);
    EXPECT_THAT(messages.asked, ElementsAre()) << "no new try that cannot succeed";
    EXPECT_EQ(std::count(closer.closed.begin(), closer.closed.end(), "GetFixedPlayer"), c.playerAsked ? 1 : 0);
    // the collection before, whole: its title, its first deal, its commands
    ExpectWindowGoesOn();
    EXPECT_EQ(BridgeFile->DealRec.ID, "1");
    EXPECT_TRUE(window->findChild<QAction*>("Scoreboard1")->isEnabled());
    EXPECT_THAT(window->windowTitle().toStdString(), HasSubstr("fixture"));
    EXPECT_FALSE(fs::exists(opened + "-journal")) << "no hot journal";
    if (c.folderLocked) {
      EXPECT_EQ(FileContents(opened), before);
    }
  }
  closer.inspect = TakeFixedPlayer;
}

// A collection that holds values no bridge result has, as an older version wrote them: it opens,
// its deal shows them unknown, once, and the window goes on from deal to deal.
TEST_F(WriteRefusals, StoredValuesNoResultHasShowAsUnknownOnce) {
  BridgeFile->Connection.Exec("UPDATE Game SET Score = 'EW 4294967716' WHERE ID = 1");
  BridgeFile->Connection.Exec("UPDATE Game SET Result = '42949682', Score = '-2147483648' WHERE ID = 2");
  BridgeFile->Connection.Commit();
  ResetBridgeFile();
  messages.shown.clear();
  Open(sql);
  ASSERT_NE(BridgeFile, nullptr);
  ASSERT_TRUE(WaitFor([] { return BridgeFile->DealRec.ID == "1"; }));
  EXPECT_EQ(BridgeFile->DealRec.Tags[tpScore], "?");
  for (int i = 0; i < 4; ++i) window->findChild<QAction*>("NextHand1")->trigger();
  for (int i = 0; i < 4; ++i) window->findChild<QAction*>("PriorHand1")->trigger();
  EXPECT_THAT(messages.shown, ElementsAre("This file holds scores or trick counts that no bridge result has; they "
                                          "are shown as unknown (?): " + sql));
  ExpectWindowGoesOn();
}

}  // namespace

// A dialog whose work on the way out fails.
class TFailingClose : public TDialogFrame {
 public:
  explicit TFailingClose(QWidget* parent) : TDialogFrame(TFrameSettings{}, parent) {}
  void FormClose() override {
    TDialogFrame::FormClose();
    throw std::runtime_error("the closing work failed");
  }
};

// Every way out of a window closes it, also when the work it does on the way out fails: the reason
// is shown once, and the window and the collection go on as they were before it opened.
TEST_F(WriteRefusals, AWindowClosesWhenItsWorkOnTheWayOutFails) {
  const std::string readOnly =
      "The command stopped, working on this file:\n" + sql + "\n\n" + FileReason;
  const struct {
    const char* what;
    int way;  // the dialog's result: Esc, Cancel, OK
    std::function<void()> run;
    std::vector<std::string> messages;
    size_t modals;  // the modal dialogs closed
  } cases[] = {
      {"the filter window's Esc, its selection refused by the file", TDialogFrame::mrClose,
       [this] { window->findChild<QAction*>("FilterDeals1")->trigger(); }, {readOnly, readOnly}, 1},
      {"the filter window's OK, its selection refused by the file", TDialogFrame::mrOK,
       [this] { window->findChild<QAction*>("FilterDeals1")->trigger(); }, {readOnly, readOnly}, 1},
      {"a dialog whose closing work fails", TDialogFrame::mrClose, [this] { TFailingClose(window.get()).exec(); },
       {"The command stopped, working on this file:\n" + sql +
        "\n\nAn unexpected error occurred.\n\n(the closing work failed)"},
       1},
      // then another window takes the focus, as the next command's does
      {"the notes window's Save/Exit, the notes refused by the file", TDialogFrame::mrOK,
       [this] {
         SaveNotes();
         window->activateWindow();
       },
       {"File handling error of deal:\n1\n\n" + readOnly + NotesOnClipboard}, 0},
  };
  SequenceList = {"1,0,P-P-P"};  // the filter then marks the deals in the file
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string filter = BridgeFile->Filter;
    const std::string before = FileContents(sql);
    closer.result = c.way;
    closer.closed.clear();
    {
      TUnwritable locked(home.Path(), {sql});
      BridgeFile->Connection.Open(sql, false);
      messages.shown.clear();
      c.run();
      EXPECT_EQ(messages.shown, c.messages);
      EXPECT_EQ(closer.closed.size(), c.modals) << "closed at the first try";
      EXPECT_FALSE(CommentForm->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      ExpectWindowGoesOn();
      EXPECT_EQ(BridgeFile->Filter, filter);
    }
    EXPECT_EQ(FileContents(sql), before);
    BridgeFile->Connection.Open(sql, false);
  }
  SequenceList.clear();
  closer.result = TDialogFrame::mrOK;
}
