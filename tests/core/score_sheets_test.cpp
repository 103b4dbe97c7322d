/*
 * Loads rankings, travellers and HTML result tables into a TFillRecord and checks the lists, grid
 * rows and deal fields that result. Sheets are held in DataValues as "Name=text".
 * LoadPlayerNameTables comes first, building the name lists and finding the id of the global
 * FixedPlayerName; LoadScoreTable then uses the id or the name to find that player's row and takes
 * the deal's contract, result, score and names from it. When no row fits, the deal keeps what it
 * had.
 */
#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <sstream>

#include "core/deal_record.h"
#include "core/html_results_table.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "message_recorder.h"
#include "file_contents.h"

namespace {

using Strings = std::vector<std::string>;

// Tables as the PBN reader stores them: the header, then each row, each line ended by CR LF, runs
// of blanks made single.

// Excerpt of the event ranking of the Fifth Friday Tournament (FFT_9901_v20.pbn): Anatoly ZHOKHOV
// plays in two pairs.
const std::string FifthFridayTotals =
    "Rank\\3R;PairId\\5R;Names\\45;Center\\3L;NrBoards\\3R;MP\\7R;Percentage\\6R\r\n"
    " 1 581 \"Sergey OSTRIKOV ;Oleg ODINTSEV \" OMS 20 1449.8 72.49\r\n"
    " 2 226 \"Lia FREJDLINA ;Anatoly ZHOKHOV \" UFA 6 2393.1 70.38\r\n"
    " 23 227 \"Leonid ZININ ;Anatoly ZHOKHOV \" UFA 3 2083.3 61.27\r\n";

// Board 1 of the same file, first rows.
const std::string FifthFridayBoard1 =
    "Rank\\3R;Percentage_NS\\5R;Percentage_EW\\5R;Score_NS\\5R;Multiplicity\\3R\r\n"
    " 1 99.4 0.6 500 2\r\n"
    " 3 98.4 1.6 470 1\r\n"
    "155 0.3 99.7 -470 1\r\n";

// Board 286 of an OKbridge IMP tournament (papi_imp_07/imp_07_pbn-v2.pbn), first rows.
const std::string PapiBoard286 =
    "Rank\\3R;Contract\\5L;Declarer\\1;Result\\2R;Score_NS\\5R;IMP_NS\\6R;Multiplicity\r\n"
    " 1 1NTX W 5 300 5.15 1\r\n"
    " 2 2C E 4 200 2.75 1\r\n"
    " 28 1NT N 8 120 0.53 9\r\n";

// A club's ranking and the traveller of one of its boards, with pair numbers and names.
const std::string ClubTotals =
    "Rank;PairID;Names;Club;NrBoards;TotalPercentage\r\n"
    "1 7 \"Ann Smith - Bob Jones\" Hilltop 24 55.20\r\n"
    "2 11 \"Cy Dee - Di Eff\" Riverside 24 48.00\r\n"
    "short line\r\n"
    "3 12 \"Gilbert Hartley - Ivy Lane\"\r\n";  // a row too short for club and boards
// The row of pairs 7 and 11 gives 420 for eleven tricks in 4S, although that result scores 450
// when not vulnerable. A "-" stands where a cell does not apply, such as the score of the other
// side.
const std::string ClubTraveller =
    "PairId_NS\\2R;PairId_EW\\2R;Contract\\4L;Declarer\\1R;Result\\2R;Lead;Score_NS\\5R;Score_EW\\5R;MP_NS;MP_EW\r\n"
    " 3 4 3NT S 9 H5 400 - 6 2\r\n"
    " 7 11 4S E 11 SK - 420 3 5\r\n"
    " 9 12 2H N 7 - -100 - 0 8\r\n";

class ScoreSheetsTest : public ::testing::Test {
 protected:
  // Collects the messages shown during a test, so that an error can be compared word for word and
  // a quiet load proved quiet.
  MessageRecorder messages;
};

TEST_F(ScoreSheetsTest, ColumnCodesOfHeaders) {
  // A leading sign, the backslash with its width, and letter case do not count, and a seat may be
  // written out, as in MP_South. Whatever is not recognized gives tcEnd, even "Score NS", which
  // has a blank in place of the underscore.
  const std::vector<std::pair<std::string, tCols>> cases = {
      {"Contract\\5L", tcContract},      {"score_ns", tcScore_NS},    {"+Score_NS\\5R", tcScore_NS},
      {"-Rank\\3R", tcRank},             {"MP_South", tcMP_S},        {"PlayerID_West", tcPlayerID_W},
      {"TotalPercentageWithoutHcp", tcPctNoHCP}, {"Multiplicity", tcEnd}, {"", tcEnd},
      {"Score NS", tcEnd},               {"?END?", tcEnd}};
  for (const auto& [header, code] : cases) EXPECT_EQ(ColumnCodeOf(header), code) << header;
  EXPECT_EQ(ColumnHeaders[tcPlayerID_S], "#S");
  // Being recognized and being shown are separate: a column can have a code and still be left out
  // of the grid.
  EXPECT_FALSE(ColumnKept[tcPlayerID]);
  EXPECT_TRUE(ColumnKept[tcPlayerID_N]);
  EXPECT_FALSE(ColumnKept[tcTable]);
  EXPECT_FALSE(ColumnKept[tcClub]);
}

TEST_F(ScoreSheetsTest, TotalScoreColumnsTakeTheLastFieldThatNamesThem) {
  auto columns = TSTColumnsOf({"Rank\\3R", "PairId\\5R", "Names\\45", "Center\\3L", "NrBoards\\3R", "Percentage"});
  EXPECT_EQ(columns[ttRank], 0);
  EXPECT_EQ(columns[ttPairID], 1);
  EXPECT_EQ(columns[ttName], 2);
  EXPECT_EQ(columns[ttBoards], 4);
  // -1 marks a column the header lacks. Percentage does not pass for TotalPercentage, nor Center
  // for Club.
  EXPECT_EQ(columns[ttTotPct], -1);
  EXPECT_EQ(columns[ttClub], -1);
  columns = TSTColumnsOf({"PairID_NS", "PairID_EW", "Name1", "Name2"});
  // When a ranking has a pair number for each direction, ttPairID holds the East-West one;
  // likewise ttName holds the second name, and ttName1 the first.
  EXPECT_EQ(columns[ttPairIDNS], 0);
  EXPECT_EQ(columns[ttPairID], 1);
  EXPECT_EQ(columns[ttName], 3);
  EXPECT_EQ(columns[ttName1], 2);
}

TEST_F(ScoreSheetsTest, RankingWithPbnPairNames) {
  TFillRecord rec;
  rec.LoadTotalScoreTable(FifthFridayTotals);
  // Each quoted pair is split into one entry per player, with the blanks before the separator and
  // the closing quote removed. IdNames keeps the order of the rows, while NameIds is sorted by
  // name.
  EXPECT_EQ(rec.IdNames, (Strings{"581=Sergey OSTRIKOV", "581=Oleg ODINTSEV", "226=Lia FREJDLINA",
                                  "226=Anatoly ZHOKHOV", "227=Leonid ZININ", "227=Anatoly ZHOKHOV"}));
  ASSERT_EQ(rec.NameIds.size(), 6u);
  // The number kept with a name is that pair's count of boards, 6 for pair 226 and 3 for pair 227,
  // so the same player can be listed with different counts.
  EXPECT_EQ(rec.NameIds[0], (TListEntry{"Anatoly ZHOKHOV=226", ObjWrapper{6, tcEnd}}));
  EXPECT_EQ(rec.NameIds[1], (TListEntry{"Anatoly ZHOKHOV=227", ObjWrapper{3, tcEnd}}));
  EXPECT_EQ(rec.NameIds[5], (TListEntry{"Sergey OSTRIKOV=581", ObjWrapper{20, tcEnd}}));
  EXPECT_EQ(rec.PlayerIdNames.front(), "226=Anatoly ZHOKHOV");
  EXPECT_EQ(rec.IdPercents, (Strings{"581=?", "226=?", "227=?"})) << "Percentage is not TotalPercentage";
  EXPECT_TRUE(rec.IdClubs.empty());
  EXPECT_EQ(rec.ScoreFields[2], "Names\\45");

  // Letter case does not matter in the search. Two pairs list this player, and the first entry in
  // NameIds, 226, supplies the id.
  FixedPlayerName = "anatoly zhokhov";
  rec.DataValues = {"TotalScoreTable=" + FifthFridayTotals};
  rec.LoadPlayerNameTables();
  EXPECT_EQ(rec.FixedPlayerId, "226");
  EXPECT_EQ(rec.IdNames.size(), 6u) << "a ranking read again replaces the lists";
  EXPECT_TRUE(messages.shown.empty());
}

// The fixed player's id, looked up once for each list and name, follows every change of either:
// another name, another ranking, names added or the list emptied.
TEST_F(ScoreSheetsTest, TheFixedPlayersIdFollowsTheNameListAndTheName) {
  TFillRecord rec;
  // Neither kind of sheet is present, so LoadPlayerNameTables has nothing to load and only looks
  // up the id again.
  rec.DataValues = {"Event=club"};  // no sheet: the list the window filled stands
  const auto idAfter = [&](const std::function<void()>& change) {
    change();
    rec.LoadPlayerNameTables();
    return rec.FixedPlayerId;
  };
  // The steps build on each other: every one starts with the list and name the step before left,
  // so their order cannot be changed. The seat name, for example, has no id until the next step
  // adds it as 40.
  const struct {
    const char* name;
    std::function<void()> change;
    std::string id;
  } steps[] = {
      {"a ranking's player", [&] { FixedPlayerName = "bob jones", rec.LoadTotalScoreTable(ClubTotals); }, "7"},
      {"the same again", [] {}, "7"},
      {"another name", [] { FixedPlayerName = "Ivy Lane"; }, "12"},
      {"a fixed seat, never listed", [] { FixedPlayerName = "**South**"; }, ""},
      {"a name added", [&] { rec.AddPlayerName("40", "**South**", 3); }, "40"},
      {"a name of another ranking", [] { FixedPlayerName = "Anatoly Zhokhov"; }, ""},
      {"that ranking", [&] { rec.LoadTotalScoreTable(FifthFridayTotals); }, "226"},
      {"the list emptied", [&] { rec.ClearNameIds(); }, ""},
  };
  for (const auto& step : steps) EXPECT_EQ(idAfter(step.change), step.id) << step.name;
}

TEST_F(ScoreSheetsTest, RankingWithPlayersJoinedByADash) {
  TFillRecord rec;
  rec.LoadTotalScoreTable(ClubTotals);
  // The row reading "short line" adds nothing, while the row that stops after the names still
  // counts.
  EXPECT_EQ(rec.IdNames,
            (Strings{"7=Ann Smith", "7=Bob Jones", "11=Cy Dee", "11=Di Eff", "12=Gilbert Hartley", "12=Ivy Lane"}));
  // Sorted as text, not by number, which puts 11 and 12 before 7.
  EXPECT_EQ(rec.PlayerIdNames,
            (Strings{"11=Cy Dee", "11=Di Eff", "12=Gilbert Hartley", "12=Ivy Lane", "7=Ann Smith", "7=Bob Jones"}));
  ASSERT_EQ(rec.NameIds.size(), 6u);
  EXPECT_EQ(rec.NameIds[0], (TListEntry{"Ann Smith=7", ObjWrapper{24, tcEnd}}));
  EXPECT_EQ(rec.NameIds[1], (TListEntry{"Bob Jones=7", ObjWrapper{24, tcEnd}}));
  EXPECT_EQ(rec.NameIds[4], (TListEntry{"Gilbert Hartley=12", ObjWrapper{0, tcEnd}})) << "a row without boards";
  // An empty value means that the column exists but this row is too short to reach it. A ranking
  // without the column gives "?" for the percentage and no club list whatsoever.
  EXPECT_EQ(rec.IdPercents, (Strings{"7=55.20", "11=48.00", "12="}));
  EXPECT_EQ(rec.IdClubs, (Strings{"7=Hilltop", "11=Riverside", "12="}));
}

TEST_F(ScoreSheetsTest, RankingsThatGiveNoNames) {
  TFillRecord rec;
  rec.LoadTotalScoreTable(ClubTotals);
  rec.LoadTotalScoreTable("Rank;Names;TotalPercentage\r\n1 \"Ann Smith - Bob Jones\" 55.20 filler filler\r\n");
  EXPECT_EQ(messages.shown,
            (Strings{"Error: TotalScoreTable does not have a column for \"PairID\" or \"PlayerID\""}));
  // The failed load has still cleared the names of the ranking read before, so no player of an
  // older event can be matched.
  EXPECT_TRUE(rec.NameIds.empty());
  EXPECT_TRUE(rec.IdNames.empty());

  // No text, a header alone and blank lines are simply empty rankings; the message count at the
  // end shows that they raise no error.
  for (const std::string& text : Strings{"", "PairID;Names\r\n", "\n\r\n"}) {
    rec.LoadTotalScoreTable(text);
    EXPECT_TRUE(rec.NameIds.empty()) << text;
  }
  // a player number serves when there is no pair number; a ranking without names lists none
  rec.LoadTotalScoreTable("PlayerID;Name;NrBoards\r\n42 \"Kate Moss\" 12 filler filler filler\r\n");
  EXPECT_EQ(rec.IdNames, (Strings{"42=Kate Moss"}));
  rec.LoadTotalScoreTable("PairID;Club;TotalPercentage\r\n42 Hilltop 51.5 filler filler filler\r\n");
  EXPECT_TRUE(rec.NameIds.empty());
  // Percentages are listed by pair number and do not depend on a names column.
  EXPECT_EQ(rec.IdPercents, (Strings{"42=51.5"}));
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ScoreSheetsTest, NamesFromATravellerStayForTheEvent) {
  TFillRecord rec;
  // The second row ends after the North-South names, so it has no East-West names to give.
  rec.DataValues = {"ScoreTable=PairId_NS;PairId_EW;Names_NS;Names_EW;Contract\r\n"
                    "3 4 \"Ann Smith;Bob Jones\" \"Cy Dee;Di Eff\" 3NT\r\n"
                    "5 6 \"Eve Fox;Gus Hill\"\r\n"};
  FixedPlayerName = "Bob Jones";
  rec.LoadPlayerNameTables();
  // each pair's two players, as the deal of a row they played names them
  std::vector<std::string> names;
  for (const TListEntry& entry : rec.NameIds) {
    // A traveller says nothing about boards played, so its entries carry no object, unlike those
    // of a ranking.
    EXPECT_EQ(entry.Object, std::nullopt) << entry.Text;
    names.push_back(entry.Text);
  }
  EXPECT_EQ(names, (Strings{"Ann Smith=3", "Bob Jones=3", "Cy Dee=4", "Di Eff=4", "Eve Fox=5", "Gus Hill=5"}))
      << "the row without East-West names adds the North-South pair";
  // Names from a traveller stay together, one entry per pair, whereas a ranking gives each player
  // an entry of his own.
  EXPECT_EQ(rec.PlayerIdNames, (Strings{"3=Ann Smith;Bob Jones", "4=Cy Dee;Di Eff", "5=Eve Fox;Gus Hill"}));
  // Names first read by this call do not yet give an id. The next call, further down, finds Bob
  // Jones in the kept list and answers 3.
  EXPECT_EQ(rec.FixedPlayerId, "");
  // every spelling of a pair as one text gives the two players
  for (const std::string pair :
       {"Hemsley-Dudman", "Hemsley - Dudman", "Hemsley & Dudman", "Hemsley;Dudman", "12-Hemsley-Dudman"}) {
    TFillRecord club;
    // A leading pair number of two digits is dropped before the split, and a text without a
    // separator makes a single player.
    club.LoadScoreTableNames("PairId_NS;PairId_EW;Names_NS;Names_EW\r\n1 2 \"" + pair + "\" \"Solo\"\r\n");
    ASSERT_EQ(club.NameIds.size(), 3u) << pair;
    // These entries stand in reading order; sorted by name, Dudman would come first.
    EXPECT_EQ(club.NameIds[0].Text, "Hemsley=1") << pair;
    EXPECT_EQ(club.NameIds[1].Text, "Dudman=1") << pair;
    EXPECT_EQ(club.NameIds[2].Text, "Solo=2") << pair;
  }

  // the next board without a ranking keeps them
  rec.DataValues = {"ScoreTable=PairId_NS;PairId_EW\r\n8 9 filler text\r\n"};
  rec.LoadPlayerNameTables();
  EXPECT_EQ(rec.NameIds.size(), 6u);
  EXPECT_EQ(rec.FixedPlayerId, "3");

  // pair numbers without name columns name the pairs by number; no pair columns, no names
  TFillRecord other;
  // The first row names the pairs by their numbers alone. The second would give the same numbers
  // and is too short to be read.
  other.LoadScoreTableNames("PairId_NS;PairId_EW;Contract\r\n8 9 4S filler\r\n8 9\r\n");
  EXPECT_EQ(other.PlayerIdNames, (Strings{"8=#8", "9=#9"})) << "a row of ten characters or less is skipped";
  TFillRecord papi;
  // Travellers of this kind have no pair columns, and a stored "?" stands for no ranking, so there
  // is no source of names.
  papi.DataValues = {"ScoreTable=" + PapiBoard286, "TotalScoreTable=?"};
  papi.LoadPlayerNameTables();
  EXPECT_TRUE(papi.NameIds.empty());
  EXPECT_TRUE(papi.PlayerIdNames.empty());
}

TEST_F(ScoreSheetsTest, PairNamesOfOneSide) {
  TFillRecord rec;
  rec.IdNames = {"7=Ann Smith", "7=Bob Jones", "9=Zed Young"};
  struct Case {
    std::string text;
    int side;
    std::string first, second;
  };
  // Side 0 is North-South and side 1 East-West. A single name as text goes to the second seat and
  // empties the first, but a number for which the ranking lists one player fills the first seat
  // and empties the second.
  const std::vector<Case> cases = {
      {"7-Ann Smith;Bob Jones", 0, "Ann Smith", "Bob Jones"},
      {"12-Cy Dee & Di Eff", 1, "Cy Dee", "Di Eff"},
      {"Jo King - Kim Lee", 0, "Jo King", "Kim Lee"},
      {"123-Al Bo", 1, "123", "Al Bo"},  // no pair number of one or two digits
      {"Solo", 1, "", "Solo"},
      {"7", 0, "Ann Smith", "Bob Jones"},  // a pair number the ranking lists
      {"9", 1, "Zed Young", ""},
  };
  for (const Case& c : cases) {
    // Filled again for every case, because SetPairNames overwrites both seats of its side, even
    // with an empty name.
    rec.PlayerNames = {"n", "e", "s", "w"};
    rec.SetPairNames(c.text, c.side);
    const int first = c.side == 0 ? North : East, second = c.side == 0 ? South : West;
    EXPECT_EQ(rec.PlayerNames[first], c.first) << c.text;
    EXPECT_EQ(rec.PlayerNames[second], c.second) << c.text;
    EXPECT_EQ(rec.PlayerNames[c.side == 0 ? East : North], c.side == 0 ? "e" : "n") << "the other side stays";
  }
  // An empty text changes nothing, in contrast to a single name, which empties the partner's seat.
  rec.SetPairNames("", 0);
  EXPECT_EQ(rec.PlayerNames[North], "n");
  EXPECT_THROW(rec.SetPairNames("Ann", 2), RangeError);
}

// The record as the Game row of one table left it: 1NT by South, 8 tricks.
TFillRecord DealOfOneTable(const std::string& traveller) {
  TFillRecord rec;
  // Each value is set in its field and in Tags, because loading a player's row has to change both
  // and a row not found has to leave both.
  rec.Contract = rec.Tags[tpContract] = "1NT";
  rec.Declarer = rec.Tags[tpDeclarer] = "S";
  rec.Result = rec.Tags[tpResult] = "8";
  rec.ResultTricks = 8;
  rec.Score = rec.Tags[tpScore] = "NS 120";
  rec.Event = rec.Tags[tpEvent] = "OKbridge Tournament";
  rec.North = rec.Tags[tpNorth] = "papi";
  rec.PlayerNames = {"papi", "drewsky", "snabu", "leerjet"};
  rec.Play = rec.Tags[tpPlay] = "W,C4,C2,CK,C9";
  // The traveller is entry 1, after the note; a later test replaces it by that index.
  rec.DataValues = {"Note1=a note", "ScoreTable=" + traveller};
  return rec;
}

TEST_F(ScoreSheetsTest, TravellersOfRealEventsForTheScoreGrid) {
  FixedPlayerName = "papi";
  TFillRecord rec = DealOfOneTable(PapiBoard286);
  EXPECT_TRUE(rec.LoadScoreTable());
  EXPECT_TRUE(rec.ScoreTableLoaded);
  std::vector<TListEntry> columns;
  // Multiplicity has no code and is left out, so six of the seven columns remain.
  for (tCols code : {tcRank, tcContract, tcDec, tcResult, tcScore_NS, tcIMP_NS})
    columns.push_back({ColumnHeaders[code], ObjWrapper{0, code}});
  EXPECT_EQ(rec.ScoreColumns, columns);
  EXPECT_EQ(ColumnHeaders[tcRank], "Rnk");
  // The cells of a row are joined by commas, and an exclamation mark goes before the strain: 1NTX
  // becomes 1!NTX.
  EXPECT_EQ(rec.ScoreColumnRows, (Strings{"1,1!NTX,W,5,300,5.15", "2,2!C,E,4,200,2.75", "28,1!NT,N,8,120,0.53"}));
  // Place 6 is the unrecognized Multiplicity and place 7 lies beyond the header; both read as
  // tcEnd.
  EXPECT_EQ(rec.ColumnCodes[6], tcEnd);
  EXPECT_EQ(rec.ColumnCodes[7], tcEnd);

  // the fixed player is not in the traveller: the deal keeps its own table's result
  EXPECT_EQ(FixedPlayerScoreRow, -1);
  EXPECT_EQ(rec.Contract, "1NT");
  EXPECT_EQ(rec.Tags[tpContract], "1NT");
  EXPECT_EQ(rec.Score, "NS 120");
  EXPECT_EQ(rec.Event, "OKbridge Tournament");
  EXPECT_EQ(rec.PlayerNames[North], "papi");
  EXPECT_EQ(rec.Play, "W,C4,C2,CK,C9");

  rec.DataValues = {"ScoreTable=" + FifthFridayBoard1};
  EXPECT_TRUE(rec.LoadScoreTable());
  // Of the five columns only the rank and the North-South score are kept; both percentages and the
  // multiplicity drop out.
  EXPECT_EQ(rec.ScoreColumns.size(), 2u);
  EXPECT_EQ(rec.ScoreColumnRows, (Strings{"1,500", "3,470", "155,-470"}));

  rec.DataValues = {"Note1=a note"};
  // The loads above left the flag set, so it is cleared to show that a failed load does not set
  // it.
  rec.ScoreTableLoaded = false;
  EXPECT_FALSE(rec.LoadScoreTable());
  EXPECT_FALSE(rec.ScoreTableLoaded);
  rec.DataValues = {"scoretable=?"};  // stored empty
  EXPECT_FALSE(rec.LoadScoreTable());
}

TEST_F(ScoreSheetsTest, FixedPlayersResultFromTheTraveller) {
  FixedPlayerName = "Di Eff";
  TFillRecord rec = DealOfOneTable(ClubTraveller);
  rec.DataValues.push_back("TotalScoreTable=" + ClubTotals);
  // Must come before LoadScoreTable: the traveller has only pair numbers, and Di Eff becomes
  // number 11 through the ranking.
  rec.LoadPlayerNameTables();
  EXPECT_EQ(rec.FixedPlayerId, "11");
  ASSERT_TRUE(rec.LoadScoreTable());

  // Rows are counted from 1 and columns from 0, so row 2 is entry 1 of ScoreColumnRows.
  EXPECT_EQ(FixedPlayerScoreRow, 2);
  EXPECT_EQ(FixedPlayerScoreCol, 1) << "the East-West pair number, second kept column";
  EXPECT_EQ(rec.ScoreColumnRows[1], "7,11,4!S,E,11,!SK,-,420,3,5");
  EXPECT_EQ(rec.Contract, "4S");
  EXPECT_EQ(rec.Declarer, "E");
  EXPECT_EQ(rec.DeclarerSeat, East);
  EXPECT_EQ(rec.ResultTricks, 11);
  EXPECT_EQ(rec.Result, "11");
  // the sheet's 420 for East-West is not what 4S making 11 tricks scores: the score is computed
  EXPECT_EQ(rec.Score, "-450");
  EXPECT_EQ(rec.ScoreValue, -450);
  // Matchpoints and percentage are North-South's, even for a player sitting East-West: 3 of 3 + 5
  // is 37.50.
  EXPECT_EQ(rec.ScoreMP, "3");
  EXPECT_EQ(rec.ScorePercentage, "37.50");
  EXPECT_EQ(rec.ScoreIMP, "?");
  EXPECT_EQ(rec.Lead, "SK");
  EXPECT_EQ(rec.Play, "S,SK") << "South leads against East";
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Ann Smith", "Cy Dee", "Bob Jones", "Di Eff"}));
  EXPECT_EQ(rec.West, "Di Eff");
  EXPECT_EQ(rec.Tags[tpWest], "Di Eff");
  EXPECT_EQ(rec.Tags[tpContract], "4S");
  EXPECT_EQ(rec.Tags[tpScore], "-450");
  EXPECT_EQ(rec.Event, "OKbridge Tournament") << "the event is the deal's, whatever table it was";

  // a fixed player's name found in a names column
  FixedPlayerName = "GUS HILL";
  rec.DataValues = {"ScoreTable=Names_NS;Names_EW;Contract;Declarer;Result;Score_NS;IMP_NS\r\n"
                    "\"Ann Smith;Bob Jones\" \"Eve Fox;Gus Hill\" 2H W 9 -140 -3.5\r\n"};
  // With the numbers of the old ranking gone and no pair columns in the sheet, only the names can
  // lead to the row.
  rec.IdNames.clear();
  rec.VulCode = TVul::E_W;
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(FixedPlayerScoreRow, 1);
  EXPECT_EQ(FixedPlayerScoreCol, 1);
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Ann Smith", "Eve Fox", "Bob Jones", "Gus Hill"}));
  EXPECT_EQ(rec.Contract, "2H");
  // Nine tricks in 2H score 3 x 30 and 50 for the part score, vulnerable or not, so here the sheet
  // and the computation agree.
  EXPECT_EQ(rec.Score, "-140");
  EXPECT_EQ(rec.ScoreIMP, "-3.5");
  EXPECT_EQ(rec.ScorePercentage, "?") << "no matchpoints, no percentage";
  EXPECT_EQ(rec.Play, "") << "no lead in the sheet, no play of another table";
}

// A club's traveller as a composing program writes it: each pair as one text, pair numbers of each
// direction from 1, so that North-South 1 and East-West 1 are two pairs. Each player's row is the
// one that names him, and the deal names him at his seat.
TEST_F(ScoreSheetsTest, ThePlayersRowIsTheOneThatNamesHim) {
  // Numbers 1 and 3 occur in both rows, once in each direction, so a match on the number alone
  // could not tell Hemsley's row from White's.
  const std::string traveller =
      "PairId_NS\\2R;PairId_EW\\2R;Names_NS;Names_EW;Contract\\4L;Declarer\\1R;Result\\2R;Score_NS\\5R;"
      "Score_EW\\5R;MP_NS\\4R;MP_EW\\4R\r\n"
      " 1  3 \"Hemsley-Dudman\" \"Smith-Jones\" 4S S 10 420 - 3 1\r\n"
      " 3  1 \"Brown-Green\" \"White-Black\" 4S S 9 - 50 1 3\r\n";
  const struct {
    std::string player;
    int row;
    tPlayerNames names;
    std::string percent;
  } cases[] = {
      {"Hemsley", 1, {"Hemsley", "Smith", "Dudman", "Jones"}, "75.00"},
      {"dudman", 1, {"Hemsley", "Smith", "Dudman", "Jones"}, "75.00"},
      {"Jones", 1, {"Hemsley", "Smith", "Dudman", "Jones"}, "75.00"},
      {"White", 2, {"Brown", "White", "Green", "Black"}, "25.00"},
      {"Black", 2, {"Brown", "White", "Green", "Black"}, "25.00"},
      // a pair is no player, nor is a part of a name: the deal's own table stays
      {"Hemsley-Dudman", -1, {"papi", "drewsky", "snabu", "leerjet"}, ""},
      {"Hems", -1, {"papi", "drewsky", "snabu", "leerjet"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    FixedPlayerName = c.player;
    // A new record for every player, so that one who is not found shows the deal's own names and
    // an empty percentage instead of the previous player's.
    TFillRecord rec = DealOfOneTable(traveller);
    rec.LoadPlayerNameTables();
    ASSERT_TRUE(rec.LoadScoreTable());
    EXPECT_EQ(FixedPlayerScoreRow, c.row);
    EXPECT_EQ(rec.PlayerNames, c.names);
    EXPECT_EQ(rec.ScorePercentage, c.percent);
  }
}

// The matchpoints of the fixed player's row give his percentage only when both sides' are numbers:
// "-" (not relevant, as a program that scores no matchpoints writes it) and "?" give none.
TEST_F(ScoreSheetsTest, MatchpointsNotGivenAreNoPercentage) {
  // 3 against 5 gives 3 / 8 = 37.50 and 8 against 0 gives 100.00. ScoreMP is kept as text, so "?"
  // and "x" stay as they are, but "-" becomes empty.
  const struct {
    std::string ns, ew, scoreMP, percent;
  } cases[] = {
      {"3", "5", "3", "37.50"}, {"8", "0", "8", "100.00"}, {"-", "-", "", "?"}, {"?", "?", "?", "?"},
      {"3", "-", "3", "?"},     {"-", "5", "", "?"},       {"x", "5", "x", "?"},
  };
  FixedPlayerName = "Di Eff";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ns + " " + c.ew);
    TFillRecord rec = DealOfOneTable("PairId_NS;PairId_EW;Contract;Declarer;Result;MP_NS;MP_EW\r\n7 11 4S E 10 " +
                                     c.ns + " " + c.ew + "\r\n");
    rec.DataValues.push_back("TotalScoreTable=" + ClubTotals);
    rec.LoadPlayerNameTables();
    ASSERT_TRUE(rec.LoadScoreTable());
    EXPECT_EQ(rec.ScoreMP, c.scoreMP);
    EXPECT_EQ(rec.ScorePercentage, c.percent);
  }
}

TEST_F(ScoreSheetsTest, ByeTakesThePercentageFromTheRanking) {
  // The bye stands in the East-West score alone and must still be found. There are no matchpoints
  // to divide, so the percentage has to come from the ranking.
  const std::string traveller =
      "PairId_NS;PairId_EW;Contract;Declarer;Result;Score_NS;Score_EW;MP_NS;MP_EW\r\n"
      "12 11 - - - - BYE - -\r\n";
  FixedPlayerName = "Cy Dee";
  TFillRecord rec = DealOfOneTable(traveller);
  rec.DataValues.push_back("TotalScoreTable=" + ClubTotals);
  rec.LoadPlayerNameTables();
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(rec.Score, "BYE");
  EXPECT_EQ(rec.ScorePercentage, "52.00") << "North-South's side of East-West's 48.00";
  EXPECT_EQ(rec.ScoreValue, 0);
  EXPECT_EQ(rec.Contract, "-");
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Gilbert Hartley", "Cy Dee", "Ivy Lane", "Di Eff"}));

  FixedPlayerName = "Ivy Lane";
  // Only the traveller is replaced; the ranking, entry 2, still supplies names and percentages.
  rec.DataValues[1] = "ScoreTable=PairId_NS;PairId_EW;Score_NS;MP_NS;MP_EW\r\n7 12 bye - -\r\n";
  rec.LoadPlayerNameTables();
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(rec.Score, "bye");
  EXPECT_EQ(rec.ScorePercentage, "55.20") << "pair 12 has no percentage in the ranking; North-South's counts";
}

TEST_F(ScoreSheetsTest, BadTravellersGiveADefinedResult) {
  FixedPlayerName = "Di Eff";
  TFillRecord rec = DealOfOneTable("Rank;Multiplicity;Percentage_NS\r\n1 2 50\r\n3 4\r\n");
  // The id is set by hand, yet the sheet has no pair or name column to find it in.
  rec.FixedPlayerId = "11";
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_TRUE(rec.ScoreColumns.size() == 1 && rec.ScoreColumns[0].Text == "Rnk");
  EXPECT_EQ(rec.ScoreColumnRows, (Strings{"1", "3"}));

  // unknown columns only
  rec.DataValues = {"ScoreTable=Alpha;Beta\r\nx y\r\n"};
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_TRUE(rec.ScoreColumns.empty());
  // A row with no column to show still takes its place as an empty text, which keeps grid rows and
  // table rows in step.
  EXPECT_EQ(rec.ScoreColumnRows, (Strings{""}));

  // an empty table
  for (const std::string& empty : Strings{"PairId_NS;PairId_EW", "\r\n", " "}) {
    rec.DataValues = {"ScoreTable=" + empty};
    EXPECT_TRUE(rec.LoadScoreTable()) << empty;
    EXPECT_TRUE(rec.ScoreColumnRows.empty());
    EXPECT_EQ(FixedPlayerScoreRow, -1);
  }

  // rows too short, and garbage in every number of the fixed player's row
  rec.LoadTotalScoreTable(ClubTotals);
  // The number 11 still finds the second row, but 99 is no trick count and 1e999 is more than a
  // double can hold.
  rec.DataValues = {"ScoreTable=PairId_NS;PairId_EW;Contract;Declarer;Result;Score_NS;MP_NS;MP_EW;IMP_NS\r\n"
                    "7\r\n"
                    "3 11 4S N 99 lots abc 1e999 1e999\r\n"};
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(rec.ScoreColumnRows, (Strings{"7", "3,11,4!S,N,99,lots,abc,1e999,1e999"}));
  // The short row is counted too, so the player's row is the second.
  EXPECT_EQ(FixedPlayerScoreRow, 2);
  EXPECT_EQ(rec.ResultTricks, 0);
  EXPECT_EQ(rec.Result, "?");
  // 4S with no trick count has no score, rather than the one of no tricks
  EXPECT_EQ(rec.Score, "?");
  EXPECT_EQ(rec.ScoreValue, 0);
  EXPECT_EQ(rec.ScorePercentage, "?") << "no matchpoints to read, no percentage of 0";

  // columns beyond the 31 that a traveller can hold are not read
  std::string header, row;
  // Column 35 holds the fixed player's number 11. Were it read, his row would be found, so the -1
  // below shows that reading stops before it.
  for (int c = 0; c < 40; ++c) {
    header += (c ? ";" : "") + std::string(c == 35 ? "PairId_EW" : "Rank");
    row += (c ? " " : "") + std::to_string(c == 35 ? 11 : c);
  }
  rec.DataValues = {"ScoreTable=" + header + "\r\n" + row + "\r\n"};
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(rec.ScoreColumns.size(), 31u);
  EXPECT_EQ(FixedPlayerScoreRow, -1);
}

TEST_F(ScoreSheetsTest, NoFixedPlayerMatchesNoNames) {
  const std::string traveller = "Names_NS;Names_EW;Contract;Declarer;Result\r\n\"Ann;Bob\" \"Cy;Di\" 4S N 10\r\n";
  // FixedPlayerName has to be empty when this test starts, since nothing here sets it.
  TFillRecord rec = DealOfOneTable(traveller);
  ASSERT_TRUE(rec.LoadScoreTable());
  EXPECT_EQ(FixedPlayerScoreRow, -1) << "an empty name occurs in every line";
  EXPECT_EQ(rec.Contract, "1NT");
}

std::string ReadFixture(const std::string& name) {
  return FileContents(std::string(VORTANIX_TESTFIXTURES) + "/" + name);
}

TEST_F(ScoreSheetsTest, PlayersOfAnHtmlResultsTable) {
  const std::string html = ReadFixture("html_results_traveller.html");
  ASSERT_FALSE(html.empty());
  TFillRecord rec;
  rec.PlayerNames = {"a", "b", "c", "d"};
  // The entry already present shows that found names are appended and the list is not cleared.
  Strings players = {"kept"};
  EXPECT_EQ(rec.CollectTablePlayers(html, players), 4);
  ASSERT_EQ(players.size(), 1u + 2 * 16) << "both columns under the Pairs header are read";
  // The names of each table come in seat order North, East, South, West, not pair by pair.
  EXPECT_EQ(Strings(players.begin() + 1, players.begin() + 9),
            (Strings{"Ann Smith", "Carl Diaz", "Bob Jones", "Dora Evans", "Eve Fox", "Hal Ives", "Gus Hill", "Ida Jay"}));
  EXPECT_EQ(players[12], "Max Ng");
  EXPECT_EQ(rec.ColumnCodes[0], tcPairs);
  EXPECT_EQ(rec.ColumnCodes[4], tcResult);
  EXPECT_EQ(rec.ColumnCodes[16], tcEnd);
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"a", "b", "c", "d"})) << "the deal's own names stay";
}

