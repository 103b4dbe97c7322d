/*
 * Checks the queries of TBridgeINI against real database files in a temporary folder: finding the
 * other tables of a deal, reading names and notes, storing auctions and par results, and copying
 * or merging deals between files. Most tests store deals with Write, bring one into DealRec with
 * Show, call one method, and then compare DealRec, single columns or the shown messages. Where a
 * transaction matters, CommittedRows reads the file through a second connection, so a change that
 * was never committed fails the test. The merge tests add a second file and a progress recorder
 * that can stop the pass. The last tests cover the free text functions and the list of player
 * names.
 */
#include "database/bridge_file_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "program_state_test.h"

namespace {

using Tags = std::map<std::string, std::string>;
using Grid = std::vector<std::array<std::string, 4>>;

// The two texts differ only in the seat letter before the colon. The same cards thus belong to
// other seats, and a search for one text must not find the other.
const std::string DealA = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
const std::string DealB = "N:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";

// Entries of more replace the defaults or add to them. The other seats derive from north, so
// Board(DealA, "Bob") seats "Bob E", "Bob S" and "Bob W", which lets a test tell from a name which
// seat it was read from.
Tags Board(const std::string& deal, const std::string& north, Tags more = {}) {
  Tags tags = {{"Event", "Teams"}, {"Board", "1"}, {"Dealer", "N"}, {"Vulnerable", "None"},
               {"Deal", deal},     {"North", north}, {"East", north + " E"}, {"South", north + " S"},
               {"West", north + " W"}};
  for (auto& [key, value] : more) tags[key] = value;
  return tags;
}

// A recorder of what a pass reports; ProcessEvents can play the user pressing Esc.
struct RecordingProgress : ProgressSink {
  void SetRange(int, int max) override { this->max = max; }
  void SetPosition(int position) override { positions.push_back(position); }
  void Show() override { shown = true; }
  void Hide() override { hidden = true; }
  void ProcessEvents() override {
    // The count starts at 1 with the first call, so the default of -1 never matches and a test
    // without escAtEvent runs to its end.
    if (++events == escAtEvent) EscPressed = true;
  }
  int max = -1, events = 0, escAtEvent = -1;
  std::vector<int> positions;
  bool shown = false, hidden = false;
};

class BridgeFileQueriesTest : public ProgramStateTest {
 protected:
  // Deals stored as a reader stores them: tag after tag, the last row flushed at the end.
  static void Write(TBDB& db, const std::vector<std::pair<int, Tags>>& deals) {
    // One record serves all the deals, and only the last one is flushed by hand. The list must
    // therefore hold at least one deal, as back() of an empty vector is undefined.
    TFillRecord rec;
    for (const auto& [id, tags] : deals)
      for (const auto& [key, value] : tags) db.SetTag(std::to_string(id), key, value, rec);
    db.FlushGameRow(std::to_string(deals.back().first), rec, true);
    // Without the commit the rows would be visible to this connection only, and CommittedRows
    // would miss them.
    db.Connection.Commit();
  }
  // What the main window does for every deal it shows.
  static void Show(TBridgeINI& file, int id) {
    file.DealRec.ID = std::to_string(id);
    file.ReadDealAndTables();
    file.LoadDeal(file.DealRec.ID, file.DealRec, false);
    // The search comes last because it works from the deal text in DealRec, which LoadDeal has to
    // fill first.
    file.FindOtherTables();
  }
  static std::string Field(const TBDB& db, int id, const std::string& column) {
    return db.GetGameField(std::to_string(id), column, "<none>");
  }
  // The rows another program would see: only what is committed.
  static std::vector<std::string> CommittedRows(const std::string& file, const std::string& sql) {
    // A session of its own is the point here: reading through the tested file's connection would
    // also show its uncommitted changes.
    TDBSession other;
    other.Open(file, false);
    std::vector<std::string> rows;
    for (TRowSet set = other.Select(sql); !set.Eof(); set.Next()) {
      std::string row;
      // Columns are joined with "|", so a row with ID 11, North Alice and Room Open reads
      // "11|Alice|Open".
      for (int c = 0; c < set.ColumnCount(); ++c) row += (c ? "|" : "") + set.Field(c);
      rows.push_back(row);
    }
    return rows;
  }

