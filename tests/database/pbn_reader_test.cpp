// The PBN reader through the open bridge file: a PBN file becomes the database beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/pbn_reader.h"
#include "database/team_cards/team_matches.h"
#include "message_recorder.h"
#include "report_text.h"
#include "temp_folder.h"
#include "file_contents.h"
#include "corpus_folder.h"
#include "pbn_export_check.h"
#include "whole_file_pbn.h"

namespace fs = std::filesystem;

namespace {


void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

// A Game column as stored; "<no row>" when the deal is missing.
std::string Game(TBDB& db, int id, const std::string& column) {
  TRowSet rows = db.Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
  return rows.Eof() ? "<no row>" : rows.Field(0);
}

std::string Data(TBDB& db, int id, const std::string& key) {
  TRowSet rows = db.Connection.Select("SELECT Value FROM Data WHERE ID = ? AND Key = ?", {(long long)id, key});
  return rows.Eof() ? "<none>" : rows.Field(0);
}

std::vector<std::string> DataKeys(TBDB& db, int id) {
  std::vector<std::string> keys;
  for (TRowSet rows = db.Connection.Select("SELECT Key FROM Data WHERE ID = ? ORDER BY Key", {(long long)id});
       !rows.Eof(); rows.Next())
    keys.push_back(rows.Field(0));
  return keys;
}

class PbnReaderTest : public ::testing::Test {
 protected:
  // Converts text, written as the file "deals.pbn", and keeps the open file in db. What the reading
  // found is told as the window tells it.
  TBridgeINI& Read(const std::string& text) {
    WriteFile(folder.File("deals.pbn"), text);
    db = std::make_unique<TBridgeINI>(folder.File("deals.pbn"));
    EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
    TellReport(db->Report);
    return *db;
  }
  // Converts a copy of a file of the outside test corpus.
  TBridgeINI& ReadTestFile(const std::string& relative) {
    const fs::path source = TestData / relative;
    if (!fs::exists(source)) ADD_FAILURE() << "missing " << source;
    const std::string copy = folder.File(source.filename().string());
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    db = std::make_unique<TBridgeINI>(copy);
    TellReport(db->Report);
    return *db;
  }
  void SetUp() override {
    if (!fs::exists(TestData / "pbn")) GTEST_SKIP() << CorpusMissing(TestData);
  }

  TempFolder folder;
  MessageRecorder messages;
  std::unique_ptr<TBridgeINI> db;
};

// The reader needs no outside file.
class PbnSyntaxTest : public PbnReaderTest {
 protected:
  void SetUp() override {}
};

const std::string Deal1 = "N:AKQ2.J54.T83.K2 J6.AQ92.K764.J83 T843.KT7.AQJ.Q75 975.863.952.AT964";

TEST_F(PbnReaderTest, EveryCorpusFileConverts) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(TestData)) {
    const std::string ext = UpperAscii(entry.path().extension().string());
    if (!entry.is_regular_file() || ext != ".PBN") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    messages.shown.clear();
    TBridgeINI& file = ReadTestFile(fs::relative(entry.path(), TestData).string());
    // a test record of comments alone holds no deal: reported, and no database is left
    if (entry.path().filename() == "test_record_with_escape_in_comment.pbn") {
      EXPECT_FALSE(file.IsOpen());
      continue;
    }
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(FileExists(file.FileName));
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      EXPECT_FALSE(IsScratchFileName(entry.path().string())) << entry.path() << " left";
    // Every row came from the file: IDs 1..n without gaps.
    const int deals = file.CountRows("Game");
    EXPECT_EQ(file.LastID(), IntToStr(deals));
  }
  EXPECT_GE(files, 40);
}

TEST_F(PbnReaderTest, TwoTablesOfOneBoard) {
  TBridgeINI& file = ReadTestFile("pbn/endplay/example1.pbn");
  EXPECT_EQ(file.CountRows("Game"), 2);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Game(file, 1, "Deal"), "N:T32.AKQ7.T3.AQJT A9864.83.AK4.987 J.JT9542.72.K653 KQ75.6.QJ9865.42");
  EXPECT_EQ(Game(file, 1, "Contract"), "5H");
  EXPECT_EQ(Game(file, 1, "Result"), "10");
  EXPECT_EQ(Game(file, 1, "Auction"), "N,1C,1S,2H,4S,5H,Pass,Pass,Pass");
  EXPECT_EQ(Game(file, 1, "Play"), "W,DQ,D3,D4,D2,SK,S2,S4,SJ,DJ,DT,DK,D7,*");
  EXPECT_EQ(Game(file, 1, "Score"), "-50");
  EXPECT_EQ(Game(file, 1, "Room"), "Open");
  // scored as IMPs, and the file's "?" kept beside it
  EXPECT_EQ(Game(file, 1, "Scoring"), "IMP");
  EXPECT_EQ(Data(file, 1, AssumedValueKey("Scoring")), "IMP");
  EXPECT_EQ(Data(file, 1, "HomeTeam"), "J-germany");
  EXPECT_EQ(Game(file, 2, "West"), "Kornek A");
  EXPECT_EQ(Game(file, 2, "Room"), "Closed");
  EXPECT_EQ(Data(file, 2, "Table"), "7");  // the table's number, which stays as it is
  EXPECT_EQ(Game(file, 2, "Score"), "420");
  EXPECT_EQ(Game(file, 2, "Auction"), "N,1NT,Pass,4C,Pass,4H,Pass,Pass,Pass");
}

TEST_F(PbnReaderTest, OnlineExportWithNotesTablesAndUtf8) {
  TBridgeINI& file = ReadTestFile("pbn/endplay/example2.pbn");
  EXPECT_EQ(file.CountRows("Game"), 299);
  // Deal 1: a passed-out board with its double-dummy table.
  EXPECT_EQ(Game(file, 1, "Auction"), "S,Pass,Pass,Pass,Pass");
  EXPECT_EQ(Game(file, 1, "Contract"), "Pass");
  EXPECT_EQ(Game(file, 1, "ScoreIMP"), "4");
  // N: C7 D6 H6 S7 NT7, E: C5 D7 H7 S6 NT6, S: C7 D5 H5 S7 NT7, W as E.
  EXPECT_EQ(Game(file, 1, "OptimumResultTable"), "76677577667557757766");
  EXPECT_EQ(Game(file, 1, "OptimumScore"), "90");
  EXPECT_EQ(Data(file, 1, "DoubleDummyTricks"), "77667775576677566775");
  // Deal 2: note references in the auction, cards not given in the play.
  EXPECT_EQ(Game(file, 2, "Contract"), "1NT");
  EXPECT_EQ(Game(file, 2, "Auction"), "S,1C=1=,Pass,1NT=2=,Pass,Pass,Pass");
  EXPECT_EQ(Data(file, 2, "Note1"), " 11-13,17-19 or clubs");
  EXPECT_EQ(Data(file, 2, "Note2"), " 9-11, no 4cM");
  EXPECT_EQ(Game(file, 2, "Play"),
            "E,D4,DJ,D3,D5,S5,S2,S3,SK,SQ,SA,S4,ST,D7,SJ,S6,S8,H5,S9,S7,H6,D8,D6,D2,DA,C8,CQ,CK,C4,-,-,H3,-,*");
  EXPECT_EQ(Game(file, 2, "Score"), "120");
  EXPECT_EQ(Game(file, 2, "ScoreIMP"), "1");
  // Deal 51, board 12: suit symbols in a note.
  EXPECT_EQ(Game(file, 51, "Board"), "12");
  EXPECT_EQ(Data(file, 51, "Note1"), " 5+\u2660, 3+\u2665");
}

TEST_F(PbnReaderTest, Latin1NamesAndDoubledContract) {
  TBridgeINI& file = ReadTestFile("pbn/verifier/correct_21.pbn");
  EXPECT_EQ(Game(file, 1, "OptimumScore"), "100");
  EXPECT_EQ(Game(file, 1, "OptimumResultTable"), "96566378769656637877");
  EXPECT_EQ(Game(file, 2, "Site"), "Hotel Des Indes\u00a0- The Hague, Netherlands, NLD");
  EXPECT_EQ(Game(file, 2, "Contract"), "5CX");
  EXPECT_EQ(Game(file, 2, "Auction"), "W,2D,3C,4H,5C,Pass,Pass,X,Pass,Pass,Pass");
  EXPECT_EQ(Game(file, 2, "Play"), "E,SK,ST,S4,S2,HK,H5,H2,C7,S6,C2,S5,S3,H3,HA,H6,D4,*");
  EXPECT_EQ(Game(file, 2, "Result"), "NS 11");
  EXPECT_EQ(Game(file, 2, "Score"), "550");
  EXPECT_EQ(Game(file, 2, "ScoreIMP"), "10");
  // a row for each of the sixteen cards played: the table is whole
  const std::vector<std::string> optimumPlay = SplitCommaText(Data(file, 2, "OptimumPlayTable"));
  ASSERT_EQ(optimumPlay.size(), 17u);
  EXPECT_EQ(optimumPlay[0], "S\\8R;H\\8R;D\\8R;C\\8R");
  EXPECT_EQ(optimumPlay[1], "KQ86    -       QJ      K");
  EXPECT_EQ(optimumPlay[16], "-       QT843   -       -");
}

