// A team match reads the same in every view: the Player table, the score board's totals before and
// after the filter window, the filter's Summary and the team card, for a fixed player at each seat
// of both rooms.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/calls.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "database/bridge_file.h"
#include "database/score_board/score_board_rules.h"
#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_report.h"
#include "database/statistics/player_table.h"
#include "database/statistics/team_boards.h"
#include "database/team_cards/team_card.h"
#include "database/team_cards/team_matches.h"
#include "filter_option_lists.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int NamedBottomSeat = 4;
const std::string ScoreBoardDefault = "FP>=0", AfterFilterWindow = "(FP>=1) ";

// One table as the file gives it.
struct TTable {
  std::string id, deal, room;
  tPlayerNames names;
  std::optional<int> scoreNS;  // the file's, else its contract's and result's
};

// The North-South score of a Game row by the scoring table alone; none without score or result.
std::optional<int> ScoreOfRow(const TRowSet& row) {
  TFillRecord reader;
  if (const std::string score = row.Field("Score"); !IsUnknownValue(score)) return reader.SideScoreInt(score);
  const ContractCode code = ContractOfText(row.Field("Contract"));
  if (code == PassCode) return 0;
  const THand declarer = StrToSeat(row.Field("Declarer"));
  const std::optional<int> tricks = DeclarerTricksOf(row.Field("Result"), declarer);
  if (ContractLevel(code) == 0 || !tricks) return std::nullopt;
  return ContractScore(code, declarer, *tricks, IsVulnerable(StrToVul(row.Field("Vulnerable")), declarer));
}

class TeamMatchViewsTest : public ProgramStateTest {
 protected:
  void TearDown() override { BridgeFile.reset(); }

  void Open(const fs::path& source, const std::string& name) {
    BridgeFile.reset();
    const std::string copy = folder.File(name);
    if (fs::path(copy) != source) fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    BridgeFile = std::make_unique<TBridgeINI>(copy);
    ASSERT_TRUE(BridgeFile->IsOpen());
    tables.clear();
    for (TRowSet rows = BridgeFile->Connection.Select("SELECT * FROM Game ORDER BY ID"); !rows.Eof(); rows.Next())
      tables.push_back({rows.Field("ID"), rows.Field("Deal"), rows.Field("Room"),
                        {rows.Field("North"), rows.Field("East"), rows.Field("South"), rows.Field("West")},
                        ScoreOfRow(rows)});
  }
  // The statistics pass for the player.
  void Build(const std::string& player) {
    FixedPlayerName = player;
    Options.BottomSeat = NamedBottomSeat;
    ScoreTeamBoards(*BridgeFile);
    ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
  }
  // The other room of a table: the board's twin table, as the team boards pair them.
  const TTable* TwinOf(const TTable& table) const {
    std::vector<std::string> ids;
    for (const TTable& other : tables)
      if (other.deal == table.deal) ids.push_back(other.id);
    if (ids.size() < 2) return nullptr;
    const std::string twin = FindTwinTable(table.id, ids);
    return &*std::find_if(tables.begin(), tables.end(), [&](const TTable& other) { return other.id == twin; });
  }
  // The IMPs of FixedPlayerName by the scoring table: each table he sat at against the other room's,
  // from his side; boards of a room without a score count nothing.
  struct TResult {
    int deals = 0, imps = 0;
  };
  TResult Expected() const {
    TResult result;
    for (const TTable& table : tables) {
      THand seat;
      const TTable* twin = TwinOf(table);
      if (!FindFixedSeat(table.names, seat) || !twin || !table.scoreNS || !twin->scoreNS) continue;
      const int difference = *table.scoreNS - *twin->scoreNS;
      result.imps += ImpsOf(IsNorthSouth(seat) ? difference : -difference);
      ++result.deals;
    }
    return result;
  }
  std::string Cell(const std::string& id, const std::string& column) const {
    TRowSet row = BridgeFile->Connection.Select("SELECT " + column + " FROM Player WHERE IDNo = ?", {DealId(id)});
    return row.Eof() ? "(no row)" : row.Field(0);
  }
  // Every seat of every room that the file's tables name.
  std::vector<std::string> Players() const {
    std::vector<std::string> players;
    for (const TTable& table : tables)
      for (const std::string& name : table.names)
        if (!IsUnknownValue(name) && std::find(players.begin(), players.end(), name) == players.end())
          players.push_back(name);
    return players;
  }