  // As a member of the fixture the folder outlives the database objects in the test bodies, which
  // are closed before it goes.
  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(BridgeFileQueriesTest, ADealPlayedAtOneTableHasNoOtherTable) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice")}, {2, Board(DealB, "Bob")}});
  // Names left from an earlier deal must be cleared by the search even when it finds no second
  // table, or they would be shown with the wrong deal.
  file.DealRec.TeamNames = {"of", "the deal before"};
  Show(file, 2);
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{}));
  EXPECT_EQ(file.DealRec.SameDealIDs, std::vector<std::string>{"2"});
  EXPECT_EQ(file.DealRec.TableIndex, 0);
  EXPECT_FALSE(file.LoadOtherTableResult());
  EXPECT_EQ(Field(file, 2, "Room"), "<none>") << "a single table gets no room";
}

TEST_F(BridgeFileQueriesTest, TwoTablesBecomeOpenAndClosedWithTheOtherResult) {
  TBridgeINI file(folder.File("deals.sql"));
  // The deal text compares without regard to case.
  Write(file, {{3, Board(DealA, "Alice")},
               {4, Board(DealB, "Bob")},
               {7, Board(LowerAscii(DealA), "Carol", {{"Contract", "4S"}, {"Declarer", "E"}, {"Result", "9"}})}});
  Show(file, 3);
  // Rows 3 and 7 match although one text is in lower case; row 4 has the other seat letter and
  // stays out. The list is in ID order and TableIndex is the shown deal's place in it, counted
  // from 0.
  EXPECT_EQ(file.DealRec.SameDealIDs, (std::vector<std::string>{"3", "7"}));
  EXPECT_EQ(file.DealRec.TableIndex, 0);
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{"Alice", "Carol"}));
  EXPECT_EQ(Field(file, 3, "Room"), "<none>") << "showing a deal writes nothing";
  EXPECT_EQ(Field(file, 7, "Room"), "<none>");
  // The room exists in DealRec alone: the first of the two tables is taken as Open, while both
  // rows in the file stay unset.
  EXPECT_EQ(file.DealRec.Room, "Open");
  EXPECT_EQ(file.DealRec.RoomCode, 0);
  ASSERT_TRUE(file.LoadOtherTableResult());
  EXPECT_EQ(file.DealRec.OtherContract, StrToBid("4S"));
  EXPECT_EQ(file.DealRec.OtherDeclarer, East);
  EXPECT_EQ(file.DealRec.OtherTricks, 9);
  // Four spades need ten tricks, so nine give -1.
  EXPECT_EQ(TableResultText(file.DealRec.OtherContract, file.DealRec.OtherDeclarer, file.DealRec.OtherTricks),
            "4!S E -1");

  // The second table shown: no new search while the deal text stays, only its own place.
  Write(file, {{9, Board(DealA, "Dave")}});
  // Deal 9 has just been stored with the same text. LoadDeal brings back row 7's lower-case text,
  // so the next line restores the spelling the search was keyed on; deal 9 missing from the list
  // then proves that the old result was reused.
  file.LoadDeal("7", file.DealRec, false);
  file.DealRec.Deal = DealA;  // the text the search was made for
  file.FindOtherTables();
  EXPECT_EQ(file.DealRec.SameDealIDs, (std::vector<std::string>{"3", "7"}));
  EXPECT_EQ(file.DealRec.TableIndex, 1);
  ASSERT_TRUE(file.LoadOtherTableResult());
  // Seen from row 7 the other table is row 3, which has no contract. The values read before from
  // row 7 must be replaced and not left standing.
  EXPECT_EQ(file.DealRec.OtherContract, StrToBid(""));
  EXPECT_EQ(file.DealRec.OtherTricks, 0);
  EXPECT_EQ(TableResultText(file.DealRec.OtherContract, file.DealRec.OtherDeclarer, file.DealRec.OtherTricks), "-")
      << "a table without a contract";

  // An emptied key forces a new search, which gives the rooms as before.
  file.DealRec.SameDealKey.clear();
  file.FindOtherTables();
  // The new search now finds deal 9 as well. With three tables the second team name comes from the
  // last row, Dave, and there is no longer one other table whose result could be loaded.
  EXPECT_EQ(file.DealRec.SameDealIDs, (std::vector<std::string>{"3", "7", "9"}));
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{"Alice", "Dave"}));
  EXPECT_EQ(Field(file, 9, "Room"), "<none>");
  EXPECT_FALSE(file.LoadOtherTableResult()) << "three tables";
}

