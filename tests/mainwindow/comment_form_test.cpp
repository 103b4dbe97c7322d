// The notes window over real files: what it shows, what it stores, and when.
#include "mainwindow/dialogs/comment_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gmock/gmock.h>

#include <QClipboard>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/comma_text.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "display/bridge_grid.h"
#include "display/commentary_view.h"
#include "main_window_fixture.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string Correct10 = "pbn/verifier/correct_10.pbn";
const std::string AbaLin = "lin/bbo-tourney/aba_17901_1047742261.lin";

using Lines = std::vector<std::string>;

// The Data rows of a deal as "Key=Value", in key order, bytes as stored.
Lines Rows(TBDB& db, const std::string& id) {
  Lines rows;
  for (TRowSet data = db.Connection.Select("SELECT Key, Cast(Value as Blob) FROM Data WHERE ID = ? ORDER BY Key",
                                           {DealId(id)});
       !data.Eof(); data.Next())
    rows.push_back(data.Field(0) + "=" + data.Field(1));
  return rows;
}

// The rows whose key starts with prefix.
Lines RowsOf(TBDB& db, const std::string& id, const std::string& prefix) {
  Lines rows = Rows(db, id);
  std::erase_if(rows, [&prefix](const std::string& row) { return !row.starts_with(prefix); });
  return rows;
}

// The lines of one section, without the tag line and the blank lines.
Lines Section(const Lines& lines, const std::string& tag) {
  Lines section;
  bool inside = false;
  for (const std::string& line : lines) {
    if (TDealNotes::IsTagLine(line)) {
      inside = line == "[" + tag + "]";
      continue;
    }
    if (inside && !TrimControls(line).empty()) section.push_back(line);
  }
  return section;
}

// The line goes at the end of the tag's section, or into a new section at the end.
void AddToSection(Lines& lines, const std::string& tag, const std::string& line) {
  auto at = std::find(lines.begin(), lines.end(), "[" + tag + "]");
  if (at == lines.end()) {
    lines.push_back("[" + tag + "]");
    lines.push_back(line);
    return;
  }
  for (++at; at != lines.end() && !TDealNotes::IsTagLine(*at);) ++at;
  lines.insert(at, line);
}

class CommentFormTest : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!fs::exists(TestData / "pbn")) GTEST_SKIP() << CorpusMissing(TestData);
    WriteSettings();
    CommentForm = new TCommentForm;
  }
  // A copy of a corpus file opened as the bridge file, every deal in the browsing list.
  void Open(const std::string& relative) {
    const std::string copy = home.Path("deals/" + fs::path(relative).filename().string());
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(TestData / relative, copy, fs::copy_options::overwrite_existing);
    OpenFile(copy);
  }
  void OpenFile(const std::string& name) {
    MainWindowTest::OpenFile(name);
    messages.shown.clear();  // the irregular deals of the corpus
  }
  // The deal loaded as the main window loads it, and its notes into the window.
  void Load(const std::string& id) {
    BridgeFile->DealRec.ID = id;
    BridgeFile->LoadDeal(id, BridgeFile->DealRec, false);
    CommentForm->ShowNotes();
  }
  std::string IdOfEvent(const std::string& event) const {
    const TRowSet row = BridgeFile->Connection.Select("SELECT ID FROM Game WHERE Event = ?", {event});
    return row.Eof() ? "" : row.Field(0);
  }
  // Puts lines into the grid as typing would.
  static void Type(const Lines& lines) {
    TBridgeGrid* memo = CommentForm->Memo;
    memo->SetRowCount(int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) memo->SetCells(0, int(i), lines[i]);
  }
  static Lines Shown() { return CommentForm->MemoLines(); }
};

}  // namespace