// The verifier's files of the copy rules: "##" headers redefined in mid-file without "##", a "#"
// that stops the hidden hands, "##" alone for the players' names and an empty North.
TEST_F(PbnReaderTest, VerifierFilesCopyTheirTagsAsTheStandardSays) {
  struct GameValues {
    int game;
    std::string hidden, date, event, west, north;  // "?" and "<none>": no value
  };
  const std::string autumn = "Autumn regional", schiphol = "International Amsterdam Airport Schiphol Bridgetournament",
                    louis = "Mixed Pairs - St. Louis, Mo. - May 1970";
  const std::vector<std::pair<std::string, std::vector<GameValues>>> files = {
      {"pbn/verifier/correct_20.pbn",
       {{1, "<none>", "1980.10.24", autumn, "?", "?"},
        {2, "WNE", "1980.10.24", autumn, "?", "?"},
        {3, "WNE", "1980.10.24", autumn, "?", "?"},
        {7, "NES", "1980.10.24", autumn, "?", "?"},
        {8, "NES", "1980.10.24", autumn, "?", "?"},
        {11, "ESW", "1980.10.24", autumn, "?", "?"},
        {14, "SWN", "1980.10.24", autumn, "?", "?"},
        {15, "SWN", "1980.10.24", autumn, "?", "?"},
        {16, "<none>", "1995.06.10", schiphol, "Podgor", "Westra"},
        {19, "<none>", "1995.06.10", schiphol, "Podgor", "Westra"},
        {23, "<none>", "1999.05.12", louis, "GIB 2.6.2", "GIB 2.6.2"},
        {24, "<none>", "1995.06.10", schiphol, "Podgor", "Westra"},
        {37, "<none>", "1999.05.12", louis, "Betty", "?"},
        {46, "<none>", "1999.01.29", louis, "Betty", "?"}}},
      {"pbn/verifier/correct_21.pbn",
       {{1, "<none>", "?", "?", "?", "?"},
        {2, "<none>", "1998.01.15", "12th Cap Gemini World Top Tournament 1998", "Blakset", "Sun"}}},
  };
  for (const auto& [name, games] : files) {
    SCOPED_TRACE(name);
    TBridgeINI& file = ReadTestFile(name);
    for (const GameValues& g : games) {
      SCOPED_TRACE(g.game);
      EXPECT_EQ(Data(file, g.game, "Hidden"), g.hidden);
      EXPECT_EQ(Game(file, g.game, "Date"), g.date);
      EXPECT_EQ(Game(file, g.game, "Event"), g.event);
      EXPECT_EQ(Game(file, g.game, "West"), g.west);
      EXPECT_EQ(Game(file, g.game, "North"), g.north);
    }
  }
  // the hands are hidden in games 2 to 15 only
  EXPECT_EQ(db->Connection.Select("SELECT COUNT(*) FROM Data WHERE Key = 'Hidden'").Field(0), "0");
  TBridgeINI& twenty = ReadTestFile("pbn/verifier/correct_20.pbn");
  EXPECT_EQ(twenty.Connection.Select("SELECT MIN(ID) || '-' || MAX(ID) || '/' || COUNT(*) FROM Data WHERE Key = 'Hidden'")
                .Field(0),
            "2-15/14");
}

TEST_F(PbnReaderTest, CommentaryAndCopiedTags) {
  TBridgeINI& file = ReadTestFile("pbn/collection/Cap98bu1.pbn");
  EXPECT_EQ(file.CountRows("Game"), 10);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Game(file, 1, "Contract"), "6D");
  EXPECT_EQ(Game(file, 1, "Play"), "W,CJ,CA,C2,C8,D8,D6,D3,DA,*");
  const std::vector<std::string> header = SplitCommaText(Data(file, 1, "_HEADER"));
  ASSERT_FALSE(header.empty());
  EXPECT_EQ(header[0], "{");
  const std::vector<std::string> playComment = SplitCommaText(Data(file, 1, "_Play"));
  ASSERT_EQ(playComment.size(), 7u);
  EXPECT_EQ(playComment[0], "{Jason played five rounds of diamonds. He went to");
  EXPECT_EQ(playComment[6], "no swing.}");
  // [Event "#"] repeats the event of the deal before.
  EXPECT_EQ(Game(file, 2, "Event"), "12th Cap Gemini World Top Tournament 1998");
  EXPECT_EQ(Game(file, 2, "Board"), "3");
}

TEST_F(PbnReaderTest, CommentsBetweenTagsAndDeclarerFromContract) {
  TBridgeINI& file = ReadTestFile("pbn/endplay/example4.pbn");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Data(file, 1, "HomeTeam"), "Poland");
  EXPECT_EQ(Data(file, 1, "_HomeTeam"), "\"{ this is a\",\"comment }\"");
  EXPECT_EQ(Data(file, 1, "_VisitTeam"), "\" this is also a comment\"");
  EXPECT_EQ(Data(file, 1, "_West"), "\"{ this is also a comment }\"");
  EXPECT_EQ(Game(file, 1, "Date"), "2012.08.??");
}

TEST_F(PbnReaderTest, BraceCommentsOfEveryShape) {
  TBridgeINI& file = ReadTestFile("pbn/verifier/test_record_with_lots_of_curlies.pbn");
  // The comment closes at its "}" and the tags after it are read again.
  EXPECT_EQ(Data(file, 1, "_Deal"), "\"{ {}\",\"{  comment is open\",\" \",\"{ {{{ }\"");
  EXPECT_EQ(Game(file, 2, "OptimumScore"), "300");  // EW -300
  TBridgeINI& second = ReadTestFile("pbn/verifier/test_record_with_empty_line_in_comment.pbn");
  EXPECT_EQ(second.CountRows("Game"), 1);
  EXPECT_EQ(Game(second, 1, "OptimumScore"), "300");
}

TEST_F(PbnReaderTest, ReportsErrorsWithBoardAndLineAndSavesThem) {
  TBridgeINI& file = ReadTestFile("pbn/verifier/errors_10.pbn");
  // One message for the file: a Result that is no count of tricks ("C-2") has the one rule of
  // values no result has, then the missing declarers, then the faults.
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string notes =
      "Result \"C-2\" of deal 20 is no bridge result: it is read as unknown (\"?\"), as is any other such value of "
      "this file.\n\nA Contract exists but no Declarer for these ID numbers:\n18, 19, 24\n\n";
  ASSERT_TRUE(messages.shown[0].starts_with(notes)) << messages.shown[0];
  const std::string summary = messages.shown[0].substr(notes.size());
  const std::string errorFile = folder.File("Error.txt");
  // Marks of irregularities in their form are taken as the file gives them, also where the deal
  // shows no revoke or insufficient bid (games 50 to 53, 56): only one mark after another is a fault.
  EXPECT_EQ(file.Report.FaultCount, 26u);
  EXPECT_EQ(file.Report.Faults[0].Line, 11);
  EXPECT_EQ(file.Report.Faults[0].Quoted, "[Event]");
  EXPECT_TRUE(summary.starts_with("26 total errors in\n" + folder.File("errors_10.pbn") +
                                  "\nAll error messages saved in \n" + errorFile + "\n"))
      << summary;
  const std::string saved = FileContents(errorFile);
  EXPECT_TRUE(saved.starts_with("\r\nBoard \r\nMissing \" in tag \r\n[Event]\r\nLook near line 11\r\n")) << saved;
  EXPECT_GT(file.CountRows("Game"), 50);
}

TEST_F(PbnReaderTest, TextEncodingsAreDetected) {
  const std::vector<std::string> utf8 = LoadTextAsUtf8((TestData / "pbn/endplay/example2.pbn").string());
  EXPECT_EQ(utf8[2982], "[Note \"1: 5+\u2660, 3+\u2665\"]");
  const std::vector<std::string> latin1 = LoadTextAsUtf8((TestData / "pbn/verifier/correct_21.pbn").string());
  EXPECT_EQ(latin1[47], "[Site \"Hotel Des Indes\u00a0- The Hague, Netherlands, NLD\"]");
}