// Four rows share the text and only row 2 has a room. The first name comes from the first row, the
// second from the last row that has no room, here row 4.
TEST_F(BridgeFileQueriesTest, ThreeTablesNameTheLastRowWithoutRoom) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice")},
               {2, Board(DealA, "Bob", {{"Room", "Open"}})},
               {3, Board(DealA, "?")},
               {4, Board(DealA, "Dave")}});
  Show(file, 3);
  EXPECT_EQ(file.DealRec.SameDealIDs, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(file.DealRec.TableIndex, 2);
  EXPECT_EQ(file.DealRec.TeamNames[0], "Alice");
  EXPECT_EQ(file.DealRec.TeamNames[1], "Dave");
  EXPECT_EQ(Field(file, 2, "Room"), "Open") << "a room given before stays";
  EXPECT_EQ(file.DealRec.Room, "Closed");
  EXPECT_FALSE(file.LoadOtherTableResult());

  // An unknown North is named by the row's position, counted from 0.
  file.Connection.Exec("UPDATE Game SET Room = CASE WHEN ID = 4 THEN 'Closed' ELSE '?' END");
  // The deal text has not changed, so without clearing the key the search would be skipped. Row 4
  // now has a room, which leaves row 3 as the last without one; its North is "?", and its position
  // in the list 1, 2, 3, 4 is 2.
  file.DealRec.SameDealKey.clear();
  file.FindOtherTables();
  EXPECT_EQ(file.DealRec.TeamNames[1], "2");
}

// The deal text has to reach the query as a value. Pasted into the SQL, the first text would break
// the statement and the third would match Bob's row too, where only rows 1 and 5 are expected.
TEST_F(BridgeFileQueriesTest, DealTextsWithQuotesFindTheirTables) {
  TBridgeINI file(folder.File("deals.sql"));
  for (const char* deal : {"N:it's one", "N:\"quoted\" deal", "N:' OR 1=1 --"}) {
    SCOPED_TRACE(deal);
    // The same IDs are used again in each round, so the rows of the round before have to go first.
    file.Connection.Exec("DELETE FROM Game");
    Write(file, {{1, Board(deal, "Alice")}, {2, Board(DealB, "Bob")}, {5, Board(deal, "Eve")}});
    Show(file, 5);
    EXPECT_EQ(file.DealRec.SameDealIDs, (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(file.DealRec.TableIndex, 1);
  }
}

// Rows 1 and 2 hold the same text "?", yet they are not tables of one deal: unknown cards say
// nothing about being equal. Each such deal lists only itself.
TEST_F(BridgeFileQueriesTest, ADealWithoutCardsHasNoOtherTables) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board("?", "Alice")}, {2, Board("?", "Bob")}, {3, Board("", "Carol")}});
  for (int id : {2, 3}) {
    Show(file, id);
    EXPECT_EQ(file.DealRec.SameDealIDs, std::vector<std::string>{std::to_string(id)});
    EXPECT_EQ(file.DealRec.TableIndex, 0);
  }
  EXPECT_EQ(Field(file, 1, "Room"), "<none>");
  EXPECT_EQ(Field(file, 2, "Room"), "<none>");
}

TEST_F(BridgeFileQueriesTest, TeamNamesFollowTheFixedPlayersSide) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice", {{"TeamNS", "Lions"}, {"TeamEW", "Tigers"}})},
               {2, Board(DealB, "Bob", {{"TeamEW", "Tigers"}})}});
  struct Case {
    std::string fixedPlayer;
    std::array<std::string, 2> teams;
  };
  // The fixed player's side comes first: Alice sits North and Alice E and Alice W sit on the other
  // side, which swaps the pair. A player who is not at the table leaves North-South first.
  for (const Case& c : {Case{"Alice", {"Lions", "Tigers"}}, Case{"Alice E", {"Tigers", "Lions"}},
                        Case{"Alice W", {"Tigers", "Lions"}}, Case{"Nobody", {"Lions", "Tigers"}}}) {
    SCOPED_TRACE(c.fixedPlayer);
    FixedPlayerName = c.fixedPlayer;
    Show(file, 1);
    file.LoadTeamNames();
    EXPECT_EQ(file.DealRec.TeamNSName, "Lions");
    EXPECT_EQ(file.DealRec.TeamEWName, "Tigers");
    EXPECT_EQ(file.DealRec.TeamNames, c.teams);
  }
  // Without TeamNS the names the rooms gave stay; without them both team names are read.
  Show(file, 2);
  // Show has emptied the names, since deal 2 is at one table, so they are set by hand to stand for
  // names taken from the rooms.
  file.DealRec.TeamNames = {"Bob", "Carol"};
  file.LoadTeamNames();
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{"Bob", "Carol"}));
  file.DealRec.TeamNames = {"", ""};
  FixedPlayerName = "Bob";
  file.LoadTeamNames();
  // Bob sits North, so his side's missing name is first and stays empty, followed by the team of
  // East-West.
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{"", "Tigers"}));
}

