// The PBN writer on small deals stored through the tag store: the text it writes, byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/file_names.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "file_contents.h"
#include "program_state_test.h"
#include "pbn_export_check.h"

namespace fs = std::filesystem;

namespace {

using Tags = std::map<std::string, std::string>;

// The two deals hold the same four hands in the same text order but start from different seats, so
// no hand stays in place: the void in spades is West's in DealA and North's in DealB. Tests that
// expect the dealer's hand first have to rotate them. DealA with dealer N starts at A8643, its
// second hand, and ends with West's.
const std::string DealA = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
const std::string DealB = "N:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";

// A deal with every tag from Event to Result; more adds Game tags and Data keys alike.
Tags Board(const std::string& board, Tags more = {}) {
  // The four player names and the board number depend on board, so they differ between deals.
  // Event, Site, Date and Scoring are the same for every call unless more replaces them. That
  // split decides which tags a multi-deal export treats as common.
  Tags tags = {{"Event", "Club"},    {"Site", "Home"},       {"Date", "2024.03.07"}, {"Board", board},
               {"West", "W" + board}, {"North", "N" + board}, {"East", "E" + board},  {"South", "S" + board},
               {"Dealer", "N"},      {"Vulnerable", "None"}, {"Deal", DealA},        {"Scoring", "IMP"},
               {"Declarer", "E"},    {"Contract", "3NT"},    {"Result", "9"}};
  // Assignment, not insert, so an entry in more replaces the default of the same key: {"Event",
  // "A"} takes the place of "Club", while a key such as "Stage" is added.
  for (auto& [key, value] : more) tags[key] = value;
  return tags;
}

// The lines joined as the writer ends them.
std::string Text(const std::vector<std::string>& lines) {
  // Each line gets its own CR LF, the last one included. An empty string in the list therefore
  // becomes the blank line that ends a deal.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The three lines expected at the top of an export. The quoted name is the FixedPlayerName given
// in SetUp, so changing one means changing the other.
const std::string Header = Text({"% PBN 2.1", "% EXPORT", "% Vortanix 14.22 \"Alice\""});

// A recorder of what the writer reports; ProcessEvents can play the refresh that sets StopExport.
struct RecordingProgress : ProgressSink {
  void SetPosition(int position) override { positions.push_back(position); }
  void SetCaption(const std::string& text) override { caption = text; }
  void Show() override { shown = true; }
  void Hide() override { hidden = true; }
  void ProcessEvents() override {
    // The count is raised before it is compared, so stopAtEvent = 2 sets the flag during the
    // second call. The default of -1 is never reached, because events counts up from 1.
    if (++events == stopAtEvent) StopExport = true;
  }
  std::vector<int> positions;
  std::string caption;
  bool shown = false, hidden = false;
  int events = 0, stopAtEvent = -1;
};

// Each test stores deals with Store, writes them with Export or Block, and compares the text. The
// folder, recorder and open database belong to the fixture, so a test may store and export many
// times on the same file.
class PbnWriterTest : public ProgramStateTest {
 protected:
  void SetUp() override { FixedPlayerName = "Alice"; }
  // Stores the deals with IDs 1, 2, ... in place of any before, as a reader does, and opens the
  // browsing list on all of them.
  void Store(const std::vector<Tags>& deals, const std::string& order = "ID ASC") {
    // Both tables are emptied first because the new deals take the IDs from 1 again. Without this,
    // Data keys of an earlier case would turn up under a deal of the next one.
    file.Connection.Exec("DELETE FROM Game");
    file.Connection.Exec("DELETE FROM Data");
    TFillRecord rec;
    // One rec is carried through all the deals, and Game columns and Data keys go through the same
    // SetTag call. Tags is a sorted map, so the keys arrive in text order, not in the order a test
    // lists them. An expected tag order must therefore not be read from the initialiser.
    for (size_t i = 0; i < deals.size(); ++i)
      for (const auto& [key, value] : deals[i]) file.SetTag(std::to_string(i + 1), key, value, rec);
    // Called once after the loop, with the ID of the last deal, which is the number of deals
    // because IDs start at 1.
    file.FlushGameRow(std::to_string(deals.size()), rec, true);
    file.CreatePlayerTable();
    // Gives each deal a Player row with FP 0 and no verdicts. The row must exist before
    // HasPlayerTable is set and the list is opened.
    file.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game");
    file.Connection.Commit();
    file.DealRec.HasPlayerTable = true;
    file.OpenDeals(file.DealList, "*", file.Filter, order);
  }
  std::string Export(bool withComments = true) {
    // The positions go to the fixture's progress, and each export writes to the same path, so
    // FileContents(output) later in a test reads the most recent export.
    file.WritePBNFile(output, progress, withComments);
    return FileContents(output);
  }
  // Exports, then gives the first line that begins with prefix and the lines after it up to the
  // next tag line or the deal's end.
  std::vector<std::string> Block(const std::string& prefix) {
    // Runs a new export with comments on each call, then cuts the text at CR LF. Only the first
    // match is returned, and the result is empty if no line has the prefix. Since a block stops at
    // the next "[" line, the notes after an auction are not part of its block: they need a call of
    // their own.
    std::vector<std::string> lines, block;
    std::string text = Export();
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].starts_with(prefix)) continue;
      block.push_back(lines[i]);
      while (++i < lines.size() && !lines[i].starts_with("[") && !lines[i].empty()) block.push_back(lines[i]);
      break;
    }
    return block;
  }

  // Members are built in the order declared and destroyed in reverse. The folder must come before
  // file and output, which take their paths from it, so that it also outlives the open database.
  TempFolder folder;
  MessageRecorder messages;
  RecordingProgress progress;
  TBridgeINI file{folder.File("deals.sql")};
  const std::string output = folder.File("export.pbn");
};