// Tags, deals, comments and the copy features, each on a small file.
TEST_F(PbnSyntaxTest, TagsOfADeal) {
  TBridgeINI& file = Read(
      "% PBN 2.1\n% EXPORT\n"
      "[Event \"\"]\n"
      "[Site \"##Club\"] ; rest of the line\n"
      "[EVENT \"Spring\"][Board \"7\"]\n"
      "[West \"O'Neil \\\"Ace\\\" {x} %y\"]\n"
      "[Note \"1:Weak two\"]\n"
      "[Note \"Alert\"]\n"
      "[Room \"o\"]\n[Table \"Open\"]\n"
      "[SCOREIMP \"NS 3\"]\n"
      "[Declarer \"-\"]\n"
      "[Play \"W\"]\n*\n"
      "[Note \"2:after the play\"]\n"
      "\n"
      "[Event \"#\"]\n[Room \"X\"]\n[Table \"11\"]\n[Deal \"#\"]\n"
      "\n"
      "[Site \"Home\"]\n");
  EXPECT_EQ(file.CountRows("Game"), 3);
  EXPECT_EQ(Game(file, 1, "Event"), "Spring");
  EXPECT_EQ(Game(file, 1, "Site"), "Club");
  EXPECT_EQ(Data(file, 1, "_Site"), "\" rest of the line\"");
  EXPECT_EQ(Game(file, 1, "Board"), "7");
  EXPECT_EQ(Game(file, 1, "West"), "O'Neil \"Ace\" {x} %y");
  EXPECT_EQ(Data(file, 1, "Note1"), "Weak two");
  EXPECT_EQ(Data(file, 1, "Note99"), "Alert");
  EXPECT_EQ(Data(file, 1, "PlayNote2"), "after the play");
  EXPECT_EQ(Game(file, 1, "Room"), "Open");
  EXPECT_EQ(Data(file, 1, "Table"), "Open");
  EXPECT_EQ(Game(file, 1, "ScoreIMP"), "3");
  EXPECT_EQ(Game(file, 1, "Declarer"), "?");
  EXPECT_EQ(Game(file, 1, "Scoring"), "IMP");
  EXPECT_EQ(Game(file, 1, "Date"), "?");
  EXPECT_EQ(Game(file, 2, "Event"), "Spring");
  EXPECT_EQ(Game(file, 2, "Site"), "Club");
  EXPECT_EQ(Game(file, 2, "Room"), "Closed");
  EXPECT_EQ(Data(file, 2, "Table"), "11");
  EXPECT_EQ(Game(file, 2, "Deal"), "");
  EXPECT_EQ(Game(file, 3, "Site"), "Home");
  EXPECT_EQ(Game(file, 3, "Event"), "?");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "\nBoard 7\nCan not use # feature\n[Deal \"#\"]\nLook near line 20\n");
}

// The copy rules over five games, for tags with a Game column and keys without one: "##" gives its
// text to every later game, also when it is empty; a value given later without "##" replaces it and
// goes on, an empty one ([North ""]) too; "#" is the value of the game before and ends the copying.
// The export for other programs gives every game the same values again, in the standard's export form.
TEST_F(PbnSyntaxTest, CopiedValuesOverFiveGames) {
  struct Row {
    std::string tag;
    std::array<std::string, 5> given;  // "" gives no tag, Empty a tag of no value
    std::array<std::string, 5> stored;  // "?": no value, none at all for a key without a Game column
  };
  const std::string Empty = "\"\"";
  const std::vector<Row> rows = {
      {"Date", {"##2024.01.01", "", "2024.01.02", "", ""},
       {"2024.01.01", "2024.01.01", "2024.01.02", "2024.01.02", "2024.01.02"}},
      {"Site", {"##Club", "", "", "", ""}, {"Club", "Club", "Club", "Club", "Club"}},
      {"West", {"Anne", "##", "", "Bob", ""}, {"Anne", "?", "?", "Bob", "Bob"}},
      {"North", {"##Lee", "", "#", "", "Kim"}, {"Lee", "Lee", "Lee", "?", "Kim"}},
      {"Event", {"Spring", "", "#", "", ""}, {"Spring", "?", "Spring", "?", "?"}},
      {"Hidden", {"##NES", "", "#", "", ""}, {"NES", "NES", "NES", "?", "?"}},
      {"Stage", {"##Final", "", "Semi", "", "#"}, {"Final", "Final", "Semi", "Semi", "Semi"}},
      {"Annotator", {"##", "", "Jo", "", ""}, {"?", "?", "Jo", "Jo", "Jo"}},
      {"South", {"##Sue", "", Empty, "", "Sam"}, {"Sue", "Sue", "?", "?", "Sam"}},
      {"Round", {"##R1", Empty, "", "R2", ""}, {"R1", "?", "?", "R2", "R2"}},
  };
  std::string text;
  for (size_t game = 0; game < 5; ++game) {
    text += "[Board \"" + IntToStr(int(game) + 1) + "\"]\n";
    for (const Row& row : rows)
      if (!row.given[game].empty())
        text += "[" + row.tag + " " + (row.given[game] == Empty ? Empty : "\"" + row.given[game] + "\"") + "]\n";
    text += "\n";
  }
  const auto expectStored = [&](TBDB& read, const std::string& how) {
    ASSERT_EQ(read.CountRows("Game"), 5) << how;
    for (const Row& row : rows)
      for (size_t game = 0; game < 5; ++game) {
        const bool column = TagIndex(row.tag) != tpData;
        std::string value = column ? Game(read, int(game) + 1, row.tag) : Data(read, int(game) + 1, row.tag);
        if (value == "<none>" || value.empty()) value = "?";  // not known, and not written
        EXPECT_EQ(value, row.stored[game]) << how << ": " << row.tag << " of game " << game + 1;
      }
  };
  TBridgeINI& file = Read(text);
  expectStored(file, "read");

  const std::string exported = WholeFilePbn(file, folder.File("written.pbn"), true);
  EXPECT_THAT(pbn_export_check::Read(exported).Faults, ::testing::IsEmpty()) << exported;
  std::ofstream(folder.File("again.pbn"), std::ios::binary) << exported;
  TBridgeINI again(folder.File("again.pbn"));
  expectStored(again, "exported and read again");
  EXPECT_TRUE(messages.shown.empty());
}

// A scoring the file does not give is scored as IMPs by every view, from the reading on and after an
// export read again, while the exports give it as not known: "?" in the mandatory tag, as the
// standard has it, never "IMP" as if the file had said so. A scoring given is written as given.
TEST_F(PbnSyntaxTest, AScoringTheFileDidNotGiveStaysNotKnown) {
  const struct {
    std::string given;  // "" gives no tag
    std::string stored, written;
  } games[] = {
      {"", "IMP", "?"},           {"?", "IMP", "?"},        {"\"\"", "IMP", "?"}, {"-", "IMP", "?"},
      {"#", "IMP", "?"},          {"MP", "MP", "MP"},       {"#", "MP", "MP"},       {"##IMP", "IMP", "IMP"},
      {"", "IMP", "IMP"},         {"\"##\"", "IMP", "?"}, {"", "IMP", "?"},
      {"Matchpoints", "Matchpoints", "Matchpoints"},
  };
  std::string text;
  int board = 0;
  for (const auto& game : games) {
    ++board;
    text += "[Board \"" + IntToStr(board) + "\"]\n[Room \"" + (board % 2 ? "Open" : "Closed") + "\"]\n";
    if (!game.given.empty())
      text += "[Scoring " + (game.given.starts_with('"') ? game.given : "\"" + game.given + "\"") + "]\n";
    text += "\n";
  }
  const auto expectViews = [&](TBDB& read, const std::string& how) {
    ASSERT_EQ(read.CountRows("Game"), int(std::size(games))) << how;
    for (size_t i = 0; i < std::size(games); ++i)
      EXPECT_EQ(Game(read, int(i) + 1, "Scoring"), games[i].stored) << how << ", game " << i + 1;
    ListTeamMatches(read);  // the closed rooms of IMPs make a match, as right after opening
    EXPECT_EQ(TeamMatchList.size(), 1u) << how;
  };
  TBridgeINI& file = Read(text);
  expectViews(file, "read");
  for (const bool forOtherPrograms : {false, true}) {
    const std::string how = forOtherPrograms ? "for other programs" : "the program's own";
    const std::string exported = WholeFilePbn(file, folder.File(how + ".pbn"), forOtherPrograms);
    const pbn_export_check::Reading reading = pbn_export_check::Read(exported);
    EXPECT_THAT(reading.Faults, ::testing::IsEmpty()) << exported;
    ASSERT_EQ(reading.Games.size(), std::size(games)) << how;
    for (size_t i = 0; i < std::size(games); ++i)
      EXPECT_EQ(reading.Games[i].Values.at("Scoring"), games[i].written) << how << ", game " << i + 1;
    std::ofstream(folder.File(how + " again.pbn"), std::ios::binary) << exported;
    TBridgeINI again(folder.File(how + " again.pbn"));
    expectViews(again, how + ", exported and read again");
  }
  // The statistics' pass over a collection of an older version, whose Game row holds the file's "?".
  file.Connection.Exec("UPDATE Game SET Scoring = '?' WHERE ID = 1; DELETE FROM Data WHERE ID = 1");
  file.AssumeImpScoring("");
  EXPECT_EQ(Game(file, 1, "Scoring"), "IMP");
  const pbn_export_check::Reading reading = pbn_export_check::Read(WholeFilePbn(file, folder.File("older.pbn"), true));
  ASSERT_FALSE(reading.Games.empty());
  EXPECT_EQ(reading.Games[0].Values.at("Scoring"), "?");
  EXPECT_TRUE(messages.shown.empty());
}