TEST_F(BridgeFileQueriesTest, NotesAndPlayNotesOfTheDeal) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice",
                         {{"Note1", "strong"},
                          {"Note12", "transfer, to \"hearts\""},
                          {"PlayNote3", "ducks"},
                          {"PlayNote10", "the end"},
                          {"PlayNote2", "count"},
                          {"_Auction", "a comment"}})},
               {2, Board(DealB, "Bob", {{"Note1", "other deal"}})}});
  Show(file, 1);
  file.LoadNotes();
  std::vector<std::string> notes = file.Lines;
  // The order of Lines is not part of what is checked, so a copy is sorted. The note number is
  // padded to two digits, "01", and keys such as PlayNote3 or _Auction must not slip in.
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes, (std::vector<std::string>{"01:strong", "12:transfer, to \"hearts\""}));
  file.LoadPlayNotes();
  // The play notes are ordered as text and not as numbers, which puts 10 before 2.
  EXPECT_EQ(file.PlayNotes, (std::vector<std::string>{"10=the end", "2=count", "3=ducks"}));
  EXPECT_EQ(file.DealQuery.Field("Board"), "1") << "the deal's row stays for the windows";

  Show(file, 2);
  file.LoadPlayNotes();
  // The list has to be emptied for a deal without play notes, or those of deal 1 would stay.
  EXPECT_TRUE(file.PlayNotes.empty());
}

TEST_F(BridgeFileQueriesTest, PlayerNamesOfAnyDeal) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice")}, {2, Board(DealB, "Bob")}});
  Show(file, 1);
  file.DealRec.North = "Changed on screen";
  // For the deal on show the names come from DealRec, with changes not yet stored; for other deals
  // they are read from the file, and an ID that does not exist gives four dashes.
  EXPECT_EQ(file.GetPlayerNames("1"), (tPlayerNames{"Changed on screen", "Alice E", "Alice S", "Alice W"}));
  EXPECT_EQ(file.GetPlayerNames("2"), (tPlayerNames{"Bob", "Bob E", "Bob S", "Bob W"}));
  EXPECT_EQ(file.GetPlayerNames("99"), (tPlayerNames{"-", "-", "-", "-"}));
}

TEST_F(BridgeFileQueriesTest, TableToLines) {
  struct Case {
    std::string value, text;
  };
  for (const Case& c : {
           Case{"Rank\\2R;PairId\\2R;\"Total Score\";Names\\-25L\r\n1 7 \"62.5\" \"Ann - Bo\"\r2 3 55 Cy",
                "Rank PairId Total Score Names \n1 7 62.5 Ann - Bo\n2 3 55 Cy"},
           Case{"A B;C\r", "A B C \n"},   // blanks separate header items too; a closing CR gives an empty line
           Case{"A;;B", "A  B "},         // two delimiters in a row: an empty item
           Case{"Contract\nX", "Contract X "},  // only CR separates rows
           Case{"", ""},
       }) {
    SCOPED_TRACE(c.value);
    // In the first case the backslash and the format after it are cut from each header item,
    // quotes are dropped while the blank inside "Total Score" stays, and each item is followed by
    // a blank. CR LF makes one line break, just as a lone CR does.
    EXPECT_EQ(TBridgeINI::TableToLines(c.value), c.text);
  }
}

