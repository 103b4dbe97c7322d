// A match reads the same in every view: the Player table, the score board's totals before and
// after the filter window, the filter's Summary, the team card board by board and the score panel's
// other table, for a fixed player at each seat of both rooms; and so does a pairs game of the names
// the fixed-player dialog offers. Both PBN exports read back the same.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "corpus_folder.h"
#include "filter_option_lists.h"
#include "message_recorder.h"
#include "pbn_export_check.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "whole_file_pbn.h"

namespace fs = std::filesystem;

namespace {

constexpr int NamedBottomSeat = 4;
const std::string ScoreBoardDefault = "FP>=0", AfterFilterWindow = "(FP>=1) ";

// One table as the file gives it.
struct TTable {
  std::string id, deal, room, contract;
  tPlayerNames names;
  std::optional<int> scoreNS;  // the file's, else its contract's and result's
};

// The IMPs of team 1 on a card's board row: "-" a push, none for a board without IMPs.
std::optional<int> CardImps(const TTeamCardRow& cells) {
  if (cells[tcImps1] == "-" && cells[tcImps2] == "-") return 0;
  if (!cells[tcImps1].empty()) return std::stoi(cells[tcImps1]);
  if (!cells[tcImps2].empty()) return -std::stoi(cells[tcImps2]);
  return std::nullopt;
}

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

  // The card of the file's one match.
  void FillTheCard(TTeamCard& card) {
    ListTeamMatches(*BridgeFile);
    ASSERT_EQ(TeamMatchList.size(), 1u);
    TImportReport report;
    card.MatchText = TeamMatchList[0];
    ASSERT_TRUE(card.Fill(*BridgeFile, report));
  }