// A string stands for its text: "\"" and "\\" for a quote and a backslash; the export writes them
// back. A table's header keeps its backslashes, which are its columns' widths.
TEST_F(PbnSyntaxTest, EscapesInStrings) {
  TBridgeINI& file = Read(
      "[Event \"The \\\"Big\\\" Game\"]\n[Site \"C:\\\\Club\"]\n[North \"Anne \\\"Tex\\\" Lee\"]\n"
      "[Board \"1\"]\n[Dealer \"N\"]\n[Auction \"N\"]\n1NT Pass Pass Pass\n[Stage \"a\\b\"]\n[Note \"1:\\\"strong\\\"\"]\n"
      "[ScoreTable \"Contract\\2R;Result\"]\n3NT 9\n\n"
      "[Board \"2\"]\n[Event \"##\\\\\"]\n");
  EXPECT_EQ(Game(file, 1, "Event"), "The \"Big\" Game");
  EXPECT_EQ(Game(file, 1, "Site"), "C:\\Club");
  EXPECT_EQ(Game(file, 1, "North"), "Anne \"Tex\" Lee");
  EXPECT_EQ(Data(file, 1, "Stage"), "a\\b");  // a lone backslash stands for itself
  EXPECT_EQ(Data(file, 1, "Note1"), "\"strong\"");
  EXPECT_TRUE(Data(file, 1, "ScoreTable").starts_with("Contract\\2R;Result")) << Data(file, 1, "ScoreTable");
  EXPECT_EQ(Game(file, 2, "Event"), "\\");

  const std::string exported = WholeFilePbn(file, folder.File("written.pbn"), false);
  for (const char* line : {"[Event \"The \\\"Big\\\" Game\"]", "[Site \"C:\\\\Club\"]",
                           "[North \"Anne \\\"Tex\\\" Lee\"]", "[Stage \"a\\\\b\"]", "[Note \"1:\\\"strong\\\"\"]",
                           "[ScoreTable \"Contract\\2R;Result\"]", "[Event \"\\\\\"]"})
    EXPECT_NE(exported.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << exported;
  EXPECT_THAT(pbn_export_check::Read(exported).Faults, ::testing::IsEmpty()) << exported;
}

// A deal's values without a Game column are written together when the deal ends: more of them than
// one statement takes, a key given twice (the later value holds) and the deal after them, whose
// values are its own.
TEST_F(PbnSyntaxTest, ManyValuesOfOneDeal) {
  std::string text = "[Board \"1\"]\n[Stage \"Heat\"]\n";
  for (int k = 1; k <= 70; ++k) text += "[Key" + IntToStr(k) + " \"v" + IntToStr(k) + "\"]\n";
  text += "[Stage \"Final\"]\n\n[Board \"2\"]\n[Key3 \"w\"]\n";
  TBridgeINI& file = Read(text);
  for (int k = 1; k <= 70; ++k) EXPECT_EQ(Data(file, 1, "Key" + IntToStr(k)), "v" + IntToStr(k));
  EXPECT_EQ(Data(file, 1, "Stage"), "Final");
  EXPECT_EQ(Data(file, 2, "Key3"), "w");
  EXPECT_EQ(Data(file, 2, "Key4"), "<none>");
  EXPECT_EQ(file.CountRows("Data"), 72 + 2);  // and each deal's mark of the scoring its file did not give
  EXPECT_TRUE(messages.shown.empty());
}

// The reader needs only a deal database and a record to build the rows in, not an open bridge file;
// "-" values are stored as "?".
TEST_F(PbnSyntaxTest, ReadsIntoAPlainDealDatabase) {
  const std::string pbn = folder.File("plain.pbn");
  WriteFile(pbn, "[Board \"7\"]\n[Declarer \"-\"]\n[Stage \"-\"]\n[Deal \"" + Deal1 + "\"]\n\n[Board \"8\"]\n");
  TBDB db(folder.File("plain.sql"));
  TFillRecord rec;
  TPbnReader(db, rec, pbn).Run(LoadText(pbn));
  EXPECT_EQ(db.CountRows("Game"), 2);
  EXPECT_EQ(Game(db, 1, "Board"), "7");
  EXPECT_EQ(Game(db, 1, "Declarer"), "?");
  EXPECT_EQ(Game(db, 1, "Deal"), Deal1);
  EXPECT_EQ(Data(db, 1, "Stage"), "?");
  EXPECT_EQ(Game(db, 2, "Board"), "8");
  EXPECT_TRUE(messages.shown.empty());
}

// Scores keep their number for North-South: a score with its side as the side says, a score
// without one as the declarer's, and without a declarer as unknown.
TEST_F(PbnSyntaxTest, ScoreValues) {
  struct Case {
    std::string tag, value, declarer, stored;
  } cases[] = {{"Score", "EW 620", "", "-620"},
               {"Score", "NS 3,5", "", "3.5"},
               {"Score", "940", "S", "940"},
               {"Score", "-100", "W", "100"},  // Cap98bu1 deal 2: West one down
               {"Score", "-800", "w", "800"},
               {"Score", "+110", "^E", "-110"},
               {"Score", "420", "", "?"},  // nobody's
               {"Score", "0", "", "0"},    // a passed-out deal's
               {"ScoreIMP", "9", "W", "-9"},
               {"ScoreIMP", "-6", "E", "6"},
               {"ScoreMP", "5", "E", "-5"},
               {"ScorePercentage", "40", "N", "40"},
               {"ScorePercentage", "40", "W", "-40"},
               {"ScorePercentage", "0", "E", "100"},
               {"ScorePercentage", "EW 0", "", "100"},
               {"ScorePercentage", "EW 45%", "", "-45"},
               {"Score", "EW abc", "", "?"},
               {"ScoreIMP", "NS 4 EW -4", "E", "4"},
               {"OptimumScore", "NS +90", "", "90"},
               {"OptimumScore", "90", "E", "90"},  // a par score is North-South's
               {"ScoreMP", "12;EW 3", "", "-3"},
               {"Score", "?", "E", "?"}};
  std::string text;
  for (const Case& c : cases) {
    text += "[" + c.tag + " \"" + c.value + "\"]\n";  // the score before the declarer, as files may give it
    if (!c.declarer.empty()) text += "[Declarer \"" + c.declarer + "\"]\n";
    text += "\n";
  }
  TBridgeINI& file = Read(text);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Game(file, int(i) + 1, cases[i].tag), cases[i].stored) << cases[i].value << " by " << cases[i].declarer;
  EXPECT_EQ(Game(file, 5, "Declarer"), "W");  // as the program reads it
  EXPECT_EQ(Game(file, 6, "Declarer"), "^E");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("Non-numeric score \n[Score \"EW abc\"]\nLook near line"), std::string::npos);
}