TEST_F(BridgeFileQueriesTest, SaveAuctionGridStoresTheCalls) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice", {{"Auction", "W,Pass"}})}});
  // Cells holding only dashes stand before the dealer's first call and must be skipped as empty
  // ones are.
  const std::string dash = "\u2014 \u2014 \u2014 ";
  struct Case {
    Grid grid;
    std::string auction;
  };
  // Columns run W, N, E, S, and the column of the first call gives the dealer. In the first case
  // that is N: " 1!S! " loses its blanks and both marks and becomes 1S, and "2!N(12)" becomes
  // "2N=12=". The seat letters in the first row are not calls.
  for (const Case& c : {
           // North deals; an alert mark never reaches the file, a note number is kept between "=".
           Case{{{"W", "N", "E", "S"}, {"", "", "", ""}, {"", " 1!S! ", "X(1)", "XX"}, {"2!N(12)", "Pass", "", ""}},
                "N,1S,X=1=,XX,2N=12=,Pass"},
           Case{{{}, {}, {dash, dash, "1!H", "Pass"}, {"Pass", "Pass", "", "\x97"}}, "E,1H,Pass,Pass,Pass"},
           Case{{{}, {}, {"1!C", "All Pass", "", ""}}, "W,1C,AP"},
           Case{{{}, {}}, ""},  // no call at all
       }) {
    // The result is true when the grid was refused, not when it was saved.
    const bool failed = file.SaveAuctionGrid("1", c.grid);
    EXPECT_FALSE(failed);
    EXPECT_EQ(file.GetGameField("1", "Auction", ""), c.auction);
  }
  EXPECT_TRUE(messages.shown.empty());

  // Calls shown in the user's language are stored in English.
  PassText = "Passe";
  // PassText is the word the grid shows for a pass; a note number behind it, as in "Passe(2)",
  // must survive the translation.
  EXPECT_FALSE(file.SaveAuctionGrid("1", {{}, {}, {"1!C", "Passe", "Passe(2)", "Passe"}}));
  EXPECT_EQ(file.GetGameField("1", "Auction", ""), "W,1C,Pass,Pass=2=,Pass");
}

TEST_F(BridgeFileQueriesTest, AnIllegalCallKeepsTheAuction) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice", {{"Auction", "N,1NT,Pass,Pass,Pass"}})}});
  // Every wrong call gets its own message, trimmed of blanks, and the good 1!C is not stored
  // alone: either the whole auction is written or none of it.
  EXPECT_TRUE(file.SaveAuctionGrid("1", {{}, {}, {"1!C", " 8S ", "1Z", "4"}}));
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"8S\nIllegal Bid - file not updated.",
                                                      "1Z\nIllegal Bid - file not updated.",
                                                      "4\nIllegal Bid - file not updated."}));
  EXPECT_EQ(file.GetGameField("1", "Auction", ""), "N,1NT,Pass,Pass,Pass");
}

TEST_F(BridgeFileQueriesTest, SaveOptimumResultsWritesEveryTableOfTheDeal) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice")}, {2, Board(DealB, "Bob")}, {3, Board(DealA, "Carol")}});
  struct Case {
    std::string par, stored;
  };
  for (const Case& c : {Case{"4S-N", "4S N"}, Case{"4SX-EW-3", "4SX EW-3"}, Case{"Pass", "Pass"}, Case{"4S", "4S"},
                        Case{"3X", "3X"}, Case{"", ""}}) {
    SCOPED_TRACE(c.par);
    // The search made last was for another deal: the rows written are still this deal's.
    Show(file, 2);
    // Deal 3 is loaded without a new search, so the list of tables still belongs to deal 2.
    // Trusting that list would write to row 2 and miss rows 1 and 3.
    file.LoadDeal("3", file.DealRec, false);
    for (int hand = 0; hand < 4; ++hand)
      for (int strain = 0; strain < 5; ++strain) file.DealRec.DDTable[hand][strain] = hand == 1 ? 13 : 7 + strain;
    file.DealRec.OptimumResult = c.par;
    file.DealRec.OptimumScore = "NS 420";
    file.SaveOptimumResults();
    // Only the first dash turns into a blank, so "4SX-EW-3" becomes "4SX EW-3" and keeps the dash
    // before the number of undertricks.
    EXPECT_EQ(file.DealRec.OptimumResult, c.stored);
    for (int id : {1, 3}) {
      EXPECT_EQ(file.GetGameField(std::to_string(id), "OptimumResult", "?"), c.stored.empty() ? "?" : c.stored);
      EXPECT_EQ(Field(file, id, "OptimumScore"), "NS 420");
      // One hexadecimal digit for each trick count, hand after hand: 7 to 11 gives 789AB, and the
      // second hand's five 13s give DDDDD.
      EXPECT_EQ(Field(file, id, "OptimumResultTable"), "789ABDDDDD789AB789AB");
    }
    EXPECT_EQ(Field(file, 2, "OptimumScore"), "<none>");
  }
}