  // Each player of the match: the totals of the score board before and after the filter window,
  // the filter's Summary, the team card's match score and his teammates' rows tell one result.
  void EveryViewAgrees(bool withCard, size_t firstPlayers) {
    std::vector<std::string> players = Players();
    if (players.size() > firstPlayers) players.resize(firstPlayers);
    ASSERT_GE(players.size(), 8u) << "four seats of two rooms";
    for (const std::string& player : players) {
      SCOPED_TRACE(player);
      Build(player);
      const TResult expected = Expected();
      ASSERT_GT(expected.deals, 0);
      for (const std::string& filter : {ScoreBoardDefault, AfterFilterWindow}) {
        const TScoreBoardTotals totals = ReadScoreBoardTotals(*BridgeFile, filter);
        EXPECT_EQ(totals.ImpDeals, expected.deals) << filter;
        EXPECT_DOUBLE_EQ(totals.Imps, expected.imps) << filter;
      }
      TFilterLists lists = CodeOptionLists();
      TFilterCounter(*BridgeFile, AfterFilterWindow, lists, 0).CountPage(lists, tfpSum);
      const TFilterRec& imps = lists[tfcIMPs][0];
      EXPECT_EQ(imps.Measured, expected.deals);
      EXPECT_DOUBLE_EQ(imps.Total, expected.imps);
      // his teammates' rows are his team's side: each board's IMPs as at his own table
      for (const TTable& table : tables) {
        THand seat;
        const TTable* twin = TwinOf(table);
        if (FindFixedSeat(table.names, seat) && twin && !FindFixedSeat(twin->names, seat)) {
          EXPECT_EQ(Cell(twin->id, "FPIMPs"), Cell(table.id, "FPIMPs")) << "board of deal " << table.id;
        }
      }
      if (!withCard) continue;
      ListTeamMatches(*BridgeFile);
      ASSERT_FALSE(TeamMatchList.empty());
      TTeamCard card;
      TImportReport report;
      BridgeFile->LoadDeal(BridgeFile->MinID, BridgeFile->DealRec, false);
      card.MatchText = TeamMatchList[0];
      ASSERT_TRUE(card.Fill(*BridgeFile, report));
      // team 1 sits North-South in the open room
      const TTable& first = *std::find_if(tables.begin(), tables.end(), [&](const TTable& t) {
        return std::find(t.names.begin(), t.names.end(), player) != t.names.end();
      });
      THand seat;
      ASSERT_TRUE(FindFixedSeat(first.names, seat));
      const bool team1 = IsNorthSouth(seat) == (first.room == "Open");
      const double carried = card.HasCarryOver() ? std::stod(card.Rows[0][tcImps1]) - std::stod(card.Rows[0][tcImps2]) : 0;
      const double match = card.TotalIMPs1 - card.TotalIMPs2 - carried;
      EXPECT_DOUBLE_EQ(team1 ? match : -match, expected.imps);
    }
  }

  TempFolder folder;
  MessageRecorder messages;
  ProgressSink silent;
  std::vector<TTable> tables;
};

TEST_F(TeamMatchViewsTest, VugraphMatchesAtEverySeatOfBothRooms) {
  for (const char* name : {"lin/vugraph/44803.lin", "lin/vugraph/43785.lin"}) {
    SCOPED_TRACE(name);
    const fs::path source = fs::path(VORTANIX_TESTDATA) / name;
    if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not at " << VORTANIX_TESTDATA;
    Open(source, fs::path(name).filename().string());
    EveryViewAgrees(true, 8);
  }
}

// The match of our fixture as written, and the same without its Score tags: the tables are scored
// from their contracts and results.
TEST_F(TeamMatchViewsTest, AMatchWithScoresAndWithoutAtEverySeat) {
  const fs::path fixture = fs::path(VORTANIX_TESTFIXTURES) / "team_match.pbn";
  for (const bool scores : {true, false}) {
    SCOPED_TRACE(scores ? "Score tags" : "no Score tags");
    const fs::path source = folder.File(scores ? "with_scores.pbn" : "without_scores.pbn");
    {
      std::ifstream in(fixture);
      std::ofstream out(source);
      for (std::string line; std::getline(in, line);)
        if (scores || !line.starts_with("[Score ")) out << line << "\n";
    }
    Open(source, source.filename().string());
    if (!scores) {
      for (const TTable& table : tables) EXPECT_TRUE(IsUnknownValue(BridgeFile->GetGameField(table.id, "Score", "")));
    }
    EveryViewAgrees(true, 8);
  }
}