// Contracts and results as people type them, stored as the program reads them; every Result that
// is no count of tricks gets the one rule and its message.
TEST_F(PbnSyntaxTest, ContractsAndResultsAsPeopleTypeThem) {
  const struct {
    std::string contract, result, storedContract, storedResult;
  } cases[] = {
      {"4S*", "9", "4SX", "9"},     {"4S**", "9", "4SXX", "9"},   {"4 S X", "9", "4SX", "9"},
      {"4SD", "9", "4SX", "9"},     {"4Sx", "9", "4SX", "9"},     {"3NT", "9", "3NT", "9"},
      {"pass", "", "Pass", ""},     {"AP", "", "Pass", ""},      {"4H", "+1", "4H", "?"},
      {"4H", "=", "4H", "?"},       {"4H", "-2", "4H", "?"},      {"4H", "NS 9 EW 4", "4H", "NS 9 EW 4"},
  };
  std::string text;
  int board = 0;
  for (const auto& c : cases) {
    text += "[Board \"" + std::to_string(++board) + "\"]\n[Contract \"" + c.contract + "\"]\n";
    if (c.storedContract != "Pass") text += "[Declarer \"N\"]\n";
    if (!c.result.empty()) text += "[Result \"" + c.result + "\"]\n";
    text += "\n";
  }
  TBridgeINI& file = Read(text);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].contract + " " + cases[i].result);
    EXPECT_EQ(Game(file, int(i) + 1, "Contract"), cases[i].storedContract);
    EXPECT_EQ(Game(file, int(i) + 1, "Result"), cases[i].storedResult);
  }
  // the first Result of the file that is no count names the rule; a passed-out deal needs no declarer
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Result \"+1\" of deal 9 is no bridge result: it is read as "
                                                     "unknown (\"?\"), as is any other such value of this file."});
}

TEST_F(PbnSyntaxTest, DealsAreSeparatedByEmptyLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> boards;
  } cases[] = {
      {"one empty line", "[Board \"1\"]\n\n[Board \"2\"]\n", {"1", "2"}},
      {"three empty lines", "[Board \"1\"]\n\n\n\n[Board \"2\"]\n", {"1", "2"}},
      {"a line of one blank", "[Board \"1\"]\n \n[Board \"2\"]\n", {"1", "2"}},
      {"two blanks are content", "[Board \"1\"]\n  \n[Board \"2\"]\n", {"2"}},
      {"a comment line before the empty line", "[Board \"1\"]\n% between\n\n[Board \"2\"]\n", {"1", "2"}},
      {"a comment block before a deal", "[Board \"1\"]\n\n{about 2}\n\n% more\n\n[Board \"2\"]\n", {"1", "2"}},
      {"a file of one line", "[Board \"1\"]", {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBridgeINI& file = Read(c.text);
    ASSERT_EQ(file.CountRows("Game"), int(c.boards.size()));
    for (size_t i = 0; i < c.boards.size(); ++i) {
      EXPECT_EQ(Game(file, int(i) + 1, "Board"), c.boards[i]);
      EXPECT_EQ(Game(file, int(i) + 1, "Scoring"), "IMP");
    }
    db.reset();
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PbnSyntaxTest, CommentsAreFiledUnderTheTagBeforeThem) {
  TBridgeINI& file = Read(
      "{before the first tag}\n"
      "[Board \"1\"] {after board}\n"
      "% escaped line\n"
      "[Dealer \"N\"]\n"
      "{ open\n\nstill open }[Vulnerable \"None\"]\n"
      "\n"
      "% trailing comment of the file\n");
  EXPECT_EQ(file.CountRows("Game"), 1);
  EXPECT_EQ(Data(file, 1, "_HEADER"), "\"{before the first tag}\"");
  EXPECT_EQ(Data(file, 1, "_Board"), "\"{after board}\",\"% escaped line\"");
  EXPECT_EQ(Data(file, 1, "_Dealer"), "\"{ open\",\" \",\"still open }\"");
  EXPECT_EQ(Game(file, 1, "Vulnerable"), "None");
  EXPECT_EQ(DataKeys(file, 2), std::vector<std::string>{});
}

TEST_F(PbnSyntaxTest, AuctionSections) {
  struct Case {
    std::string dealer, lines, auction;
  } cases[] = {
      {"N", "1S P P P", "N,1S,Pass,Pass,Pass"},
      {"N", "P P P P", "N,Pass,Pass,Pass,Pass"},
      {"N", "1S Pass", "N,1S,Pass,Pass,Pass"},
      {"N", "1S AP", "N,1S,AP"},
      {"N", "- - 1S P P P", "S,1S,Pass,Pass,Pass"},
      {"N", "4Z 3N x\nP P P", "N,?,3NT,X,Pass,Pass,Pass"},
      {"N", "1S =1= P\n=2= P P", "N,1S=1=,Pass=2=,Pass,Pass"},
      {"E", "2H! P\n2S $3 ! P P P", "E,2H$1,Pass,2S$1$3,Pass,Pass,Pass"},
      {"E", "2H=1=?! 3NT* P P P", "E,2H=1=$6,3NT$0,Pass,Pass,Pass"},
      {"S", "1C {asks} 1D ; rest of line\nP P P", "S,1C,1D,Pass,Pass,Pass"},
      {"W", "", "W"},
      // Lines of plain calls in any case, and the readings of calls and references around them.
      {"N", "1s p\npass xx 2n 3nt p p p", "N,1S,Pass,Pass,XX,2NT,3NT,Pass,Pass,Pass"},
      {"N", "1C =1= =2= P =01= P P", "N,1C=1=,Pass=01=,Pass,Pass"},
      {"N", "1C =1 P P P", "N,1C=1,Pass,Pass,Pass"},
      {"N", "8C PAS 1NX P P P", "N,8C,Pass,1NT,Pass,Pass,Pass"},
  };
  std::string text;
  for (const Case& c : cases)
    text += "[Contract \"?\"]\n[Auction \"" + c.dealer + "\"]\n" + c.lines + (c.lines.empty() ? "" : "\n") +
            "[Board \"x\"]\n\n";
  TBridgeINI& file = Read(text);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Game(file, int(i) + 1, "Auction"), cases[i].auction) << cases[i].lines;
  // The contract comes from the auction when the tag said "?".
  EXPECT_EQ(Game(file, 1, "Contract"), "1S");
  EXPECT_EQ(Game(file, 2, "Contract"), "Pass");
  EXPECT_EQ(Game(file, 4, "Contract"), "1S");
  EXPECT_EQ(Game(file, 6, "Contract"), "3NTX");
  EXPECT_EQ(Game(file, 11, "Contract"), "?");
  EXPECT_EQ(Data(file, 8, "NAGs"), "01,03");
  EXPECT_EQ(Data(file, 9, "NAGs"), "00,06");
  EXPECT_EQ(Data(file, 10, "_Auction"), "{asks},\" rest of line\"");
  // The contracts found have no declarer tag, which the check after the import points out.
  EXPECT_EQ(messages.shown, std::vector<std::string>{
                                "A Contract exists but no Declarer for these ID numbers:\n1, 3, 4, 5, 6, 7, 8, 9, 10, 12, "
                                "13, 14, 15\n\n\nBoard x\nIllegal contract \n4Z 3N x\nLook near line 28\n"});
}

TEST_F(PbnSyntaxTest, AuctionsAtTheEndOfADealAreKept) {
  TBridgeINI& file = Read(
      "[Contract \"?\"]\n[Auction \"N\"]\n1S 2H\n\n"
      "[Auction \"E\"]\n1D P");
  EXPECT_EQ(Game(file, 1, "Auction"), "N,1S,2H,Pass,Pass,Pass");
  EXPECT_EQ(Game(file, 1, "Contract"), "2H");
  EXPECT_EQ(Game(file, 2, "Auction"), "E,1D,Pass,Pass,Pass");
  EXPECT_EQ(Game(file, 2, "Contract"), "");
}

TEST_F(PbnSyntaxTest, PlaySections) {
  std::string full;
  for (const char* trick :
       {"SA S2 S3 S4", "SK S5 S6 S7", "SQ S8 S9 ST", "SJ H2 H3 H4", "HA H5 H6 H7", "HK H8 H9 HT", "HQ HJ D2 D3",
        "DA D4 D5 D6", "DK D7 D8 D9", "DQ DT DJ C2", "CA C3 C4 C5", "CK C6 C7 C8", "CQ C9 CT CJ"})
    full += std::string(trick) + "\n";
  TBridgeINI& file =
      Read("[Play \"W\"]\n" + full + "[Board \"1\"]\n\n" +
           "[Play \"N\"]\nSA S2 S3 S4\nSK S5 S6 S7\nSQ S8 S9 ST\n*\n\n" + "[Play \"E\"]\nS10 S2\n\n" +
           "[Play \"S\"]\nSA SK {good} SQ SJ\n\n" + "[Play \"W\"]\nSA ! SK\nSQ + \n\n" +
           "[Play \"E\"]\n" + full.substr(0, full.size() - 4) + "\n\n" + "[Play \"N\"]\nSA SK");
  const std::vector<std::string> all = SplitCommaText(Game(file, 1, "Play"));
  ASSERT_EQ(all.size(), 53u);
  EXPECT_EQ(all[0], "W");
  EXPECT_EQ(all[52], "CJ");
  EXPECT_EQ(Game(file, 2, "Play"), "N,SA,S2,S3,S4,SK,S5,S6,S7,SQ,S8,S9,ST,*");
  EXPECT_EQ(Game(file, 3, "Play"), "E,*");
  EXPECT_EQ(Game(file, 4, "Play"), "S,SA,SK,SQ,SJ,*");
  EXPECT_EQ(Data(file, 4, "_Play"), "{good}");
  EXPECT_EQ(Game(file, 5, "Play"), "W,SA!,SK,SQ,-,*");
  // one card short, without "*": not whole
  const std::vector<std::string> short51 = SplitCommaText(Game(file, 6, "Play"));
  ASSERT_EQ(short51.size(), 53u);
  EXPECT_EQ(short51[51], "CT");
  EXPECT_EQ(short51[52], "*");
  EXPECT_EQ(Game(file, 7, "Play"), "N,SA,SK,*");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "\nBoard 1\nPlay card error \nS10 S2\nLook near line 24\n");
}