// Checks the whole export of two deals that differ in some tags and agree in others. Event, Date,
// North, Scoring and Stage agree, so deal 1 writes them with "##" and deal 2 leaves them out. "N1"
// and "n1" count as equal, and so do "Final" and "final".
TEST_F(PbnWriterTest, TwoDealsLaidOutInFull) {
  // Deal 1 has an auction, a play, notes and tables; deal 2 covers what is left out or changed.
  // Its Auction "E" has a dealer but no calls, so no section is written, and the "?" value and the
  // keys from FixedPlayer to Vortanix_Filters give no tag. Its comment on Event goes too, because
  // the common Event tag it belongs to is not repeated. ScoreMP "-5.5" becomes "EW 5.5": the minus
  // sign turns into the other side.
  Store({Board("1", {{"Contract", "3N"},
                     {"Auction", "N,Pass,1NT=1=,Pass,3NT,Pass,Pass,Pass"},
                     {"Play", "S,HT,HJ,H2,HK,*"},
                     {"Score", "420"},
                     {"OptimumResult", "3N E"},
                     {"OptimumResultTable", "9A876543210BCD912345"},
                     {"Note1", "15-17"},
                     {"PlayNoteHK", "(1) the only card"},
                     {"_HEADER", "\"{Deal one}\""},
                     {"_Auction", "\"a comment\""},
                     {"ScoreTable", "Contract\\2R;Result\r\n3NT 9\r\n4S 8\r\n"},
                     {"Stage", "Final"}}),
         Board("2", {{"Site", "Away"},
                     {"North", "n1"},  // the column compares without regard to case
                     {"Dealer", "E"},
                     {"Vulnerable", "NS"},
                     {"Deal", DealB},
                     {"Declarer", ""},
                     {"Contract", ""},
                     {"Result", ""},
                     {"Auction", "E"},
                     {"Room", "Closed"},
                     {"ScoreIMP", "EW 3"},
                     {"ScoreMP", "-5.5"},
                     {"ScorePercentage", "55"},
                     {"Stage", "final"},
                     {"_Site", "\"%from the web\""},
                     {"_Event", "\"not written with the event\""},
                     {"FixedPlayer", "Bob"},
                     {"NotDDPlay", "1"},
                     {"Vortanix_Filters", "x"},
                     {"Hidden", "?"}})});
  // The twenty digits of OptimumResultTable are hexadecimal trick counts, five for each declarer
  // in the order N, E, S, W, and within these clubs, diamonds, hearts, spades, notrump. "9A876"
  // gives North 9, 10, 8, 7 and 6, and "0BCD9" gives South 0, 11, 12, 13 and 9. In the auction a
  // call is padded to eight characters with its note reference counted in, so "1NT =1= " fills one
  // place exactly.
  const std::string expected = Header + Text({"{Deal one}",
                                              "[Event \"##Club\"]",
                                              "[Site \"Home\"]",
                                              "[Date \"##2024.03.07\"]",
                                              "[Board \"1\"]",
                                              "[West \"W1\"]",
                                              "[North \"##N1\"]",
                                              "[East \"E1\"]",
                                              "[South \"S1\"]",
                                              "[Dealer \"N\"]",
                                              "[Vulnerable \"None\"]",
                                              "[Deal \"N:A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4 .AQJ85.986.JT973\"]",
                                              "[Scoring \"##IMP\"]",
                                              "[Declarer \"E\"]",
                                              "[Contract \"3NT\"]",
                                              "[Result \"9\"]",
                                              "[OptimumResult \"3NT E\"]",
                                              "[Score \"NS 420\"]",
                                              "[Stage \"##Final\"]",
                                              "[Auction \"N\"]",
                                              "Pass    1NT =1= Pass    3NT     ",
                                              "Pass    Pass    Pass    ",
                                              "{",
                                              "a comment",
                                              "}",
                                              "[Note \"1:15-17\"]",
                                              "[Play \"S\"]",
                                              "HT HJ H2 HK =1=",
                                              "*",
                                              "[Note \"1: the only card\"]",
                                              "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]",
                                              "N  C  9", "N  D 10", "N  H  8", "N  S  7", "N NT  6",
                                              "E  C  5", "E  D  4", "E  H  3", "E  S  2", "E NT  1",
                                              "S  C  0", "S  D 11", "S  H 12", "S  S 13", "S NT  9",
                                              "W  C  1", "W  D  2", "W  H  3", "W  S  4", "W NT  5",
                                              "[ScoreTable \"Contract\\2R;Result\"]",
                                              "3NT 9",
                                              "4S 8",
                                              "",
                                              "[Site \"Away\"]",
                                              "%from the web",
                                              "[Board \"2\"]",
                                              "[West \"W2\"]",
                                              "[East \"E2\"]",
                                              "[South \"S2\"]",
                                              "[Dealer \"E\"]",
                                              "[Vulnerable \"NS\"]",
                                              "[Deal \"E:A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4 .AQJ85.986.JT973\"]",
                                              "[Declarer \"\"]",
                                              "[Contract \"\"]",
                                              "[Result \"\"]",
                                              "[Room \"Closed\"]",
                                              "[ScoreIMP \"EW 3\"]",
                                              "[ScoreMP \"EW 5.5\"]",
                                              "[ScorePercentage \"NS 55\"]",
                                              ""});
  EXPECT_EQ(Export(), expected);
  EXPECT_EQ(file.DealRec.ID, "2") << "the record holds the last deal written";
  // One position for each deal, counted from 1.
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 2}));
  EXPECT_TRUE(messages.shown.empty());
}