TEST_F(BridgeFileQueriesTest, AppendDealsToFileAddsAfterTheTargetsLastID) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice", {{"Note1", "strong"}, {"Auction", "N,1NT,Pass,Pass,Pass"}})},
               {2, Board(DealB, "Bob")},
               {3, Board(DealA, "Carol", {{"TeamNS", "Lions"}})}});
  file.SetDataValue("0", "FixedPlayer", "Alice");
  file.CreatePlayerTable();
  for (int id : {3, 1}) file.Connection.Exec("INSERT INTO Player (IDNo, FP) VALUES (?, 0)", {id});
  // Only deals listed in Player are copied, so Bob is left out. The descending order makes Carol
  // the first copy, with ID 11, and Alice the second, with ID 12.
  file.OpenDeals(file.DealList, "*", file.Filter, "ID DESC");

  const std::string target = folder.File("target.sql");
  {
    // The block closes this connection before AppendDealsToFile opens the same file.
    TBDB db(target);
    Write(db, {{10, Board(DealB, "Zed")}});
  }
  // The kind chosen in the export does not matter: the deals go into the database of that name.
  ASSERT_TRUE(file.AppendDealsToFile(folder.File("target.pbn")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("target.pbn")));
  EXPECT_EQ(CommittedRows(target, "SELECT ID, North, Auction FROM Game ORDER BY ID"),
            (std::vector<std::string>{"10|Zed|?", "11|Carol|", "12|Alice|N,1NT,Pass,Pass,Pass"}));
  // The FixedPlayer key under ID 0 belongs to the whole source file and must not be copied; the
  // deals' own keys move to the new IDs.
  EXPECT_EQ(CommittedRows(target, "SELECT ID, Key, Value FROM Data ORDER BY ID, Key"),
            (std::vector<std::string>{"11|TeamNS|Lions", "12|Note1|strong"}));
  EXPECT_EQ(file.DealRec.ID, "1") << "the record holds the deal copied last";

  // Appending to a new file creates it.
  ASSERT_TRUE(file.AppendDealsToFile(folder.File("new")));
  // The name without an ending gets .sql, and in an empty file the numbering starts at 1.
  EXPECT_EQ(CommittedRows(folder.File("new.sql"), "SELECT ID FROM Game ORDER BY ID"),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BridgeFileQueriesTest, AFailedAppendLeavesTheTargetAsItWas) {
  TBridgeINI file(folder.File("deals.sql"));
  Write(file, {{1, Board(DealA, "Alice")}, {2, Board(DealB, "Bob")}});
  file.CreatePlayerTable();
  for (int id : {1, 2}) file.Connection.Exec("INSERT INTO Player (IDNo, FP) VALUES (?, 0)", {id});
  file.OpenDeals(file.DealList, "*", file.Filter, file.OrderBy);

  const std::string target = folder.File("target.sql");
  {
    TBDB db(target);
    Write(db, {{10, Board(DealB, "Zed")}});
    // The second deal's row cannot be written, as on a full disk.
    db.Connection.Exec("CREATE TRIGGER Full BEFORE INSERT ON Game WHEN NEW.ID = 12 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Write has already committed its row, but the trigger was made after that and needs a commit
    // of its own to take effect for the next connection.
    db.Connection.Commit();
  }
  EXPECT_FALSE(file.AppendDealsToFile(target));
  // Deal 11 had gone in before 12 failed, so finding only row 10 shows that the whole copy was
  // rolled back.
  EXPECT_EQ(CommittedRows(target, "SELECT ID FROM Game"), std::vector<std::string>{"10"});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("disk full"), std::string::npos);

  // A file that is no database is refused as it is opened and stays untouched.
  const std::string text = folder.File("notes.sql");
  const std::string content = "just some text, long enough to be looked at\n";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is opened as a database.
  std::ofstream(text) << content;
  EXPECT_FALSE(file.AppendDealsToFile(text));
  EXPECT_EQ(std::filesystem::file_size(text), content.size());
}

class MergeTest : public BridgeFileQueriesTest {
 protected:
  void SetUp() override {
    BridgeFileQueriesTest::SetUp();
    other = folder.File("other.sql");
    TBDB db(other);
    Write(db, {{1, Board(DealA, "Alice", {{"Note1", "strong"}, {"Room", "Open"}})},
               {2, Board(DealB, "Bob", {{"PlayNote1", "ducks"}})},
               {3, Board(DealA, "Carol")}});
    // A key of the whole file, stored under ID 0, for checking that a merge does not carry it
    // over.
    db.SetDataValue("0", "FixedPlayer", "Alice");
    db.Connection.Commit();
    // The pass reports through this pointer, so progress must stay alive for as long as a merge
    // runs.
    SetImportProgress(&progress);
  }
  std::string other;
  RecordingProgress progress;
};