// A plain play line is read card by card, one with a comment item by item: the same cards come out
// of both, upper-cased, note references dropped, annotations joined to their card.
TEST_F(PbnSyntaxTest, PlainPlayLinesReadAsLinesWithComments) {
  TBridgeINI& file = Read(
      "[Play \"W\"]\nsa =1= s2 $3 s3 s4\n*\n\n"
      "[Play \"W\"]\nsa =1= s2 $3 s3 {why} s4\n*\n");
  EXPECT_EQ(Game(file, 1, "Play"), "W,SA,S2$3,S3,S4,*");
  EXPECT_EQ(Game(file, 2, "Play"), Game(file, 1, "Play"));
  EXPECT_EQ(Data(file, 2, "_Play"), "{why}");
  EXPECT_TRUE(messages.shown.empty());
}

// A play note goes under every card whose reference names it, whatever annotations stand between
// them; a note that no card names keeps its number, and a card keeps the first note that names it.
TEST_F(PbnSyntaxTest, PlayNotesAreKeyedByTheirCards) {
  TBridgeINI& file = Read(
      "[Auction \"N\"]\n1S =1= Pass Pass Pass\n[Note \"1:strong\"]\n"
      "[Play \"E\"]\nsk ! $14 =1= S2 =01= S3 S4\nHA H2 =2= H3=1= {why} H4 =1= =2=\n*\n"
      "[Note \"1:lead\"]\n[Note \"2: second\"]\n[Note \"3:unseen\"]\n[Note \"later\"]\n\n"
      "[Play \"N\"]\nSA =2= SK\n*\n[Note \"1:no card\"]\n");
  EXPECT_EQ(Data(file, 1, "Note1"), "strong") << "a note of the auction stays under its number";
  const std::vector<std::string> keys = {"Note1", "PlayNote3", "PlayNote99", "PlayNoteH2", "PlayNoteH3",
                                         "PlayNoteH4", "PlayNoteS2", "PlayNoteSK", AssumedValueKey("Scoring"), "_Play"};
  EXPECT_EQ(DataKeys(file, 1), keys);
  EXPECT_EQ(Data(file, 1, "PlayNoteSK"), "lead");
  EXPECT_EQ(Data(file, 1, "PlayNoteS2"), "lead");
  EXPECT_EQ(Data(file, 1, "PlayNoteH3"), "lead");
  EXPECT_EQ(Data(file, 1, "PlayNoteH4"), "lead");
  EXPECT_EQ(Data(file, 1, "PlayNoteH2"), " second");
  EXPECT_EQ(Data(file, 1, "PlayNote3"), "unseen");
  EXPECT_EQ(Data(file, 1, "PlayNote99"), "later");
  EXPECT_EQ(Game(file, 1, "Play"), "E,SK!$14,S2,S3,S4,HA,H2,H3=1=,H4,*");
  // The references of one deal name nothing in the next.
  EXPECT_EQ(Data(file, 2, "PlayNote1"), "no card");
  EXPECT_EQ(Data(file, 2, "PlayNoteSA"), "<none>");
  file.LoadDeal("1", file.DealRec, false);
  file.LoadPlayNotes();
  EXPECT_EQ(file.PlayNotes, (std::vector<std::string>{"3=unseen", "99=later", "H2= second", "H3=lead", "H4=lead",
                                                      "S2=lead", "SK=lead"}));
  EXPECT_TRUE(messages.shown.empty());
}

// Lines of cards alone are read the quick way; anything on them that is not a card, two characters
// between blanks, sends the whole line the other way, with the same result as before.
TEST_F(PbnSyntaxTest, LinesOfCardsOnlyReadAsAnyOtherPlayLine) {
  const struct {
    std::string lines, play;
  } cases[] = {
      {"sA Hk\tdq  C2 \n", "W,SA,HK,DQ,C2,*"},
      {"SA S2\nS3 S4 S5 S6\n", "W,SA,S2,S3,S4,S5,S6,*"},
      {"SA =1= S2\n", "W,SA,S2,*"},
      {"SA S2 !\n", "W,SA,S2!,*"},
      {"SA + S3\n", "W,SA,-,S3,*"},
      {"SA S2\n! S3\n", "W,SA,S2!,S3,*"},  // an annotation on the next line joins the card before it
      {"SA S2\n*\n", "W,SA,S2,*"},
      {std::string("SA S2\0S3 S4\n", 12), "W,SA,S2,*"},  // a NUL ends the items of its line
      {"SA S\n", "W,*"},                                    // a card cut short
      {"SAS2\n", "W,*"},                                    // two cards without a blank
  };
  std::string text;
  for (const auto& c : cases) text += "[Play \"W\"]\n" + c.lines + "\n";
  TBridgeINI& file = Read(text);
  for (int i = 0; i < int(std::size(cases)); ++i) EXPECT_EQ(Game(file, i + 1, "Play"), cases[i].play) << cases[i].lines;
  EXPECT_EQ(messages.shown.size(), 1u) << "the two lines that are no cards are reported together";
}