// A value counts as common when all listed deals share it, which a single deal does trivially. As
// soon as two deals differ in Event, both write it in full without "##".
TEST_F(PbnWriterTest, CommonTagsOfOneDealAndOfTwo) {
  // One deal: all its tags are common.
  Store({Board("1")});
  EXPECT_EQ(Block("[Event")[0], "[Event \"##Club\"]");
  Store({Board("1", {{"Event", "A"}}), Board("2", {{"Event", "B"}})});
  const std::string text = Export();
  EXPECT_NE(text.find("[Event \"A\"]"), std::string::npos);
  EXPECT_NE(text.find("[Event \"B\"]"), std::string::npos);
}

TEST_F(PbnWriterTest, CommonTagsOfTheListOnly) {
  // Deal 2 is not listed, so its other event and site do not count; the list's order is kept.
  Store({Board("1"), Board("2", {{"Event", "Other"}, {"Site", "Elsewhere"}}), Board("3")}, "ID DESC");
  // Store has opened the list on all three deals, so it is opened again with a filter. Only deals
  // 3 and 1 remain, in that order, and "first deal" now means deal 3.
  file.OpenDeals(file.DealList, "*", "ID <> 2", "ID DESC");
  const std::string text = Export();
  EXPECT_EQ(text.find("Other"), std::string::npos);
  const size_t deal3 = text.find("[Board \"3\"]"), deal1 = text.find("[Board \"1\"]");
  ASSERT_NE(deal3, std::string::npos);
  EXPECT_LT(deal3, deal1);
  EXPECT_NE(text.find("[Site \"##Home\"]"), std::string::npos);
  EXPECT_EQ(text.find("[Site \"Home\"]"), std::string::npos) << "only the first deal has the site";
  // The first and the last place of "[Event" being the same shows that the second listed deal does
  // not repeat the event.
  EXPECT_EQ(text.find("[Event"), text.rfind("[Event"));
}