TEST_F(MergeTest, AppendFileAddsTheDealsAfterTheLastID) {
  const std::string mine = folder.File("deals.sql");
  TBridgeINI file(mine);
  Write(file, {{10, Board(DealB, "Zed")}});
  ASSERT_TRUE(file.AppendFile(other));
  // The last ID here is 10, so the other file's deals 1, 2 and 3 become 11, 12 and 13, and their
  // notes must move by the same amount.
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, North, Room FROM Game ORDER BY ID"),
            (std::vector<std::string>{"10|Zed|?", "11|Alice|Open", "12|Bob|?", "13|Carol|?"}));
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, Key, Value FROM Data ORDER BY ID"),
            (std::vector<std::string>{"11|Note1|strong", "12|PlayNote1|ducks"}))
      << "the keys of the whole file stay in their own file";
  EXPECT_EQ(progress.max, 3);
  // Position 0 is set before the first deal, then one step follows for each deal, while events are
  // handled once for each of the three.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(progress.events, 3);
  EXPECT_TRUE(progress.shown && progress.hidden);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MergeTest, EscKeepsTheDealsMergedSoFar) {
  const std::string mine = folder.File("deals.sql");
  TBridgeINI file(mine);
  progress.escAtEvent = 3;
  ASSERT_TRUE(file.AppendFile(other));
  // Esc comes with the third call, before the third deal is stored. Stopping counts as success,
  // and the two deals merged by then are committed with their notes.
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, North FROM Game ORDER BY ID"),
            (std::vector<std::string>{"1|Alice", "2|Bob"}));
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, Key FROM Data ORDER BY ID"),
            (std::vector<std::string>{"1|Note1", "2|PlayNote1"}));
  EXPECT_TRUE(progress.hidden);

  // Esc already set stops before the first deal.
  EXPECT_TRUE(file.AppendFile(other));
  EXPECT_EQ(file.LastID(), "2");
}

TEST_F(MergeTest, AFailedMergeAddsNoDeal) {
  const std::string mine = folder.File("deals.sql");
  TBridgeINI file(mine);
  Write(file, {{10, Board(DealB, "Zed")}});
  file.Connection.Exec(
      "CREATE TRIGGER Full BEFORE INSERT ON Game WHEN NEW.ID = 12 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // The merge has to commit this change before it starts. If both shared a transaction, undoing
  // the failed merge would lose the user's edit as well.
  file.UpdateGameField("10", "Room", "Open");  // a change of the user's, not yet committed
  EXPECT_FALSE(file.AppendFile(other));
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, Room FROM Game ORDER BY ID"), std::vector<std::string>{"10|Open"});
  // The note of deal 11 has to go together with its row.
  EXPECT_EQ(CommittedRows(mine, "SELECT ID FROM Data"), std::vector<std::string>{});
  EXPECT_TRUE(progress.hidden);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("disk full"), std::string::npos);
  EXPECT_FALSE(file.Dirty);
}

TEST_F(MergeTest, APbnFileIsReadBeforeItIsMerged) {
  const std::string mine = folder.File("deals.sql");
  TBridgeINI file(mine);
  Write(file, {{4, Board(DealB, "Zed")}});
  std::ofstream(folder.File("club.pbn"), std::ios::binary)
      << "[Board \"1\"]\n[North \"Ann\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n\n"
         "[Board \"2\"]\n[North \"Bo\"]\n[Contract \"3NT\"]\n[Declarer \"W\"]\n";
  ASSERT_TRUE(file.AppendFile(folder.File("club.pbn")));
  // The deals are first read into club.sql and numbered there; the merge then moves them behind ID
  // 4, to 5 and 6.
  EXPECT_EQ(CommittedRows(mine, "SELECT ID, Board, North, Contract FROM Game ORDER BY ID"),
            (std::vector<std::string>{"4|1|Zed|?", "5|1|Ann|4S", "6|2|Bo|3NT"}));
  EXPECT_TRUE(std::filesystem::exists(folder.File("club.sql"))) << "the PBN file's own database";
}

TEST_F(MergeTest, AMissingFileMergesNothing) {
  const std::string mine = folder.File("deals.sql");
  TBridgeINI file(mine);
  // Not even the database that an older reading left beside the missing PBN file.
  EXPECT_FALSE(file.AppendFile(folder.File("other.pbn")));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"File not found:  " + folder.File("other.pbn")});
  // SetUp left other.sql in the folder with three deals, so a last ID of 0 proves that it was not
  // used in place of the missing file.
  EXPECT_EQ(file.LastID(), "0");
}