// The standard's irregularities: "^I" marks the bid after it and "^R", "^L" the card after them, and
// none takes a seat; "^S" stands for the call of a seat skipped and takes its seat, calling nothing;
// a "-" before the dealer is no call. Every call keeps its seat and the contract its bid, the export
// writes each mark before its call or card, and the file reads back the same.
TEST_F(PbnSyntaxTest, IrregularitiesTakeNoSeatOfTheirOwn) {
  const struct {
    std::string auction, play;  // as the file gives them
    std::string storedAuction, storedPlay, contract;
    std::string written;  // a line of the export
  } games[] = {
      {"1D ^I 1C Pass Pass Pass", "", "W,1D,1C^I,Pass,Pass,Pass", "", "1C", "1D      ^I 1C   Pass    Pass    "},
      {"^S 1D Pass Pass Pass", "", "W,^S,1D,Pass,Pass,Pass", "", "1D", "^S      1D      Pass    Pass    "},
      {"1D ^S 2D Pass Pass Pass", "", "W,1D,^S,2D,Pass,Pass,Pass", "", "2D", "1D      ^S      2D      Pass    "},
      {"1D ^S ^I 1C Pass Pass Pass", "", "W,1D,^S,1C^I,Pass,Pass,Pass", "", "1C", "1D      ^S      ^I 1C   Pass    "},
      {"1D ^S ^S 2D Pass Pass Pass", "", "W,1D,^S,^S,2D,Pass,Pass,Pass", "", "2D", "1D      ^S      ^S      2D      "},
      {"1D ^S ^S ^I 1C Pass Pass Pass", "", "W,1D,^S,^S,1C^I,Pass,Pass,Pass", "", "1C",
       "1D      ^S      ^S      ^I 1C   "},
      {"1D ^S Pass Pass Pass", "", "W,1D,^S,Pass,Pass,Pass", "", "1D", "1D      ^S      Pass    Pass    "},
      {"- 1D Pass Pass Pass", "", "N,1D,Pass,Pass,Pass", "", "1D", "1D      Pass    Pass    Pass    "},
      {"", "CA ^R S6 C3 C4\nCK C5 C6 C7\n*", "", "W,CA,S6^R,C3,C4,CK,C5,C6,C7,*", "", "CA ^R S6 C3 C4"},
      {"", "CA C2 ^L C3 C4\n*", "", "W,CA,C2,C3^L,C4,*", "", "CA C2 ^L C3 C4"},
  };
  std::string text;
  int board = 0;
  for (const auto& game : games) {
    text += "[Board \"" + IntToStr(++board) + "\"]\n[Dealer \"" + (game.auction.starts_with('-') ? "N" : "W") +
            "\"]\n[Contract \"?\"]\n";
    if (!game.auction.empty()) text += "[Auction \"W\"]\n" + game.auction + "\n";
    if (!game.play.empty()) text += "[Play \"W\"]\n" + game.play + "\n";
    text += "\n";
  }
  const auto expectStored = [&](TBDB& read, const std::string& how) {
    ASSERT_EQ(read.CountRows("Game"), int(std::size(games))) << how;
    for (size_t i = 0; i < std::size(games); ++i) {
      const int id = int(i) + 1;
      SCOPED_TRACE(how + ", game " + IntToStr(id));
      const auto known = [&](const std::string& column) {  // "" and "?" both say not known
        const std::string value = Game(read, id, column);
        return value == "?" ? std::string() : value;
      };
      EXPECT_EQ(known("Auction"), games[i].storedAuction);
      EXPECT_EQ(known("Play"), games[i].storedPlay);
      EXPECT_EQ(known("Contract"), games[i].contract);
    }
  };
  TBridgeINI& file = Read(text);
  expectStored(file, "read");
  for (const std::string& shown : messages.shown)  // no call or card that cannot be read
    EXPECT_EQ(shown.find("Look near line"), std::string::npos) << shown;
  for (const bool forOtherPrograms : {false, true}) {
    const std::string how = forOtherPrograms ? "for other programs" : "the program's own";
    const std::string exported = WholeFilePbn(file, folder.File(how + ".pbn"), forOtherPrograms);
    EXPECT_THAT(pbn_export_check::Read(exported).Faults, ::testing::IsEmpty()) << exported;
    for (const auto& game : games)
      EXPECT_NE(exported.find("\r\n" + game.written + "\r\n"), std::string::npos) << game.written << "\n" << exported;
    std::ofstream(folder.File(how + " again.pbn"), std::ios::binary) << exported;
    TBridgeINI again(folder.File(how + " again.pbn"));
    expectStored(again, how + ", exported and read again");
  }
}

// The optimum play table has a row for each card of the play before it, a card not known ("-", "+")
// among them; the "*" that ends the play, its notes and annotations are no cards. The table is whole
// after that many rows, so a row more is no row of it.
TEST_F(PbnSyntaxTest, OptimumPlayRowsFollowTheCardsPlayed) {
  std::string trick = "SA S2 S3 S4\n", all;
  for (int t = 0; t < 13; ++t) all += trick;
  const struct {
    std::string what, play;
    int cards;
  } plays[] = {
      {"52 cards", all, 52},
      {"52 cards and a \"*\"", all + "*\n", 52},
      {"51 cards and a \"*\"", all.substr(0, all.size() - 3) + "\n*\n", 51},
      {"6 cards, the play left open", "SA S2 S3 S4\nHA H2\n", 6},
      {"6 cards and a \"*\"", "SA S2 S3 S4\nHA H2\n*\n", 6},
      {"cards not known", "SA - S3 -\n+ -\n*\n", 6},
      {"notes, annotations and a comment", "SA =1= S2 $12 S3 ! S4\nHA {why} H2 ?\n*\n", 6},
  };
  for (const auto& play : plays) {
    for (const int rows : {play.cards, play.cards + 1}) {
      SCOPED_TRACE(play.what + ", " + IntToStr(rows) + " rows");
      std::string text = "[Play \"W\"]\n" + play.play + "[OptimumPlayTable \"S;H;D;C\"]\n";
      for (int r = 0; r < rows; ++r) text += "r" + IntToStr(r) + " - - -\n";
      messages.shown.clear();
      TBridgeINI& file = Read(text + "[Note \"1:lead\"]\n");
      const std::vector<std::string> table = SplitCommaText(Data(file, 1, "OptimumPlayTable"));
      ASSERT_EQ(int(table.size()), play.cards + 1);
      EXPECT_EQ(table.back(), "r" + IntToStr(play.cards - 1) + " - - -");
      EXPECT_EQ(messages.shown.size(), rows == play.cards ? 0u : 1u) << "the row after the table's last is reported";
    }
  }
}

TEST_F(PbnSyntaxTest, TableSections) {
  std::string rows;
  for (const char* seat : {"N", "E", "S", "W"})
    for (const char* strain : {"C", "D", "H", "S", "NT"})
      rows += std::string(seat) + " " + strain + " " + (std::string(seat) == "E" ? "13" : "7") + "\n";
  std::string play = "[Play \"W\"]\n";
  for (int t = 0; t < 13; ++t) play += "- - - -\n";
  std::string optimumPlay = "[OptimumPlayTable \"S;H;D;C\"]\n";
  for (int r = 0; r < 52; ++r) optimumPlay += "x - - -\n";
  TBridgeINI& file = Read("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n" + rows + "\n" +
                          "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\nN S\nS NT 9\nW X 5\n\n" +
                          "[ScoreTable \"PairId_NS\\2R;Score_NS\\6R\"]\n 1    420\n 2   -50\n\n" + play + optimumPlay +
                          "[Board \"4\"]\n\n" + "[OptimumPlayTable \"S;H;D;C\"]\nrow one\nrow two\n");
  EXPECT_EQ(Game(file, 1, "OptimumResultTable"), "77777DDDDD7777777777");
  EXPECT_EQ(Game(file, 2, "OptimumResultTable"),
            "Declarer;Denomination\\2R;Result\\2R\r\n0 0 0\r\nS NT 9\r\nW X 5\r\n");
  EXPECT_EQ(Data(file, 3, "ScoreTable"), "PairId_NS\\2R;Score_NS\\6R\r\n1 420\r\n2 -50\r\n");
  EXPECT_EQ(SplitCommaText(Data(file, 4, "OptimumPlayTable")).size(), 53u);
  EXPECT_EQ(Game(file, 4, "Board"), "4");
  EXPECT_EQ(Data(file, 5, "OptimumPlayTable"), "S;H;D;C\r\nrow one\r\nrow two\r\n");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "\nBoard \nOptimum Result Table needs 3 values per line \nN S\nLook near line 24\n");
}

TEST_F(PbnSyntaxTest, TagLineErrors) {
  TBridgeINI& file = Read(
      "% one\n% two\n"
      "[Board \"1\"]\n"
      "[Event\"x y\"]\n"
      "[Site \"a b]\n"
      "[Noblank]\n"
      "[ \"x\"]\n"
      "just text\n"
      "* a star line\n"
      "[West \"Smith\"] \n"
      "[North \"Jones\"]  [East \"Brown\"] ; end\n"
      "[South \"Green\"] [Dealer \"a;b\"]\n");
  EXPECT_EQ(Game(file, 1, "West"), "Smith");
  EXPECT_EQ(Game(file, 1, "East"), "Brown");
  EXPECT_EQ(Game(file, 1, "Dealer"), "a;b");
  EXPECT_EQ(Data(file, 1, "_East"), "\" end\"");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "\nBoard 1\nNo space after tag \n[Event\"x y\"]\nLook near line 4\n"
            "\nBoard 1\nMissing \" in tag \n[Site \"a b]\nLook near line 5\n"
            "\nBoard 1\nMissing \" in tag \n[Noblank]\nLook near line 6\n"
            "\nBoard 1\nIllegal Key\n[ \"x\"]\nLook near line 7\n"
            "\nBoard 1\nUnknown line format \njust text\nLook near line 8\n");
}

TEST_F(PbnSyntaxTest, ATagMayGoOnOnTheNextLine) {
  TBridgeINI& file = Read("[Event \"Spring Pairs\"\n]\n[Site \"Club\"\n[Board \"2\"]\n");
  EXPECT_EQ(Game(file, 1, "Event"), "Spring Pairs");
  EXPECT_EQ(file.GetGameField("1", "Site", "none"), "none");
  EXPECT_EQ(Game(file, 1, "Board"), "2");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "\nBoard \nMissing ] in tag \n[Site \"Club\"\nLook near line 3\n");
}