// The compact style gives Result and no Score: every table's IMPs are what the two rooms'
// contracts and results give, from the side of whoever is the fixed player.
TEST_F(TeamMatchViewsTest, ACompactMatchWithoutScoresIsScoredFromItsResults) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example3_excerpt.pbn";
  if (!fs::exists(source)) GTEST_SKIP() << "the corpus is not at " << VORTANIX_TESTDATA;
  Open(source, "example3_excerpt.pbn");
  EveryViewAgrees(false, 8);
  // every table, from South: its IMPs against its board's other room, none shown as 0.00 beside a swing
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
  int swings = 0;
  for (const TTable& table : tables) {
    const TTable* twin = TwinOf(table);
    ASSERT_TRUE(twin && table.scoreNS && twin->scoreNS) << table.id;
    const int imps = ImpsOf(*table.scoreNS - *twin->scoreNS);
    swings += imps != 0;
    EXPECT_EQ(Cell(table.id, "FPIMPs"), FormatScore(imps, false)) << "deal " << table.id;
  }
  EXPECT_GT(swings, 100);

  // its matches are listed, and each card row pairs a board's two tables, the open room first, with
  // the IMPs their scores give
  ListTeamMatches(*BridgeFile);
  ASSERT_FALSE(TeamMatchList.empty());
  size_t boards = 0;
  for (const std::string& line : TeamMatchList) {
    SCOPED_TRACE(line);
    TTeamCard card;
    TImportReport report;
    card.MatchText = line;
    ASSERT_TRUE(card.Fill(*BridgeFile, report));
    for (size_t r = card.HasCarryOver() ? 1 : 0; r + 1 < card.Rows.size(); ++r, ++boards) {
      const TTeamCardRow& cells = card.Rows[r];
      auto table = [&](const std::string& id) {
        return std::find_if(tables.begin(), tables.end(), [&](const TTable& t) { return t.id == id; });
      };
      const auto open = table(cells[tcOpenID]), closed = table(cells[tcClosedID]);
      ASSERT_TRUE(open != tables.end() && closed != tables.end()) << cells[tcBoard];
      EXPECT_EQ(open->deal, closed->deal);
      EXPECT_LT(DealId(open->id), DealId(closed->id));
      const int imps = ImpsOf(*open->scoreNS - *closed->scoreNS);
      EXPECT_EQ(cells[tcImps1], imps > 0 ? std::to_string(imps) : imps == 0 ? "-" : "") << cells[tcBoard];
      EXPECT_EQ(cells[tcImps2], imps < 0 ? std::to_string(-imps) : imps == 0 ? "-" : "") << cells[tcBoard];
    }
  }
  EXPECT_EQ(boards, tables.size() / 2);
}

// A hand record gives no IMPs: none is shown as a push, none counts as an IMP deal, and the
// filter's sums hold no value for them.
TEST_F(TeamMatchViewsTest, AHandRecordWithoutScoresHasNoImps) {
  const std::string pbn = folder.File("hand_record.pbn");
  {
    std::ofstream out(pbn);
    const char* deals[] = {"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43",
                           "N:65432.8765.876.8 AKQJ.AKQ.AKQ.AKQ .432.5432.765432 T987.JT9.JT9.JT9"};
    for (int board = 1; board <= 2; ++board)
      out << "[Event \"Club\"]\n[Board \"" << board << "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Deal \""
          << deals[board - 1] << "\"]\n\n";
  }
  Open(pbn, "hand_record.pbn");
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
  for (const TTable& table : tables) {
    EXPECT_EQ(Cell(table.id, "FPIMPs"), "-");
    EXPECT_EQ(Cell(table.id, "FPScore"), "?");
  }
  const TScoreBoardTotals totals = ReadScoreBoardTotals(*BridgeFile, ScoreBoardDefault);
  EXPECT_EQ(totals.ImpDeals, 0);
  EXPECT_EQ(TotalsStrip(totals).size(), 1u) << "no IMP row";
  TFilterLists lists = CodeOptionLists();
  TFilterCounter(*BridgeFile, AfterFilterWindow, lists, 0).CountPage(lists, tfpSum);
  const TFilterRec& withoutScores = lists[tfcScores][1];
  EXPECT_EQ(withoutScores.Count, 2);
  EXPECT_EQ(withoutScores.Measured, 0);
  const std::vector<TReportRow> rows = FillReportGrid(lists, tfpSum, {});
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const TReportRow& r) { return r[2] == withoutScores.Name; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ((*row)[3], "2");
  EXPECT_EQ((*row)[4], "-") << "no total of 0";
  EXPECT_EQ((*row)[5], "-");
}

}  // namespace