// Alerts in number order, each play note under its card, tag comments one line per item.
TEST_F(CommentFormTest, ShowsTheFilesNotes) {
  Open(Correct10);
  Load(IdOfEvent("test comment"));
  Lines lines = Shown();
  EXPECT_EQ(lines.front(), "[Alerts]");
  EXPECT_EQ(Section(lines, "Alerts"), (Lines{"(1) non-forcing 6-9 points, 6-card", "(2) two colors: clubs and diamonds",
                                             "(3) test note"}));
  EXPECT_EQ(Section(lines, "PlayNotes"),
            (Lines{"!CK test note", "!H2 test note", "!S7 test note", "!SK highest of series"}));
  EXPECT_EQ(Section(lines, "Event"), (Lines{" rest of Event comment", "{ 2nd Event comment }"}));
  EXPECT_EQ(Section(lines, "Auction").size(), 10u);
  EXPECT_EQ(CommentForm->windowTitle().toStdString(), "Comments # " + CurrentNotesID);

  Open(AbaLin);
  Load("1");
  lines = Section(Shown(), "Alerts");
  ASSERT_EQ(lines.size(), 10u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("(" + std::to_string(i + 1) + ") ")) << lines[i];
  EXPECT_EQ(lines[0], "(1) Major suit opening -- 5+ !S; 11-21 HCP; 12-22 total points");
  EXPECT_TRUE(Section(Shown(), "PlayNotes").empty());
}

// What is saved comes back as it was typed, and the alerts and play notes also through a PBN file.
TEST_F(CommentFormTest, EditedLinesComeBackAfterSavingAndThroughPbn) {
  struct Case {
    std::string file, event;  // the deal of that event, or deal 1 without one
    std::string newNote;      // on a card of the play
  };
  for (const Case& c : {Case{Correct10, "test comment", "!C5 a new note"}, Case{AbaLin, "", "!C3 a new note"}}) {
    SCOPED_TRACE(c.file);
    Open(c.file);
    const std::string id = c.event.empty() ? "1" : IdOfEvent(c.event);
    Load(id);
    Lines edited = Shown();
    for (std::string& line : edited) {
      if (line.starts_with("(2) ")) line = "(2) edited !H alert";
      if (line.starts_with("!SK ")) line = "!SK the lead, edited";
    }
    const auto playNotes = std::find(edited.begin(), edited.end(), "[PlayNotes]");
    ASSERT_NE(playNotes, edited.end());
    edited.insert(playNotes + 1, c.newNote);
    AddToSection(edited, "Score", "a new, \"quoted\" comment");
    CommentForm->show();
    Type(edited);
    CommentForm->SaveMenuClick();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_FALSE(CommentForm->isVisible());
    EXPECT_EQ(BridgeFile->PlayNotes.size(), Section(edited, "PlayNotes").size()) << "the deal shown has them";

    Load(id);
    Lines reloaded = Shown();
    // Sorted as loaded: the new play note takes its place among the cards.
    Lines expectedPlayNotes = Section(edited, "PlayNotes");
    std::sort(expectedPlayNotes.begin(), expectedPlayNotes.end());
    EXPECT_EQ(Section(reloaded, "PlayNotes"), expectedPlayNotes);
    EXPECT_EQ(Section(reloaded, "Alerts"), Section(edited, "Alerts"));
    EXPECT_EQ(Section(reloaded, "Score"), Section(edited, "Score"));
    EXPECT_EQ(Section(reloaded, "Event"), Section(edited, "Event"));

    const std::string written = home.Path("deals/written.pbn");
    BridgeFile->WritePBNFile(written, ImportProgress(), true);
    OpenFile(written);
    Load(c.event.empty() ? "1" : IdOfEvent(c.event));
    EXPECT_EQ(Section(Shown(), "Alerts"), Section(edited, "Alerts"));
    EXPECT_EQ(Section(Shown(), "PlayNotes"), expectedPlayNotes);
  }
}

// Looking is not editing: showing, leaving, hiding and "Save/Exit" store nothing.
TEST_F(CommentFormTest, NotesOnlyLookedAtKeepTheirRowsByteForByte) {
  Options.ShowHeader = true;
  Open(Correct10);
  for (const std::string& id : {BridgeFile->MinID, IdOfEvent("test comment"), std::string("2")}) {
    SCOPED_TRACE(id);
    const Lines before = Rows(*BridgeFile, id);
    Load(id);
    CommentForm->show();
    CommentForm->FormDeactivate();
    CommentForm->hide();
    CommentForm->show();
    CommentForm->SaveMenuClick();
    EXPECT_FALSE(CommentForm->isVisible());
    EXPECT_EQ(Rows(*BridgeFile, id), before);
  }
}