TEST_F(PbnSyntaxTest, SixErrorsAreSavedToErrorTxt) {
  std::string five, six;
  for (int i = 0; i < 5; ++i) five += "bad " + IntToStr(i) + "\n";
  six = five + "bad 5\n";
  Read("[Board \"1\"]\n" + five);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(FileExists(folder.File("Error.txt")));
  db.reset();
  messages.shown.clear();
  Read("[Board \"1\"]\n" + six);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string entry = "\nBoard 1\nUnknown line format \nbad 0\nLook near line 2";
  EXPECT_EQ(
      messages.shown[0].substr(0, messages.shown[0].find("\n\nBoard")),
      "6 total errors in\n" + folder.File("deals.pbn") + "\nAll error messages saved in \n" + folder.File("Error.txt"));
  int shownEntries = 0;
  for (size_t at = 0; (at = messages.shown[0].find("\nBoard 1\n", at)) != std::string::npos; ++at) ++shownEntries;
  EXPECT_EQ(shownEntries, 5);
  const std::string saved = FileContents(folder.File("Error.txt"));
  EXPECT_TRUE(saved.starts_with(ReplaceAll(entry, "\n", "\r\n") + "\r\n"));
  EXPECT_NE(saved.find("bad 5\r\nLook near line 7\r\n"), std::string::npos);
}

TEST_F(PbnSyntaxTest, HtmlPageWithPbnBlocks) {
  TBridgeINI& file = Read("<pre>\n% PBN 2.1\n[Board \"1\"]\n[Deal \"" + Deal1 +
                          "\"]\n</pre>\n"
                          "<pre>% PBN 2.1 second block\n\n[Board \"2\"]\n</pre>\n");
  EXPECT_EQ(file.CountRows("Game"), 2);
  EXPECT_EQ(Game(file, 1, "Deal"), Deal1);
  EXPECT_EQ(Game(file, 2, "Board"), "2");
  EXPECT_TRUE(messages.shown.empty());
}

// Damaged files: each is reported or read as far as it goes, and the deals around the damage stay.
TEST_F(PbnSyntaxTest, DamagedFiles) {
  const std::string before = "[Board \"1\"]\n[Deal \"" + Deal1 + "\"]\n\n";
  const std::string after = "\n\n[Board \"3\"]\n[Deal \"" + Deal1 + "\"]\n";
  std::string binary;
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) binary += char(random() % 256);
  struct Case {
    const char* name;
    std::string text;
    int deals;
    std::string message;  // the start of the one message
  } cases[] = {
      {"empty file", "", 0, "No hand records in this file!"},
      {"binary file", binary, 0, "No hand records in this file!"},
      {"2 MB on one line", before + std::string(2 << 20, 'x') + after, 2, "\nBoard 1\nUnknown line format \nxxx"},
      {"2 MB of tags on one line",
       before +
           [] {
             std::string line;
             while (line.size() < (2 << 20)) line += "[Round \"1\"]";
             return line;
           }() +
           after,
       3, ""},
      {"51 cards",
       before + "[Board \"2\"]\n[Deal \"N:AKQ2.J54.T83.K2 J6.AQ92.K764.J83 T843.KT7.AQJ.Q7 975.863.952.AT964\"]" +
           after,
       3, ""},
      {"unclosed brace comment", before + "[Board \"2\"] { never closed\n[Dealer \"E\"]" + after, 3,
       "\nBoard 2\nMissing } in comment \n[Board \"2\"] { never closed\nLook near line 4"},
      {"unterminated tag", before + "[Board \"2\"]\n[Dealer \"E\"" + after, 3,
       "\nBoard 2\nMissing ] in tag \n[Dealer \"E\"\nLook near line 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    TBridgeINI& file = Read(c.text);
    EXPECT_EQ(file.IsOpen(), c.deals != 0);  // a file of no deal leaves no database
    EXPECT_EQ(file.CountRows("Game"), c.deals);
    if (c.deals >= 2) {
      EXPECT_EQ(Game(file, 1, "Deal"), Deal1);
      EXPECT_EQ(Game(file, c.deals, "Board"), "3");
    }
    if (!c.message.empty()) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_TRUE(messages.shown[0].starts_with(c.message)) << messages.shown[0].substr(0, 300);
      EXPECT_LT(messages.shown[0].size(), 1000u);
    }
    db.reset();
  }
}

// The lines before the first deal and after the last are left out, whatever ends the lines; the
// reports still count every line of the file.
TEST_F(PbnSyntaxTest, LinesAroundTheDealsAndLineEnds) {
  struct Case {
    std::string name, text;
    int deals;
    std::string message;  // the one message, or none
  } cases[] = {
      {"CR LF", "% PBN 2.1\r\n\r\n[Board \"1\"]\r\n[Bad]\r\n\r\n[Board \"2\"]\r\n\r\n\r\n", 2,
       "\nBoard 1\nMissing \" in tag \n[Bad]\nLook near line 4\n"},
      {"CR", "\r[Board \"1\"]\r[Bad]\r\r[Board \"2\"]\r", 2, "\nBoard 1\nMissing \" in tag \n[Bad]\nLook near line 3\n"},
      {"mixed", "\n\r\n\r[Board \"1\"]\n\r[Board \"2\"]\r\n[Bad]", 2,
       "\nBoard 2\nMissing \" in tag \n[Bad]\nLook near line 7\n"},
      {"an HTML block", "<pre>\n% PBN 2.1\n[Board \"1\"]\n\n[Board \"2\"]\n[Bad]\n</pre>\n \n", 2,
       "\nBoard 2\nMissing \" in tag \n[Bad]\nLook near line 6\n"},
      {"no deal", "\r\n% PBN 2.1\r\n \r\n</pre>\r\n", 0, "No hand records in this file!\n\n" + folder.File("deals.pbn")},
      {"a brace closed only after the block", "[Board \"1\"]\n{ open\n</pre>}\n", 1,
       "\nBoard 1\nMissing } in comment \n{ open\nLook near line 2\n"},
      {"a brace closed on the last line", "[Board \"1\"]\n{ open\n}", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    TBridgeINI& file = Read(c.text);
    EXPECT_EQ(file.IsOpen(), c.deals > 0);
    EXPECT_EQ(file.CountRows("Game"), c.deals);
    if (c.deals > 0) {
      EXPECT_EQ(Game(file, c.deals, "Board"), IntToStr(c.deals));
    }
    EXPECT_EQ(messages.shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    db.reset();
  }
}

TEST_F(PbnSyntaxTest, DealStringsAreStoredAsWritten) {
  const std::string short51 = "N:AKQ2.J54.T83.K2 J6.AQ92.K764.J83 T843.KT7.AQJ.Q7 975.863.952.AT964";
  TBridgeINI& file = Read("[Deal \"" + short51 + "\"]\n\n[Deal \"" + Deal1 + "\"]\n");
  EXPECT_EQ(Game(file, 1, "Deal"), short51);
  EXPECT_EQ(Game(file, 2, "Deal"), Deal1);
}

// A sink that fails part way, as a full disk would.
class FailingProgress : public ProgressSink {
 public:
  void SetPosition(int position) override {
    if (position >= 5) throw std::runtime_error("disk full");
  }
};

TEST_F(PbnSyntaxTest, TheConvertedCollectionIsOpenedWithTheNormalJournal) {
  TBridgeINI& file = Read("[Board \"1\"]\n\n[Board \"2\"]\n");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Connection.Select("PRAGMA journal_mode").Field(0), "delete");
  file.SetDataValue("1", "Note1", "kept");
  EXPECT_TRUE(FileExists(file.FileName + "-journal")) << "a later change is journalled on the disk";
  file.Connection.Rollback();
  EXPECT_EQ(Data(file, 1, "Note1"), "<none>");
}

TEST_F(PbnSyntaxTest, AConversionThatFailsLeavesNoDatabase) {
  FailingProgress failing;
  SetImportProgress(&failing);
  std::string text;
  for (int d = 1; d <= 5; ++d) text += "[Board \"" + IntToStr(d) + "\"]\n\n";
  WriteFile(folder.File("deals.sql"), "old");
  TBridgeINI& file = Read(text);
  SetImportProgress(nullptr);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(FileContents(folder.File("deals.sql")), "old") << "the file there before stays as it was";
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_FALSE(IsScratchFileName(entry.path().string())) << entry.path() << " left";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "The conversion of this file stopped, so no database was made: " +
                                   folder.File("deals.pbn") + "\n\ndisk full");
}

}  // namespace
