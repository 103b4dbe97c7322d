// Loading a deal reads its score sheets: the fixed player's result from the event's traveller.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/program_values.h"
#include "database/deal_database.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "file_contents.h"
#include "program_state_test.h"

namespace {

using Tags = std::map<std::string, std::string>;

// Board 286 of an OKbridge IMP tournament as papi's table played it, with the board's traveller
// (papi_imp_07/imp_07_pbn-v2.pbn, first rows) as the PBN reader hands it over.
Tags PapiBoard() {
  return {{"Event", "OKbridge Tournament"},
          {"Board", "286"},
          {"West", "leerjet"},
          {"North", "papi"},
          {"East", "drewsky"},
          {"South", "snabu"},
          {"Dealer", "E"},
          {"Vulnerable", "None"},
          {"Deal", "E:A73.QJ8.853.KJ85 84.T943.A764.QT9 QT5.752.QT9.A764 KJ962.AK6.KJ2.32"},
          {"Declarer", "S"},
          {"Contract", "1NT"},
          {"Result", "8"},
          {"Score", "NS 120"},
          {"Play", "W,C4,C2,CK,C9"},
          {"ScoreTable",
           "Rank\\3R;Contract\\5L;Declarer\\1;Result\\2R;Score_NS\\5R;IMP_NS\\6R;Multiplicity\r\n"
           "  1 1NTX  W  5   300   5.15 1\r\n"
           "  2 2C    E  4   200   2.75 1\r\n"
           " 28 1NT   N  8   120   0.53 9\r\n"}};
}

// The same board as a hand record whose results are in its sheets: the ranking names pair 11
// Cy Dee - Di Eff, who played 4S by East making 11 tricks.
Tags HandRecordWithSheets() {
  Tags tags = PapiBoard();
  for (const char* key : {"West", "North", "East", "South", "Declarer", "Contract", "Result", "Score", "Play"})
    tags.erase(key);
  tags["TotalScoreTable"] =
      "Rank;PairID;Names;Club;NrBoards;TotalPercentage\r\n"
      "1   7   \"Ann Smith - Bob Jones\"   Hilltop   24   55.20\r\n"
      "2  11   \"Cy Dee - Di Eff\"   Riverside   24   48.00\r\n";
  tags["ScoreTable"] =
      "PairId_NS\\2R;PairId_EW\\2R;Contract\\4L;Declarer\\1R;Result\\2R;Lead;Score_NS\\5R;Score_EW\\5R;MP_NS;MP_EW\r\n"
      " 3  4 3NT S  9 H5   400     -  6  2\r\n"
      " 7 11 4S  E 11 S8     -   420  3  5\r\n";
  return tags;
}

class ScoreSheetsLoadTest : public ProgramStateTest {
 protected:
  void Write(int id, const Tags& tags) {
    TFillRecord rec;
    for (const auto& [key, value] : tags) db.SetTag(std::to_string(id), key, value, rec);
    db.FlushGameRow(std::to_string(id), rec, true);
    db.Connection.Commit();
  }
  TempFolder folder;
  MessageRecorder messages;
  TBDB db{folder.File("sheets.sql")};
};

TEST_F(ScoreSheetsLoadTest, TravellerWithoutTheFixedPlayerKeepsTheDealsOwnTable) {
  Write(1, PapiBoard());
  FixedPlayerName = "papi";
  TFillRecord rec;
  db.LoadDeal("1", rec, false);
  ASSERT_TRUE(rec.Valid);
  EXPECT_TRUE(rec.ScoreTableLoaded);
  EXPECT_EQ(rec.ScoreColumnRows, (std::vector<std::string>{"1,1!NTX,W,5,300,5.15", "2,2!C,E,4,200,2.75",
                                                           "28,1!NT,N,8,120,0.53"}));
  EXPECT_EQ(FixedPlayerScoreRow, -1);
  EXPECT_EQ(rec.ContractText, "1!N S +1");
  EXPECT_EQ(rec.ScoreValue, 120);
  EXPECT_EQ(rec.North, "papi");
  EXPECT_EQ(rec.PlayGrid[0][West], "C4");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScoreSheetsLoadTest, FixedPlayersResultFromRankingAndTraveller) {
  Write(2, HandRecordWithSheets());
  FixedPlayerName = "di eff";
  TFillRecord rec;
  db.LoadDeal("2", rec, false);
  ASSERT_TRUE(rec.Valid);
  EXPECT_EQ(rec.FixedPlayerId, "11");
  EXPECT_EQ(FixedPlayerScoreRow, 2);
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Ann Smith", "Cy Dee", "Bob Jones", "Di Eff"}));
  EXPECT_EQ(rec.DeclarerSeat, East);
  EXPECT_EQ(rec.ContractText, "4!S E +1");
  EXPECT_EQ(rec.ScoreValue, -450);
  EXPECT_EQ(rec.ScorePercentage, "37.50");
  EXPECT_EQ(rec.PlayGrid[0][South], "S8");
  EXPECT_EQ(rec.FixedPlayerSeat(), West);
  EXPECT_FALSE(rec.Modified);
  EXPECT_TRUE(messages.shown.empty());
}

// A load without the Data values (the CSV export, the opening leads) after one with them: the
// traveller of the deal before does not give this deal the fixed player's result.
TEST_F(ScoreSheetsLoadTest, ALoadWithoutDataValuesTakesNoResultFromTheDealBefore) {
  Write(1, PapiBoard());
  Write(2, HandRecordWithSheets());
  FixedPlayerName = "di eff";
  TFillRecord rec;
  db.LoadDeal("2", rec, false);
  ASSERT_EQ(rec.ScoreValue, -450);  // the fixed player's result, from deal 2's traveller
  db.LoadDeal("1", rec, true);
  EXPECT_EQ(rec.ContractText, "1!N S +1");
  EXPECT_EQ(rec.ScoreValue, 120);
  EXPECT_FALSE(rec.Modified);
}

TEST_F(ScoreSheetsLoadTest, FixedPlayersResultFromAnHtmlResultsTable) {
  const std::string html = FileContents(std::string(VORTANIX_TESTFIXTURES) + "/html_results_traveller.html");
  Tags tags = PapiBoard();
  tags.erase("ScoreTable");
  tags["Scoring"] = "MP";
  tags["HTMLScores"] = html;
  Write(3, tags);
  FixedPlayerName = "Gus Hill";
  TFillRecord rec;
  db.LoadDeal("3", rec, false);
  ASSERT_TRUE(rec.Valid);
  EXPECT_TRUE(rec.ScoreTableLoaded);
  EXPECT_EQ(rec.South, "Gus Hill");
  EXPECT_EQ(rec.ContractText, "4!S S =");
  EXPECT_EQ(rec.ScoreValue, 420);
  EXPECT_NEAR(rec.PercentNS.value_or(-1), 66.6667, 1e-9);
}

}  // namespace

namespace {

// A results table too wide for the grid, on two deals: what their loads said is one report for
// the run, each text once with its count, taken once; a load without the Data values reads no
// table of its own and adds nothing.
TEST_F(ScoreSheetsLoadTest, TheResultsTablesOfManyLoadsAreOneReportTakenOnce) {
  std::string wide = "<table><tr>";
  for (int column = 0; column < 17; ++column) wide += "<td>c" + std::to_string(column) + "</td>";
  wide += "</tr></table>";
  for (int id : {1, 2}) {
    Tags tags = PapiBoard();
    tags.erase("ScoreTable");
    tags["HTMLScores"] = wide;
    Write(id, tags);
  }
  TFillRecord rec;
  for (const char* id : {"1", "2"}) db.LoadDeal(id, rec, false);
  db.LoadDeal("1", rec, true);
  const TImportReport tables = db.TakeTablesReport();
  EXPECT_EQ(tables.Notes, (std::vector<std::pair<std::string, int>>{{"Too many cols or rows", 2}}));
  EXPECT_TRUE(db.TakeTablesReport().Quiet());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