// Insert Row and Delete Row leave the lines as they were, yet the notes are stored again: the
// alert's blank after its number goes.
TEST_F(CommentFormTest, RowCommandsForceASave) {
  Open(Correct10);
  Load("1");
  const Lines loaded = Shown();
  ASSERT_EQ(loaded[1], "(1) non-forcing 6-9 points, 6-card");
  TBridgeGrid* memo = CommentForm->Memo;
  memo->SetRow(1);
  CommentForm->InsertMenuClick();
  EXPECT_EQ(Shown()[1], "");
  CommentForm->DeleteMenuClick();
  EXPECT_EQ(Shown(), loaded);
  EXPECT_EQ(CommentForm->LoadedText, "xx");
  CommentForm->show();
  CommentForm->SaveMenuClick();
  EXPECT_EQ(RowsOf(*BridgeFile, "1", "Note1"), (Lines{"Note1=non-forcing 6-9 points, 6-card"}));

  Load("1");
  memo->SetRow(2);
  CommentForm->UpMenuClick();
  EXPECT_EQ(Shown()[1], loaded[2]);
  EXPECT_EQ(memo->Row(), 1);
  memo->SetRow(memo->RowCount() - 1);
  const std::string last = Shown().back();
  CommentForm->DownMenuClick();
  EXPECT_EQ(Shown().size(), loaded.size() + 1);
  EXPECT_EQ(Shown().back(), last);
  EXPECT_EQ(Shown()[Shown().size() - 2], "");
}

// A format error names itself; its section keeps what was stored, the other sections are stored and
// the window stays open.
TEST_F(CommentFormTest, FormatErrorsKeepTheirSectionAndStoreTheOthers) {
  struct Case {
    std::string name;
    std::string after;  // the line after which the faulty line goes; empty: at the top
    std::string line;
    Lines shown;
    std::string kept;  // the keys that stay as stored
  };
  const std::string cardMessage = "PlayNotes must start with a card, formatted like: !S3 followed by your comment.";
  const std::vector<Case> cases = {
      {"no parenthesis", "[Alerts]", "3 no parenthesis",
       {"Alerts must start with number within parentheses; e.g. (2) My alert"}, "Note"},
      {"no card", "[PlayNotes]", "!X9 not a card", {"Invalid card format.\r\n!X9 not a card"}, "PlayNote"},
      {"too short", "[PlayNotes]", "!S3", {cardMessage + "\r\n!S3"}, "PlayNote"},
      {"no tag", "[PlayNotes]", "[Foo]",
       {"Only comment tags can start with \"[\"\r\n[Foo]", "No valid tags - see Users Guide"}, "PlayNote"},
      {"above the first tag", "", "a stray line", {"Error: the top comments need a valid [Tag]."}, "<none>"},
  };
  Open(Correct10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines before = Rows(*BridgeFile, "2");
    Load("2");
    Lines lines = Shown();
    for (std::string& line : lines) {
      if (line.starts_with("(1) ")) line = "(1) changed alert";
      if (line.starts_with("!SK ")) line = "!SK changed note";
    }
    lines.insert(c.after.empty() ? lines.begin() : std::find(lines.begin(), lines.end(), c.after) + 1, c.line);
    AddToSection(lines, "Play", c.name);
    CommentForm->show();
    Type(lines);
    messages.shown.clear();
    CommentForm->SaveMenuClick();
    EXPECT_EQ(messages.shown, c.shown);
    EXPECT_TRUE(CommentForm->isVisible());
    EXPECT_FALSE(CommentForm->NotesOK);
    auto keyed = [&c](const Lines& rows) {
      Lines kept = rows;
      std::erase_if(kept, [&c](const std::string& row) { return !row.starts_with(c.kept); });
      return kept;
    };
    EXPECT_EQ(keyed(Rows(*BridgeFile, "2")), keyed(before));
    const std::string play = BridgeFile->GetDataValue("2", "_Play", "");
    EXPECT_EQ(SplitCommaText(play).back(), c.name) << play;
    if (c.kept != "Note") {
      EXPECT_EQ(RowsOf(*BridgeFile, "2", "Note1"), (Lines{"Note1=changed alert"}));
    }
    if (c.kept != "PlayNote") {
      EXPECT_EQ(RowsOf(*BridgeFile, "2", "PlayNote"), (Lines{"PlayNoteSK=changed note"}));
    }
  }
}