  void Open(const fs::path& source, const std::string& name) {
    BridgeFile.reset();
    const std::string copy = folder.File(name);
    if (fs::path(copy) != source) fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    BridgeFile = std::make_unique<TBridgeINI>(copy);
    ASSERT_TRUE(BridgeFile->IsOpen());
    tables.clear();
    for (TRowSet rows = BridgeFile->Connection.Select("SELECT * FROM Game ORDER BY ID"); !rows.Eof(); rows.Next())
      tables.push_back({rows.Field("ID"), rows.Field("Deal"), rows.Field("Room"), rows.Field("Contract"),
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

  // The score panel's line of each table's other table: its contract, or "-" where it has none.
  void OtherTablesAgree() {
    for (const TTable& table : tables) {
      SCOPED_TRACE("deal " + table.id);
      const TTable* twin = TwinOf(table);
      TFillRecord& rec = BridgeFile->DealRec;
      BridgeFile->LoadDeal(table.id, rec, false);
      BridgeFile->FindOtherTables();
      const bool other = BridgeFile->LoadOtherTableResult();
      EXPECT_EQ(other, twin != nullptr);
      if (!other || !twin) continue;
      const std::string line = TableResultText(rec.OtherContract, rec.OtherDeclarer, rec.OtherTricks);
      EXPECT_EQ(line == "-", IsUnknownValue(twin->contract)) << line;
    }
  }

  // Each player of the match: the totals of the score board before and after the filter window,
  // the filter's Summary, the team card's match score, each of its boards and his teammates' rows
  // tell one result.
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
      // board by board: his team's IMPs on the card are his table's, none where it has none
      int boards = 0;
      for (size_t r = card.HasCarryOver() ? 1 : 0; r + 1 < card.Rows.size(); ++r) {
        const TTeamCardRow& cells = card.Rows[r];
        const std::optional<int> imps = CardImps(cells);
        for (const TRoom room : {rm_open, rm_closed}) {
          const auto table = std::find_if(tables.begin(), tables.end(), [&](const TTable& t) {
            return t.id == cells[room == rm_open ? tcOpenID : tcClosedID];
          });
          if (table == tables.end() || !FindFixedSeat(table->names, seat)) continue;
          ++boards;
          const int side = IsNorthSouth(seat) == (room == rm_open) ? 1 : -1;
          EXPECT_EQ(Cell(table->id, "FPIMPs"), imps ? FormatScore(side * *imps, false) : "-")
              << "board " << cells[tcBoard];
        }
      }
      EXPECT_GE(boards, expected.deals);
    }
  }

  // Both exports, each read back as another file, hold again what check finds.
  void BothExportsReadBack(const std::string& name, const std::function<void()>& check) {
    for (const bool forOtherPrograms : {false, true}) {
      SCOPED_TRACE(forOtherPrograms ? "the export for other programs" : "the export");
      const std::string written = folder.File((forOtherPrograms ? "other_" : "own_") + name);
      const std::string text = WholeFilePbn(*BridgeFile, written, forOtherPrograms);
      EXPECT_THAT(pbn_export_check::Read(text).Faults, ::testing::IsEmpty()) << text;
      Open(written, "again_" + fs::path(written).filename().string());
      check();
    }
  }

  TempFolder folder;
  MessageRecorder messages;
  ProgressSink silent;
  std::vector<TTable> tables;
};

TEST_F(TeamMatchViewsTest, VugraphMatchesAtEverySeatOfBothRooms) {
  // 52435 has a board played in the closed room only
  for (const char* name : {"lin/vugraph/44803.lin", "lin/vugraph/43785.lin", "lin/vugraph/52435.lin"}) {
    SCOPED_TRACE(name);
    const fs::path source = fs::path(VORTANIX_TESTDATA) / name;
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    Open(source, fs::path(name).filename().string());
    EveryViewAgrees(true, 8);
    OtherTablesAgree();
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
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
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

// One table of a fixture: its board's deal, the players and what was played there ("" none).
struct TFixtureTable {
  int board;
  std::string room, dealer, vulnerable, deal;
  std::array<std::string, 4> players;  // North, East, South, West
  std::string declarer, contract, result;
};

const std::string CardsA = "N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43",
                  CardsB = "N:65432.8765.876.8 AKQJ.AKQ.AKQ.AKQ .432.5432.765432 T987.JT9.JT9.JT9",
                  CardsC = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4",
                  CardsD = "N:AKQJ.T98.765.432 T987.AKQ.432.765 6543.J76.AKQ.JT9 2.5432.JT98.AKQ8";
const std::array<std::string, 4> OpenRoom = {"Nick", "Eve", "Sam", "Wendy"},
                                 ClosedRoom = {"Nora", "Ed", "Sue", "Walter"};

// The tables as a team match's PBN file, the team names on its first.
std::string TeamMatchPbn(const std::vector<TFixtureTable>& tables) {
  std::string text = "% written by the test\n";
  for (const TFixtureTable& t : tables) {
    text += "[Event \"Autumn Cup\"]\n[Site \"Club\"]\n[Date \"2024.10.01\"]\n[Board \"" + std::to_string(t.board) +
            "\"]\n[West \"" + t.players[3] + "\"]\n[North \"" + t.players[0] + "\"]\n[East \"" + t.players[1] +
            "\"]\n[South \"" + t.players[2] + "\"]\n[Dealer \"" + t.dealer + "\"]\n[Vulnerable \"" + t.vulnerable +
            "\"]\n[Deal \"" + t.deal + "\"]\n[Scoring \"IMP\"]\n[Declarer \"" + t.declarer + "\"]\n[Contract \"" +
            t.contract + "\"]\n[Result \"" + t.result + "\"]\n[Room \"" + t.room + "\"]\n";
    if (&t == &tables.front()) text += "[TeamNS \"Lions\"]\n[TeamEW \"Tigers\"]\n";
    text += "\n";
  }
  return text;
}

// A segment as vugraph files and programs that show each room give it: board 2 played in the
// closed room only, board 3 not yet played in the closed room (the open room's panel has no other
// contract), board 4 dealt and not played in either. Only board 1 has IMPs, in every view: on the
// card the others have none and are no pushes, and both exports read back the same.
TEST_F(TeamMatchViewsTest, BoardsOfOneRoomOrNoResultHaveNoImpsInAnyView) {
  const std::string pbn = folder.File("segment.pbn");
  std::ofstream(pbn) << TeamMatchPbn({{1, "Open", "N", "None", CardsA, OpenRoom, "S", "4S", "10"},
                                      {1, "Closed", "N", "None", CardsA, ClosedRoom, "E", "3D", "8"},
                                      {2, "Closed", "E", "NS", CardsB, ClosedRoom, "E", "2NT", "8"},
                                      {3, "Open", "S", "EW", CardsC, OpenRoom, "N", "3NT", "10"},
                                      {3, "Closed", "S", "EW", CardsC, ClosedRoom, "", "", ""},
                                      {4, "Open", "W", "All", CardsD, OpenRoom, "", "", ""},
                                      {4, "Closed", "W", "All", CardsD, ClosedRoom, "", "", ""}});
  const auto views = [this] {
    EveryViewAgrees(true, 8);
    OtherTablesAgree();
    // the card itself: 420 and 50 for the Lions on board 1, and no IMPs on any other board
    FixedPlayerName = "Sam";
    TTeamCard card;
    ASSERT_NO_FATAL_FAILURE(FillTheCard(card));
    ASSERT_EQ(card.Rows.size(), 5u);
    const std::vector<std::array<std::string, 3>> boards = {
        {"1", "9", ""}, {"2", "", ""}, {"3", "", ""}, {"4", "", ""}};
    for (size_t r = 0; r < boards.size(); ++r) {
      EXPECT_EQ(card.Rows[r][tcBoard], boards[r][0]);
      EXPECT_EQ(card.Rows[r][tcImps1], boards[r][1]) << "board " << boards[r][0];
      EXPECT_EQ(card.Rows[r][tcImps2], boards[r][2]) << "board " << boards[r][0];
    }
    EXPECT_EQ(card.Rows[1][tcOpenNSScore] + card.Rows[1][tcOpenEWScore], "") << "board 2 has no open room";
    EXPECT_EQ(card.Team1, "Lions  9");
    EXPECT_EQ(card.Team2, "Tigers  0");
    EXPECT_EQ(card.CsvLines("2024.10.01", "Autumn Cup")[2].back(), ',') << "no IMPs written for board 2";
  };
  Open(pbn, "segment.pbn");
  views();
  BothExportsReadBack("segment.pbn", views);
}

// A segment of deals only: no board has IMPs, none is a push, and the match has no score of 0 to 0.
TEST_F(TeamMatchViewsTest, ASegmentOfDealsOnlyHasNoScore) {
  const std::string pbn = folder.File("deals_only.pbn");
  std::ofstream(pbn) << TeamMatchPbn({{1, "Open", "N", "None", CardsA, OpenRoom, "", "", ""},
                                      {1, "Closed", "N", "None", CardsA, ClosedRoom, "", "", ""},
                                      {2, "Open", "E", "NS", CardsB, OpenRoom, "", "", ""},
                                      {2, "Closed", "E", "NS", CardsB, ClosedRoom, "", "", ""}});
  Open(pbn, "deals_only.pbn");
  OtherTablesAgree();
  for (const char* player : {"Sam", "Ed"}) {
    SCOPED_TRACE(player);
    Build(player);
    for (const TTable& table : tables) EXPECT_EQ(Cell(table.id, "FPIMPs"), "-") << table.id;
    EXPECT_EQ(ReadScoreBoardTotals(*BridgeFile, AfterFilterWindow).ImpDeals, 0);
    TFilterLists lists = CodeOptionLists();
    TFilterCounter(*BridgeFile, AfterFilterWindow, lists, 0).CountPage(lists, tfpSum);
    EXPECT_EQ(lists[tfcIMPs][0].Measured, 0);
    TTeamCard card;
    ASSERT_NO_FATAL_FAILURE(FillTheCard(card));
    ASSERT_EQ(card.Rows.size(), 3u);
    for (const TTeamCardRow& cells : card.Rows) {
      EXPECT_EQ(cells[tcImps1].find_first_not_of(' '), std::string::npos) << cells[tcBoard];
      EXPECT_EQ(cells[tcImps2].find_first_not_of(' '), std::string::npos) << cells[tcBoard];
    }
    EXPECT_FALSE(card.HasTotals());
    EXPECT_EQ(card.Team1 + "|" + card.Team2, "Lions|Tigers") << "no score";
  }
}

// A club's pairs game as a composing program writes it: each traveller line names the pair as one
// text ("Hemsley-Dudman"), the deals name the players apart, pair numbers of each direction from 1;
// board 2 scored by no matchpoints ("-" on every line), board 1 without vulnerability ("-") and
// an alert "=1=". The fixed-player dialog offers the players, each finds his own deals, and the
// Player table, the score board and the Summary agree; unknown stays unknown, and both exports
// give the standard's forms and read back the same.
TEST_F(TeamMatchViewsTest, APairsGameOfPairLinesAgreesForEachPlayerTheDialogOffers) {
  const std::string header =
      "[ScoreTable \"PairId_NS\\2R;PairId_EW\\2R;Names_NS;Names_EW;Contract\\4L;Declarer\\1R;Result\\2R;"
      "Score_NS\\5R;Score_EW\\5R;MP_NS\\4R;MP_EW\\4R\"]\n";
  const std::string pbn = folder.File("club_pairs.pbn");
  std::ofstream(pbn)
      << "[Event \"Club Pairs\"]\n[Site \"Town\"]\n[Date \"2024.03.05\"]\n[Board \"1\"]\n[West \"Jones\"]\n"
         "[North \"Hemsley\"]\n[East \"Smith\"]\n[South \"Dudman\"]\n[Dealer \"N\"]\n[Vulnerable \"-\"]\n[Deal \""
      << CardsA
      << "\"]\n[Scoring \"MP\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n[Auction \"N\"]\n"
         "Pass Pass 1S =1= Pass\n4S Pass Pass Pass\n[Note \"1:five spades\"]\n"
      << header
      << " 1  3 \"Hemsley-Dudman\" \"Smith-Jones\" 4S S 10 420 - 3 1\n"
         " 3  1 \"Brown-Green\" \"White-Black\" 4S S 9 - 50 1 3\n\n"
         "[Event \"Club Pairs\"]\n[Site \"Town\"]\n[Date \"2024.03.05\"]\n[Board \"2\"]\n[West \"Black\"]\n"
         "[North \"Brown\"]\n[East \"White\"]\n[South \"Green\"]\n[Dealer \"E\"]\n[Vulnerable \"NS\"]\n[Deal \""
      << CardsB
      << "\"]\n[Scoring \"MP\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"10\"]\n"
      << header
      << " 1  3 \"Hemsley-Dudman\" \"Smith-Jones\" 3NT N 9 600 - - -\n"
         " 3  1 \"Brown-Green\" \"White-Black\" 3NT N 10 630 - - -\n\n";
  // each player's seat at the table of his line, his score and his matchpoints: 3 and 1 give 75 %
  const struct {
    std::string player, seat, score1, percent1, score2;
  } players[] = {
      {"Hemsley", "1", "420", "75.00%", "600"}, {"Smith", "2", "-420", "25.00%", "-600"},
      {"Dudman", "3", "420", "75.00%", "600"},  {"Jones", "4", "-420", "25.00%", "-600"},
      {"Brown", "1", "-50", "25.00%", "630"},   {"White", "2", "50", "75.00%", "-630"},
      {"Green", "3", "-50", "25.00%", "630"},    {"Black", "4", "50", "75.00%", "-630"},
  };
  const auto views = [&] {
    EXPECT_EQ(BridgeFile->GetGameField("1", "Vulnerable", ""), "None");
    // the dialog's names: the players, none of them a pair's text
    BridgeFile->LoadScoreTables(BridgeFile->DealRec);
    std::vector<std::string> offered;
    for (const TListEntry& entry : BridgeFile->DealRec.NameIds)
      offered.push_back(entry.Text.substr(0, entry.Text.find('=')));
    std::sort(offered.begin(), offered.end());
    EXPECT_THAT(offered,
                ::testing::ElementsAre("Black", "Brown", "Dudman", "Green", "Hemsley", "Jones", "Smith", "White"));
    for (const auto& p : players) {
      SCOPED_TRACE(p.player);
      Build(p.player);
      EXPECT_EQ(Cell("1", "FP") + " " + Cell("1", "FPScore") + " " + Cell("1", "FPIMPs"),
                p.seat + " " + p.score1 + " " + p.percent1);
      // no matchpoints given: an unknown percentage, never 0 % or 100 %
      EXPECT_EQ(Cell("2", "FP") + " " + Cell("2", "FPScore") + " " + Cell("2", "FPIMPs"),
                p.seat + " " + p.score2 + " -");
      for (const std::string& filter : {ScoreBoardDefault, AfterFilterWindow}) {
        const TScoreBoardTotals totals = ReadScoreBoardTotals(*BridgeFile, filter);
        EXPECT_EQ(totals.MpDeals, 1) << filter;
        EXPECT_DOUBLE_EQ(totals.MpPercents, std::stod(p.percent1)) << filter;
        EXPECT_EQ(totals.ImpDeals, 0) << filter;
      }
      TFilterLists lists = CodeOptionLists();
      TFilterCounter(*BridgeFile, AfterFilterWindow, lists, 0).CountPage(lists, tfpSum);
      const TFilterRec& matchpoints = lists[tfcIMPs][1];
      EXPECT_EQ(matchpoints.Count, 2);
      EXPECT_EQ(matchpoints.Measured, 1);
      EXPECT_DOUBLE_EQ(matchpoints.Total, std::stod(p.percent1));
    }
  };
  Open(pbn, "club_pairs.pbn");
  views();
  const std::string exported = WholeFilePbn(*BridgeFile, folder.File("written.pbn"), false);
  EXPECT_THAT(exported, ::testing::HasSubstr("[Vulnerable \"None\"]\r\n"));
  EXPECT_THAT(exported, ::testing::HasSubstr("1S =1=  Pass    \r\n"));
  EXPECT_THAT(exported, ::testing::HasSubstr("[Note \"1:five spades\"]\r\n"));
  BothExportsReadBack("club_pairs.pbn", views);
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