TEST_F(MergeTest, AFileIsNotMergedIntoItself) {
  TBridgeINI file(other);
  // All three names lead to the database other.sql. No other.pbn exists, yet the message is about
  // merging into itself, so that check comes before the one for a missing file.
  for (const std::string& name : {other, folder.File("other.pbn"), folder.File("./other.lin")}) {
    messages.shown.clear();
    EXPECT_FALSE(file.AppendFile(name));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"A file cannot be merged into itself: " + name});
  }
  EXPECT_EQ(file.LastID(), "3");
  EXPECT_EQ(CommittedRows(other, "SELECT ID FROM Game"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(BridgeFileQueriesTest, FileCaptionIsTheBareName) {
  TBridgeINI file(folder.File("Club night 2024.03.07.sql"));
  // Only the last ending is cut; the dots inside the date stay.
  EXPECT_EQ(file.FileCaption(), "Club night 2024.03.07");
}

TEST(AuctionIsCompleteTest, Cases) {
  struct Case {
    std::vector<std::string> bids;
    bool complete;
  };
  // A complete auction ends with three passes or AP. Entries such as "!" and "=2=" are no calls
  // and are passed over, so "1S", "Pass=1=", "Pass", "=2=", "Pass" counts three passes. A leading
  // seat letter does no harm, but it counts towards the four entries needed.
  for (const Case& c : {
           Case{{"W", "1H", "Pass", "Pass", "Pass"}, true},
           Case{{"Pass", "Pass", "Pass"}, false},  // fewer than four entries
           Case{{"1H", "Pass", "!", "Pass", "Pass"}, true},
           Case{{"1H", "Pass", "Pass"}, false},
           Case{{"N", "1S", "2H", "AP"}, true},
           Case{{"Pass", "Pass", "Pass", "Pass"}, true},
           Case{{"N", "1S", "Pass", "Pass"}, false},
           Case{{"1S", "Pass=1=", "Pass", "=2=", "Pass"}, true},
           Case{{"N", "1S", "P=12=", "Pass", "Pass"}, true},
           Case{{"N", "1S", "2H=1=", "Pass", "Pass"}, false},  // a bid with a note is no pass
           Case{{"N", "1S", "pass", "pass", "pass"}, false},   // case counts
           Case{{"N", "1S", "Pass", "Pass", "ap"}, false},
           Case{{"?", "!", "Pass", "Pass", "Pass"}, true},
       }) {
    EXPECT_EQ(AuctionIsComplete(c.bids), c.complete) << CommaText(c.bids);
  }
}

TEST(OptimumResultToPbnTest, Cases) {
  struct Case {
    std::string par, pbn;
  };
  // N becomes NT only when a blank follows it, so "3N N" changes once and a bare "3N" stays. A "!"
  // after the level is dropped, and a passed-out deal is written "0Pass".
  for (const Case& c : {Case{"3N N", "3NT N"}, Case{"3!N N", "3NT N"}, Case{"4S N", "4S N"},
                        Case{"3NT EW", "3NT EW"}, Case{"Pass", "0Pass"}, Case{"4!SX EW-3", "4SX EW-3"},
                        Case{"!H", "!H"}, Case{"!!H", "H"}, Case{"", ""}, Case{"3N", "3N"}}) {
    EXPECT_EQ(OptimumResultToPbn(c.par), c.pbn) << c.par;
  }
}

}  // namespace

TEST_F(BridgeFileQueriesTest, PlayerNamesComeFromTheSeatsWhenNoTableHoldsThem) {
  TBridgeINI file(folder.File("names.sql"));
  Write(file, {{1, Board(DealA, "Alice")}, {2, Board(DealB, "Alice")}, {3, Board(DealA, "Bob")}});
  TFillRecord rec;
  file.LoadScoreTables(rec);
  // The search is for a part of the text, so has("?") would also find a placeholder inside a
  // longer entry.
  auto has = [&](const std::string& name) {
    for (const TListEntry& e : rec.NameIds)
      if (e.Text.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("Alice"));
  // "Bob W" is given only as West's name in deal 3, so finding it shows that the other seats are
  // read as well as North.
  EXPECT_TRUE(has("Bob W"));
  EXPECT_FALSE(has("?"));
}