// Stored forms of other programs and older files: keys in any case, comments joined by CR LF,
// numbered alerts, a play note no card names, the header, a deal with a commentary of its own.
TEST_F(CommentFormTest, KeysInAnyCaseAndOlderForms) {
  Options.ShowHeader = true;
  Open(Correct10);
  TBridgeINI& file = *BridgeFile;
  const std::string first = file.MinID;
  file.SetDataValue(first, "_HEADER", "\"% skipped\",\"first header line\",\"% kept after\"");
  file.SetDataValue(first, "_EVENT", "first\r\nsecond");
  file.SetDataValue(first, "Note01", "(1) numbered \\S");
  file.DeleteDataValue(first, "Note1");
  file.SetDataValue(first, "PlayNote3", "no card names me");
  file.Connection.Commit();
  Load(first);
  Lines lines = Shown();
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"[Header]", "first header line", "% kept after", " "}));
  EXPECT_EQ(Section(lines, "Alerts").front(), "(1) numbered !S");
  EXPECT_EQ(Section(lines, "PlayNotes"), (Lines{"!3 no card names me"}));
  EXPECT_EQ(Section(lines, "Event"), (Lines{"first", "second"}));

  for (std::string& line : lines)
    if (line == "[Alerts]") line = "[alerts]";
  lines.push_back("[Event]");  // a second section of a tag is not read
  lines.push_back("ignored");
  CommentForm->show();
  Type(lines);
  CommentForm->SaveMenuClick();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(RowsOf(file, first, "Note"), (Lines{"Note1=numbered !S", "Note2=two colors: clubs and diamonds"}));
  EXPECT_EQ(RowsOf(file, first, "PlayNote"), (Lines{"PlayNote3=no card names me"}));
  EXPECT_EQ(RowsOf(file, first, "_E"), (Lines{"_Event=first,second"}));
  EXPECT_EQ(file.GetDataValue(first, "_Header", ""), "\"% skipped\",\"first header line\",\"% kept after\"");

  // With its own commentary the deal's tag comments are neither shown nor stored here.
  file.SetDataValue(first, "_Vortanix", "line 1\r\nline 2\r\nline 3");
  file.Connection.Commit();
  Load(first);
  EXPECT_TRUE(CommentForm->HasOwnCommentary);
  EXPECT_TRUE(Section(Shown(), "Event").empty());
  Lines edited = Shown();
  AddToSection(edited, "Event", "not stored");
  Type(edited);
  CommentForm->SaveMenuClick();
  EXPECT_EQ(RowsOf(file, first, "_E"), (Lines{"_Event=first,second"}));
}

