#include "database/deal_notes.h"

#include <gtest/gtest.h>

#include "database/deal_database.h"
#include "message_recorder.h"
#include "temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

// The forms the readers and older files store, as the window shows them.
TEST(DealNotesTest, LinesOfStoredValues) {
  struct Case {
    Lines values;
    Lines lines;  // after "[Alerts]" and before the tag comments
  };
  const std::vector<Case> cases = {
      // Numbers count 1, 2, .. 10, 12 whatever the keys' order; "01" is note 1.
      {{"Note12=twelve", "Note2=two", "Note10=ten", "Note01=one"},
       {"(1) one", "(2) two", "(10) ten", "(12) twelve", " ", "[PlayNotes]", " "}},
      // A number and colon in the first three characters, a leading number in parentheses and the
      // blanks around the text go; backslash marks become suit marks, other backslashes go.
      {{"Note1=1: \\S5 \\qx ", "Note2=(2) \\NT", "Note3=(x"}, {"(1) !S5 qx", "(2) !NT", "(3) (x", " ", "[PlayNotes]", " "}},
      // Zeros alone are note 0; a million leading zeros go as one.
      {{"Note00=zero", "Note" + std::string(1000000, '0') + "3=strong"}, {"(0) zero", "(3) strong", " ", "[PlayNotes]", " "}},
      // Play notes by key: numbers first, then the cards.
      {{"PlayNoteSK=lead", "PlayNote3=no card", "playnoteH2= low "},
       {" ", "[PlayNotes]", "!3 no card", "!H2 low", "!SK lead", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front());
    Lines lines = TDealNotes::NoteLines(c.values, false, false);
    ASSERT_EQ(lines.front(), "[Alerts]");
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), c.lines);
  }
}

TEST(DealNotesTest, HeaderAndTagComments) {
  const Lines values = {"_HEADER=%,\"% about\",first,%", "_event=\"a, b\",c", "_Score=one\r\ntwo \\H",
                        "_Deal=", "_Vortanix=x", "_Other=not a tag"};
  EXPECT_EQ(TDealNotes::NoteLines(values, true, false),
            (Lines{"[Header]", "first", "%", " ", "[Alerts]", " ", "[PlayNotes]", " ", "[Event]", "a, b", "c",
                   "[Score]", "one", "two !H"}));
  // Without the header, and for a deal with its own commentary, whose comments are its own.
  EXPECT_EQ(TDealNotes::NoteLines(values, false, true), (Lines{"[Alerts]", " ", "[PlayNotes]", " "}));
}

TEST(DealNotesTest, TagLinesAreWholeTagsInAnyCase) {
  for (const char* line : {"[Alerts]", "[alerts]", "[PLAYNOTES]", "[Header]", "[Score] ", "[Vulnerable]"})
    EXPECT_TRUE(TDealNotes::IsTagLine(line)) << line;
  for (const char* line : {"[Foo]", "[Ale", "[]", "[Alerts", "Alerts]", "[Note]", "[Alerts][Play]"})
    EXPECT_FALSE(TDealNotes::IsTagLine(line)) << line;
}

// The keys the lines are stored under, with the deal's ID bound; another deal's rows stay.
TEST(DealNotesTest, SavedKeys) {
  TempFolder folder;
  MessageRecorder messages;
  TBDB db(folder.File("notes.sql"));
  db.SetDataValue("7", "Note1", "old");
  db.SetDataValue("7", "NOTE5", "old in capitals");
  db.SetDataValue("7", "PlayNoteS2", "old");
  db.SetDataValue("7", "_EVENT", "old");
  db.SetDataValue("7", "_Site", "emptied");
  db.SetDataValue("8", "Note1", "other deal");
  db.Connection.Commit();
  TDealNotes notes;
  EXPECT_TRUE(notes.SaveMemo(db, "7",
                             {"[alerts]", "(12) twelve ", "(3)", "", "[PlayNotes]", "!s3 small", "!7 free",
                              "[Event]", " one", "two, three", "", "", "[Site]"},
                             false));
  EXPECT_TRUE(messages.shown.empty());
  Lines rows;
  for (TRowSet data = db.Connection.Select("SELECT ID, Key, Value FROM Data ORDER BY ID, Key"); !data.Eof();
       data.Next())
    rows.push_back(data.Field(0) + " " + data.Field(1) + "=" + data.Field(2));
  EXPECT_EQ(rows, (Lines{"7 Note12=twelve", "7 Note3=?", "7 PlayNote7=free", "7 PlayNoteS3=small",
                         "7 _Event=\" one\",\"two, three\"", "8 Note1=other deal"}));
}

}  // namespace