// Four calls go on a line, each padded to eight characters. Text that is longer, such as "2H =1=
// $6", is followed by a single blank, so the columns shift but no call is lost.
TEST_F(PbnWriterTest, AuctionLines) {
  struct Case {
    std::string stored;
    std::vector<std::string> lines;
  };
  // The first case shows the completion: after 1S and one pass, two more are added to make the
  // three that end an auction. In the case with "!", that mark stands as a fifth item on its line,
  // because only calls are counted towards the four.
  const std::vector<Case> cases = {
      // passes added until the auction is complete
      {"N,1S,Pass", {"[Auction \"N\"]", "1S      Pass    Pass    Pass    "}},
      {"N,2H=1=$6,Pass,Pass,Pass", {"[Auction \"N\"]", "2H =1= $6 Pass    Pass    Pass    "}},
      {"N,2H$1$2$3,Pass,Pass,Pass", {"[Auction \"N\"]", "2H $1 $2 $3 Pass    Pass    Pass    "}},
      {"N,1S,Pass,2NT,Pass,3NT,X,XX,Pass,Pass,Pass",
       {"[Auction \"N\"]", "1S      Pass    2NT     Pass    ", "3NT     X       XX      Pass    ",
        "Pass    Pass    "}},
      // an annotation apart from its call takes no place of its own
      {"N,1S,Pass,Pass,2H,!,Pass,Pass,Pass",
       {"[Auction \"N\"]", "1S      Pass    Pass    2H      !       ", "Pass    Pass    Pass    "}},
      // "AP", "*" and "+" end an auction without passes after them
      {"N,1S,AP", {"[Auction \"N\"]", "1S      AP      "}},
      {"E,2NT,Pass,3NT,*", {"[Auction \"E\"]", "2NT     Pass    3NT     *       "}},
      {"S,1C,+", {"[Auction \"S\"]", "1C      +       "}},
      // the dealer alone: no auction at all
      {"N", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store({Board("1", {{"Auction", c.stored}, {"Note1", "a note"}, {"_Auction", "said"}})});
    std::vector<std::string> expected = c.lines;
    // The note and the comment are expected only where an auction is written. With the dealer
    // alone, both are left out along with it.
    if (!expected.empty()) expected.insert(expected.end(), {"{", "said", "}", "[Note \"1:a note\"]"});
    std::vector<std::string> block = Block("[Auction");
    // The notes are fetched apart because the "[Auction" block ends at the first line that starts
    // with "[".
    const std::vector<std::string> notes = Block("[Note");
    block.insert(block.end(), notes.begin(), notes.end());
    EXPECT_EQ(block, expected);
  }
  // each note's index as its reference gives it, in their order, whichever way the key was written
  Store({Board("1", {{"Auction", "N,1C=1=,1D=2=,1H=10=,Pass,Pass,Pass"},
                     {"Note10", "ten"},
                     {"Note2", "two"},
                     {"Note01", "one"}})});
  // The order is by number. In text order the stored keys would run Note01, Note10, Note2 and put
  // the tenth note before the second.
  EXPECT_THAT(Export(), ::testing::HasSubstr("[Note \"1:one\"]\r\n[Note \"2:two\"]\r\n[Note \"10:ten\"]\r\n"));
}

TEST_F(PbnWriterTest, PlayLines) {
  // The leader and 52 cards of three characters each, comma included: 157 characters. Cutting 12,
  // 9 or 3 from the end therefore removes exactly four, three or one cards and leaves 48, 49 or
  // 51.
  std::string full = "W";
  for (const char* suit : {"S", "H", "D", "C"})
    for (const char* rank : {"A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"})
      full += std::string(",") + suit + rank;
  struct Case {
    std::string stored;
    size_t lines;  // after the tag line
    std::string last;
  };
  const std::vector<Case> cases = {
      {full, 13, "C5 C4 C3 C2"},
      {full.substr(0, full.size() - 12), 13, "*"},  // 48 cards: 12 lines and a line "*"
      {full.substr(0, full.size() - 12) + ",*", 13, "*"},
      // the 13th line of cards does not end a play short of 52 cards: "*" does
      {full.substr(0, full.size() - 9), 14, "*"},
      {full.substr(0, full.size() - 3), 14, "*"},
      {full.substr(0, full.size() - 3) + ",*", 13, "C5 C4 C3 *"},
      {full.substr(0, full.size() - 3) + ",-", 13, "C5 C4 C3 -"},  // a card not known is a card
      {"W,SA,-,SK,*", 1, "SA - SK *"},
      {"W", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store({Board("1", {{"Play", c.stored}})});
    const std::vector<std::string> block = Block("[Play");
    if (c.lines == 0) {
      EXPECT_TRUE(block.empty());
      continue;
    }
    // One more than c.lines for the tag line. The ASSERT also keeps block[0] and back() from being
    // read on an empty block.
    ASSERT_EQ(block.size(), c.lines + 1);
    EXPECT_EQ(block[0], "[Play \"W\"]");
    EXPECT_EQ(block.back(), c.last);
    EXPECT_THAT(pbn_export_check::Read(Export()).Faults, ::testing::IsEmpty());
  }
}

// The stored keys name cards or numbers, and the export numbers the notes anew. The numbers
// expected follow the text order of the keys: PlayNote7, PlayNoteS3, PlayNoteSA become 1, 2, 3.
// The lead SA is thus played first but refers to =3=. The "(1)" before the text of S3 goes, and
// the blank after it stays.
TEST_F(PbnWriterTest, PlayNotesFollowTheirCards) {
  // Notes in parentheses, as older versions wrote them into long plays, become note references.
  Store({Board("1", {{"Play", "W,SA,S2(1),S3,S4,*"},
                     {"PlayNoteS3", "(1) a false card"},
                     {"PlayNoteSA", "the lead"},
                     {"PlayNote7", "kept"}})});
  EXPECT_EQ(Block("[Play"), (std::vector<std::string>{"[Play \"W\"]", "SA =3= S2=1= S3 =2= S4", "*"}));
  // Only note 1 is in this block, as the line of note 2 starts with "[" and ends it. The full run
  // of notes is checked on the file text below.
  EXPECT_EQ(Block("[Note"), (std::vector<std::string>{"[Note \"1:kept\"]"}));
  const std::string text = FileContents(output);
  EXPECT_NE(text.find("[Note \"1:kept\"]\r\n[Note \"2: a false card\"]\r\n[Note \"3:the lead\"]\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("PlayNote"), std::string::npos);
}

TEST_F(PbnWriterTest, ContractsAndScores) {
  struct Case {
    Tags tags;
    bool alt;
    std::vector<std::string> lines;  // from the Contract line on, the Data tags included
  };
  // A score without a side gets "NS ", and one that has a side, like "EW 50", is kept. With alt
  // set, Score and ScorePercentage are not written at all, and the table names notrump "N" in
  // place of "NT".
  const std::vector<Case> cases = {
      {{{"Contract", "3N"}}, false, {"[Contract \"3NT\"]", "[Result \"9\"]"}},
      {{{"Contract", "4NTX"}}, false, {"[Contract \"4NTX\"]", "[Result \"9\"]"}},
      {{{"Score", "420"}, {"ScorePercentage", "55"}, {"OptimumScore", "EW 50"}, {"ScoreMP", "7"}},
       false,
       {"[Contract \"3NT\"]", "[Result \"9\"]", "[OptimumScore \"EW 50\"]", "[Score \"NS 420\"]",
        "[ScoreMP \"NS 7\"]", "[ScorePercentage \"NS 55\"]"}},
      {{{"Score", "420"}, {"ScorePercentage", "55"}, {"OptimumResultTable", "9A876543210BCD912345"}},
       true,
       {"[Contract \"3NT\"]", "[Result \"9\"]", "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]",
        "N  C  9", "N  D 10", "N  H  8", "N  S  7", "N  N  6", "E  C  5", "E  D  4", "E  H  3", "E  S  2",
        "E  N  1", "S  C  0", "S  D 11", "S  H 12", "S  S 13", "S  N  9", "W  C  1", "W  D  2", "W  H  3",
        "W  S  4", "W  N  5"}},
      {{{"OptimumResult", "Pass"}}, false, {"[Contract \"3NT\"]", "[Result \"9\"]", "[OptimumResult \"0Pass\"]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    Store({Board("1", c.tags)});
    // Set for each case, so the value of the case before does not carry over.
    file.AltPBNExport = c.alt;
    const std::string text = Export();
    std::vector<std::string> lines;
    // Reads from the Contract line to the end of the text, which works because only one deal is
    // stored. Any further tag written after Result would show up as a difference.
    for (size_t start = text.find("[Contract"), end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(text.substr(start, end - start));
    lines.pop_back();  // the empty line after the deal
    EXPECT_EQ(lines, c.lines);
  }
}

// The stored rows come in two forms, lines ended by CR LF and comma text with quoted items, and
// both give one output line for each row. An empty row, as in TotalScoreTable, is dropped. The
// two-row OptimumResultTable is written as it stands, not expanded to twenty rows.
TEST_F(PbnWriterTest, TablesAsTheirLines) {
  // A double-dummy table kept as lines, as the reader keeps an incomplete one, stays lines.
  Store({Board("1", {{"OptimumResultTable", "Declarer;Denomination\\2R;Result\\2R\r\nN C 9\r\nN D 10\r\n"},
                     {"OptimumPlayTable", "W;Card,\"N S 3\",\"N S 4\""},
                     {"_OptimumPlayTable", "\"{after the table}\""},
                     {"TotalScoreTable", "Rank\\2R;Names\r\n1 A-B\r\n\r\n2 C-D\r\n"}})});
  EXPECT_EQ(Block("[OptimumPlayTable"), (std::vector<std::string>{"[OptimumPlayTable \"W;Card\"]", "N S 3", "N S 4",
                                                                  "{after the table}"}));
  EXPECT_EQ(Block("[OptimumResultTable"),
            (std::vector<std::string>{"[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]", "N C 9",
                                      "N D 10"}));
  EXPECT_EQ(Block("[TotalScoreTable"), (std::vector<std::string>{"[TotalScoreTable \"Rank\\2R;Names\"]", "1 A-B",
                                                                 "2 C-D"}));
  // The key "_OptimumPlayTable" also ends in "Table", so this checks that it is written only as
  // the comment after its table.
  EXPECT_EQ(FileContents(output).find("[_"), std::string::npos) << "a comment of a table is no table";
}

TEST_F(PbnWriterTest, VerdictsOfThePlayerTable) {
  Store({Board("1", {{"DDBidding", "from the file"}}), Board("2", {{"DDPlay", "from the file"}})});
  // Only deal 1 gets verdicts. Deal 2 keeps a Player row without any, so its stored DDPlay must
  // give no tag rather than serve as a fallback.
  file.Connection.Exec("UPDATE Player SET DDBidding = '-5', DDPlay = '1' WHERE IDNo = 1");
  file.Connection.Commit();
  // Opened again because Store opened the list before the verdicts were set.
  file.OpenDeals(file.DealList, "*", file.Filter, file.OrderBy);
  const std::string text = Export();
  EXPECT_NE(text.find("[DDBidding \"-5\"]\r\n[DDPlay \"1\"]\r\n"), std::string::npos);
  EXPECT_EQ(text.find("from the file"), std::string::npos) << "the Player row's verdicts, or none";
}

TEST_F(PbnWriterTest, StoredComments) {
  struct Case {
    std::string stored;
    std::vector<std::string> lines;
  };
  // Lines that start with "%" are written bare, other text goes between "{" and "}" on lines of
  // their own, and a comment that brings its own braces gets no second pair.
  const std::vector<Case> cases = {
      {"\"good lead\"", {"{", "good lead", "}"}},
      {"\"%from the web\",\"% second\"", {"%from the web", "% second"}},
      {"%,\"% a lone % first\"", {"%", "% a lone % first"}},
      // stored unquoted by older versions
      {"% plain", {"% plain"}},
      {"\"{one line}\"", {"{one line}"}},
      {"\"{opened\",here,}", {"{opened", "here", "}"}},
      // a comment line after a closed one opens braces again; a one-character line is closed
      {"\"{x\",},more,x", {"{x", "}", "{", "more", "x", "}"}},
      {"x\r\ny\r\nz", {"{", "x", "y", "}"}},
      {"/first,second,last", {"last /first", "{", "second", "}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The two Stage values must differ. If they were equal, Stage would be common, and deal 2
    // would write neither the tag nor the comment under test. Stage is also the last tag of deal
    // 2, so everything after it up to the blank line is the comment.
    Store({Board("1", {{"Stage", "x"}}), Board("2", {{"Stage", "y"}, {"_Stage", c.stored}})});
    std::vector<std::string> expected = {"[Stage \"y\"]"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    std::vector<std::string> lines;
    const std::string text = Export();
    for (size_t start = text.find("[Stage \"y\"]"), end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(text.substr(start, end - start));
    lines.pop_back();
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(PbnWriterTest, CommentsOfTheFirstDealAndWithout) {
  Store({Board("1", {{"_HEADER", "\"% PBN 2.1\",\"% EXPORT\",\"% Vortanix 14.21 \"\"Bob\"\"\",%,\"{old}\""},
                     {"_Event", "\"with the event\""}}),
         Board("2", {{"Event", "Other"}, {"_HEADER", "\"% PBN 2.1\",\"% EXPORT\",\"% Vortanix\",\"{kept}\""}})});
  const std::string text = Export();
  // The 10 extra characters are "%" and "{old}" with their line ends, 3 + 7. The three header
  // lines stored with deal 1 are gone, since the export has just written its own.
  EXPECT_EQ(text.substr(0, Header.size() + 10), Header + "%\r\n{old}\r\n");
  EXPECT_NE(text.find("[Event \"Club\"]\r\n{\r\nwith the event\r\n}\r\n"), std::string::npos);
  // The leading pair of line ends is the blank line after deal 1, so this also shows that the
  // comment stands before the first tag of deal 2.
  EXPECT_NE(text.find("\r\n\r\n% PBN 2.1\r\n% EXPORT\r\n% Vortanix\r\n{kept}\r\n[Event \"Other\"]"), std::string::npos)
      << "only deal 1 drops an old export header";

  const std::string bare = Export(false);
  EXPECT_EQ(bare.find('{'), std::string::npos);
  // The search starts at 1 to pass over the export's own header at position 0, which is written
  // even without comments.
  EXPECT_EQ(bare.find("% PBN 2.1", 1), std::string::npos);
}

TEST_F(PbnWriterTest, ProgressAndStop) {
  Store({Board("1"), Board("2"), Board("3")});
  // Two sinks take part: gauge, set as the import progress, gets the caption, the showing and
  // hiding and the events, while the fixture's progress gets the positions.
  RecordingProgress gauge;
  SetImportProgress(&gauge);
  // Deal 1 is still written although the flag is set here, so the writer has to clear it when it
  // starts.
  StopExport = true;  // left from an earlier run
  gauge.stopAtEvent = 2;
  const std::string text = Export();
  EXPECT_EQ(gauge.caption, "Writing PBN file");
  EXPECT_TRUE(gauge.shown);
  EXPECT_TRUE(gauge.hidden);
  // The position of deal 2 is reported before the stop is noticed, so it is in the list although
  // that deal is not in the file.
  EXPECT_EQ(progress.positions, (std::vector<int>{1, 2})) << "stopped before the second deal";
  EXPECT_NE(text.find("[Board \"1\"]"), std::string::npos);
  EXPECT_EQ(text.find("[Board \"2\"]"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n\r\n")) << "the first deal is whole";
  // The flag is still set after the export returns, so a caller can tell a stopped export from a
  // complete one.
  EXPECT_TRUE(StopExport);
}

TEST_F(PbnWriterTest, AFileThatCannotBeWritten) {
  Store({Board("1")});
  // The first name fails because its folder does not exist, the second because it is itself a
  // folder. With /dev/full, opening succeeds and the error comes only when data is written out, so
  // write errors have to be checked as well.
  std::vector<std::string> names = {folder.File("missing/export.pbn"), folder.Path().string()};
  if (fs::exists("/dev/full")) names.push_back("/dev/full");  // every write fails: the disk is full
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Caught by hand rather than with EXPECT_THROW, because the message must also name the file
    // that failed.
    try {
      file.WritePBNFile(name, progress, true);
      ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  // The writer must not create a missing folder on its way to the error.
  EXPECT_FALSE(fs::exists(folder.File("missing")));
  EXPECT_TRUE(messages.shown.empty()) << "the caller shows the error";
  // The open file is as it was, and the next export works.
  EXPECT_EQ(file.CountRows("Game"), 1);
  // A full export on the same object shows that a failed one leaves nothing behind that disturbs
  // the next. Event has "##" because the only deal shares it with no other.
  EXPECT_TRUE(Export().starts_with(Header + "[Event \"##Club\"]\r\n"));
}

}  // namespace