// The main window loads the notes of each deal it shows; an edit is stored for the deal it was made
// on after the window moved on. F1 shows and hides the window.
TEST_F(CommentFormTest, TheMainWindowMovesOnAndTheNotesStayWithTheirDeal) {
  StartWindow();
  Open(Correct10);
  Options.ShowComments = true;
  auto show = [this](const std::string& id) {
    BridgeFile->DealRec.ID = id;
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  };
  show("1");
  EXPECT_TRUE(CommentForm->isVisible());
  EXPECT_EQ(CurrentNotesID, "1");
  Lines lines = Shown();
  lines[1] = "(1) typed before moving on";
  Type(lines);
  const Lines second = Rows(*BridgeFile, "2");
  show("2");
  EXPECT_EQ(CurrentNotesID, "2");
  EXPECT_EQ(RowsOf(*BridgeFile, "1", "Note1"), (Lines{"Note1=typed before moving on"}));
  EXPECT_EQ(Rows(*BridgeFile, "2"), second);

  // A deal without notes leaves the window hidden.
  BridgeFile->Connection.Exec("DELETE FROM Data WHERE ID = 1");
  BridgeFile->Connection.Commit();
  show("1");
  EXPECT_FALSE(CommentForm->isVisible());
  QAction* f1 = window->findChild<QAction*>("Alert1");
  ASSERT_TRUE(f1 && f1->isEnabled());
  EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
  f1->trigger();
  EXPECT_TRUE(CommentForm->isVisible());
  f1->trigger();
  EXPECT_FALSE(CommentForm->isVisible());
}

// Esc in the window stores and closes it as "Save/Exit" does.
TEST_F(CommentFormTest, EscSavesAndCloses) {
  Open(Correct10);
  Load("1");
  CommentForm->show();
  Lines lines = Shown();
  lines[1] = "(1) by Esc";
  Type(lines);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(CommentForm->Memo, &esc);  // the grid leaves Esc to its window
  EXPECT_FALSE(CommentForm->isVisible());
  EXPECT_EQ(RowsOf(*BridgeFile, "1", "Note1"), (Lines{"Note1=by Esc"}));
}

// The window as a user sees it, in the build folder.
TEST_F(CommentFormTest, Screenshot) {
  Open(Correct10);
  Load(IdOfEvent("test comment"));
  Options.CommentsRect = {40, 40, 500, 600};
  CommentForm->show();
  QTest::qWait(50);
  const QString name = QCoreApplication::applicationDirPath() + "/notes_window_" + QGuiApplication::platformName() + ".png";
  ASSERT_TRUE(CommentForm->grab().save(name));
}

// Edits still in the window when another file was opened are not stored into that file.
TEST_F(CommentFormTest, NotesOfAFileNoLongerOpenGoNowhere) {
  Open(Correct10);
  Load("1");
  CommentForm->show();
  Lines lines = Shown();
  lines[1] = "(1) typed in the other file";
  Type(lines);
  Open(AbaLin);
  const Lines before = Rows(*BridgeFile, "1");
  CommentForm->hide();
  EXPECT_EQ(Rows(*BridgeFile, "1"), before);
}

// A file that refuses the save, whether it may not be written or its disk is full, keeps every row
// as it was; the window says once why and that the lines are on the clipboard, closes, and then
// follows the deals: the next deal shows its own alerts. Once the file takes notes again they are
// stored.
TEST_F(CommentFormTest, AFileThatRefusesTheSaveStaysAsItWasAndTheWindowFollowsTheDeals) {
  struct Case {
    const char* name;
    const char* fault;
    const char* mend;
    const char* reason;
    bool byHiding;
  };
  for (const Case& c : {Case{"read-only", "PRAGMA query_only = ON", "PRAGMA query_only = OFF", "readonly", false},
                        Case{"disk full",
                             "CREATE TRIGGER Full BEFORE INSERT ON Data BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                             "DROP TRIGGER Full", "disk full", true}}) {
    SCOPED_TRACE(c.name);
    Open(Correct10);
    Load("2");
    CommentForm->show();
    Lines lines = Shown();
    for (std::string& line : lines)
      if (line.starts_with("(1) ")) line = "(1) changed alert";
    AddToSection(lines, "Room", "a comment");
    Type(lines);
    const Lines before = Rows(*BridgeFile, "2");
    BridgeFile->Connection.Exec(c.fault);
    BridgeFile->Connection.Commit();
    messages.shown.clear();
    if (c.byHiding)
      CommentForm->hide();
    else
      CommentForm->SaveMenuClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("File handling error of deal:\n2\n\n", 0), 0u) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find(c.reason), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("working on this file:\n" + BridgeFile->FileName + "\n\n"), std::string::npos)
        << messages.shown[0];
    EXPECT_TRUE(messages.shown[0].ends_with("This file takes no notes now: the lines not stored are on the "
                                            "clipboard, and any more that are not stored go there too."))
        << messages.shown[0];
    EXPECT_EQ(Rows(*BridgeFile, "2"), before);
    EXPECT_FALSE(CommentForm->isVisible()) << "Save/Exit closes the window all the same";
    std::string copied;
    for (const std::string& line : lines) copied += line + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied);

    Load("3");  // the main window moves on, and the window with it
    EXPECT_EQ(CurrentNotesID, "3");
    Lines third = Shown();
    EXPECT_NE(third, lines);
    // a second refusal on the same file goes to the clipboard without another box
    CommentForm->show();
    AddToSection(third, "Room", "another comment");
    Type(third);
    CommentForm->SaveMenuClick();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(QGuiApplication::clipboard()->text().toStdString().find("another comment"), std::string::npos);

    BridgeFile->Connection.Exec(c.mend);
    BridgeFile->Connection.Commit();
    messages.shown.clear();
    Load("2");
    CommentForm->show();
    Type(lines);
    CommentForm->SaveMenuClick();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(CommentForm->isVisible());
    EXPECT_EQ(RowsOf(*BridgeFile, "2", "Note1"), (Lines{"Note1=changed alert"}));
    EXPECT_EQ(SplitCommaText(BridgeFile->GetDataValue("2", "_Room", "")).back(), "a comment");
  }
}