TEST_F(ScoreSheetsTest, FixedPlayersResultFromAnHtmlResultsTable) {
  const std::string html = ReadFixture("html_results_traveller.html");
  struct Case {
    std::string player;
    tPlayerNames names;
    int tricks;
    std::string score, percent;
  };
  const std::vector<Case> cases = {
      {"Bob Jones", {"Ann Smith", "Carl Diaz", "Bob Jones", "Dora Evans"}, 9, "-50", "16.6667"},  // "-1"
      {"gus hill", {"Eve Fox", "Hal Ives", "Gus Hill", "Ida Jay"}, 10, "420", "66.6667"},          // "0"
      {"Kim Lee", {"Jo King", "Len Moe", "Kim Lee", "Max Ng"}, 10, "420", "66.6667"},              // "4"
      {"Sue Tam", {"Ned Orr", "Rex Sims", "Pat Quin", "Sue Tam"}, 9, "-600", "0.0000"},
  };
  for (const Case& c : cases) {
    FixedPlayerName = c.player;
    TFillRecord rec;
    rec.DataValues = {"HTMLScores=" + html};
    rec.LoadHTMLScores();
    EXPECT_TRUE(rec.ScoreTableLoaded);
    EXPECT_EQ(rec.PlayerNames, c.names) << c.player;
    EXPECT_EQ(rec.Tags[tpSouth], c.names[South]) << c.player;
    // With ten tricks needed, "-1" is nine tricks and "0" is ten, while a plain "4" counts those
    // above six and is ten as well.
    EXPECT_EQ(rec.ResultTricks, c.tricks) << c.player;
    EXPECT_EQ(rec.Result, std::to_string(c.tricks)) << c.player;
    EXPECT_EQ(rec.Score, c.score) << c.player;
    EXPECT_EQ(rec.ScoreValue, std::stoi(c.score)) << c.player;
    EXPECT_EQ(rec.ScorePercentage, c.percent) << c.player;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScoreSheetsTest, HtmlResultsTablesWithoutTheFixedPlayerOrOthers) {
  TFillRecord rec;
  rec.PlayerNames = {"a", "b", "c", "d"};
  rec.Contract = "1NT";
  rec.DataValues = {"HTMLScores=" + ReadFixture("html_results_traveller.html")};
  // The empty name is tried too, because it occurs in every text and must not pick the first row.
  // The table counts as loaded either way.
  for (const std::string& player : Strings{"Nobody Here", ""}) {
    FixedPlayerName = player;
    rec.LoadHTMLScores();
    EXPECT_TRUE(rec.ScoreTableLoaded);
    EXPECT_EQ(rec.Contract, "1NT") << player;
    EXPECT_EQ(rec.PlayerNames[North], "a") << player;
  }

  // one table alone is average; garbage numbers count 0 or leave the score unknown
  FixedPlayerName = "ann lee";
  rec.DataValues = {"HTMLScores=<table><tr><th>Names_NS</th><th>Names_EW</th><th>Contract</th><th>Made</th>"
                    "<th>Score</th><th>MP_NS</th></tr><tr><td>Ann Lee-Bob Ray</td><td>Cyd Moe-Dina Ott</td>"
                    "<td>4S</td><td>xx</td><td>99999999999</td><td>zz</td></tr></table>"};
  rec.LoadHTMLScores();
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Ann Lee", "Cyd Moe", "Bob Ray", "Dina Ott"}));
  EXPECT_EQ(rec.Contract, "4S");
  // "xx" reads as 0, which is taken relative to the contract: 4S just made, ten tricks.
  EXPECT_EQ(rec.ResultTricks, 10);
  EXPECT_EQ(rec.Score, "?");
  EXPECT_EQ(rec.ScoreValue, 0);
  EXPECT_EQ(rec.ScorePercentage, "50.0000");

  // Cleared first, since the load above set it and a stored "?" must not set it again.
  rec.ScoreTableLoaded = false;
  rec.DataValues = {"HTMLScores=?"};
  rec.LoadHTMLScores();
  EXPECT_FALSE(rec.ScoreTableLoaded);
}

}  // namespace