// The zoom keys zoom the window and are kept as its zoom step.
TEST_F(CommentFormTest, ZoomKeys) {
  Options.Zooming = true;
  Open(Correct10);
  Load("1");
  CommentForm->show();
  const int rowHeight = CommentForm->Memo->DefaultRowHeight();
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier, "+");
  QCoreApplication::sendEvent(CommentForm, &plus);
  EXPECT_EQ(Options.ZoomNotes, 10);
  EXPECT_GT(CommentForm->Memo->DefaultRowHeight(), rowHeight);
}

// The program's end frees the window while it is open: its edits are stored first.
TEST_F(CommentFormTest, EditsAreStoredWhenTheWindowGoes) {
  Open(Correct10);
  Load("1");
  CommentForm->show();
  Lines lines = Shown();
  lines[1] = "(1) stored at the end";
  Type(lines);
  EXPECT_FALSE(CommentForm->testAttribute(Qt::WA_QuitOnClose));
  delete CommentForm;
  CommentForm = nullptr;
  EXPECT_EQ(RowsOf(*BridgeFile, "1", "Note1"), (Lines{"Note1=stored at the end"}));
}

// A deal with a commentary of its own shows it as a page above its notes, laid out in columns
// only when the file was read from a LIN file.
TEST_F(CommentFormTest, TheDealsOwnCommentaryIsShownAsAPage) {
  const std::string commentary = "first line\r\n^aNorth^cSouth\r\nLead \\S5\r\nlast line";
  using ::testing::HasSubstr;
  using ::testing::Not;
  for (const std::string& file : {Correct10, AbaLin}) {
    SCOPED_TRACE(file);
    Open(file);
    BridgeFile->SetDataValue("1", "_Vortanix", commentary);
    BridgeFile->Connection.Commit();
    Load("1");
    CommentForm->show();
    EXPECT_TRUE(CommentForm->HasOwnCommentary);
    EXPECT_TRUE(CommentForm->HtmlViewer1->isVisible());
    EXPECT_EQ(CommentForm->windowTitle().toStdString(), "Comments - " + BridgeFile->DealRec.Event);
    const std::string shown = CommentForm->HtmlViewer1->toPlainText().toStdString();
    EXPECT_THAT(shown, HasSubstr("Lead \u2660"));
    EXPECT_THAT(shown, Not(HasSubstr("first line")));
    EXPECT_EQ(shown.find("^a") == std::string::npos, BridgeFile->ReadFromLinFile());
    Load("2");  // no commentary: the notes alone
    EXPECT_FALSE(CommentForm->HtmlViewer1->isVisible());
    CommentForm->hide();
  }
}
