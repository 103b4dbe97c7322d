// The team matches of a file and the score card of one match: its cells, totals, par views and CSV.
#include "database/team_cards/team_card.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/comma_text.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/program_values.h"
#include "core/scoring.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/team_cards/team_matches.h"
#include "database/team_results/team_import.h"
#include "listed_collection.h"
#include "local_https_server.h"
#include "message_recorder.h"
#include "report_text.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

// Answers the save dialog from a list of names; cancels once they are used up.
struct ListedDialog : TFileDialog {
  std::vector<std::string> answers, proposed;
  bool Execute() override {
    proposed.push_back(FileName);
    if (answers.empty()) return false;
    FileName = answers.front();
    answers.erase(answers.begin());
    return true;
  }
};

class TeamCardTest : public ProgramStateTest {
 protected:
  void TearDown() override { BridgeFile.reset(); }
  // A copy of the file converted and opened as the program's collection, with a Player row per deal.
  void OpenCopy(const fs::path& source) {
    const std::string copy = folder.File(source.filename().string());
    fs::copy_file(source, copy);
    BridgeFile = std::make_unique<TBridgeINI>(copy);
    ASSERT_TRUE(BridgeFile->IsOpen());
    AddPlayerRows(*BridgeFile);
    ListTeamMatches(*BridgeFile);
  }
  // tests/data/team_match.pbn, its one match on the card.
  void FillFixture() {
    FixedPlayerName = "Sam";
    OpenCopy(fs::path(VORTANIX_TESTFIXTURES) / "team_match.pbn");
    ASSERT_THAT(TeamMatchList, ElementsAre("2024.05.01   -   Spring Cup"));
    BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);  // the deal on screen
    card.MatchText = TeamMatchList[0];
    ASSERT_TRUE(card.Fill(*BridgeFile, report));
  }
  std::vector<std::string> Fields(size_t line) const { return SplitCommaText(card.CsvLines("2024.05.01", "Spring Cup")[line]); }

  TempFolder folder;
  MessageRecorder messages;
  TImportReport report;  // of the card's import
  TTeamCard card;
};

TEST_F(TeamCardTest, ActualResultsCarryOverTotalsAndNames) {
  FillFixture();
  ASSERT_EQ(card.Rows.size(), 4u);  // carry-over, two boards, totals
  const TTeamCardRow& carry = card.Rows[0];
  EXPECT_EQ(carry[tcBoard], "***");
  EXPECT_EQ(carry[tcOpenNSContract], "Carry Over");
  EXPECT_EQ(carry[tcImps1], "12");
  EXPECT_EQ(carry[tcImps2], "3");
  EXPECT_EQ(card.DealAt(tcOpenNSContract, 0), "") << "the carry-over row opens no deal";

  const TTeamCardRow& board1 = card.Rows[1];
  EXPECT_EQ(board1[tcBoard], "1");
  EXPECT_EQ(board1[tcOpenNSContract], "4!S S =");
  EXPECT_EQ(board1[tcOpenNSScore], "420");
  EXPECT_EQ(board1[tcClosedEWContract], "3!D E -1");
  EXPECT_EQ(board1[tcClosedEWScore], "50");
  EXPECT_EQ(board1[tcImps1], "10");  // 420 + 50 against nothing
  EXPECT_EQ(board1[tcImps2], "");
  EXPECT_EQ(board1[tcPar], "4!S-NS");
  const TTeamCardRow& board2 = card.Rows[2];
  EXPECT_EQ(board2[tcOpenEWScore], "100");
  EXPECT_EQ(board2[tcClosedNSScore], "620");
  EXPECT_EQ(board2[tcImps1], "");
  EXPECT_EQ(board2[tcImps2], "12");

  const TTeamCardRow& totals = card.Rows[3];
  EXPECT_EQ(totals[tcBoard], "Totals");
  EXPECT_EQ(totals[tcImps1], "22");
  EXPECT_EQ(totals[tcImps2], "15");
  EXPECT_EQ(totals[tcOpenNSContract], " ");
  EXPECT_EQ(card.Team1, "Lions  22");
  EXPECT_EQ(card.Team2, "Tigers  15");
  EXPECT_EQ(card.Title, "2024.05.01   -   Spring Cup");
  EXPECT_EQ(card.Names[rm_open][0][0], "N:    Nick");
  EXPECT_EQ(card.Names[rm_closed][1][1], "W:    Walter");

  // The rooms' cells open their own deals; the totals row and the other columns open none.
  EXPECT_EQ(card.DealAt(tcOpenNSContract, 1), "1");
  EXPECT_EQ(card.DealAt(tcClosedEWScore, 1), "2");
  EXPECT_EQ(card.DealAt(tcImps1, 1), "");
  EXPECT_EQ(card.DealAt(tcOpenNSContract, 3), "");
  EXPECT_EQ(card.DealAt(tcOpenNSContract, 7), "") << "a cell beyond the grid";
  EXPECT_TRUE(messages.shown.empty());
}

// A room whose score is not known shows it so and gives its board no IMPs, rather than a 0.
TEST_F(TeamCardTest, AScoreNotKnownGivesTheBoardNoImps) {
  FillFixture();
  BridgeFile->Connection.Exec("UPDATE Game SET Score = '?', Result = '?' WHERE ID = 2");
  ASSERT_TRUE(card.Fill(*BridgeFile, report));
  const TTeamCardRow& board1 = card.Rows[1];
  EXPECT_EQ(board1[tcOpenNSScore], "420");
  EXPECT_EQ(board1[tcClosedNSScore], "?");
  EXPECT_EQ(board1[tcClosedEWScore], "");
  EXPECT_EQ(board1[tcImps1], "") << "no IMPs, and no push";
  EXPECT_EQ(board1[tcImps2], "");
  EXPECT_EQ(Fields(2)[15], "") << "no IMPs, no 0";
  EXPECT_EQ(card.Team1, "Lions  12");  // the carry-over alone
  EXPECT_EQ(card.Team2, "Tigers  15");
}

TEST_F(TeamCardTest, TheOwnTeamFollowsTheFixedSeatAndTheFirstBoardOpensWithoutCarryOver) {
  FillFixture();
  BridgeFile->Connection.Exec("DELETE FROM Data WHERE Key = 'CarryOver'");
  FixedPlayerName = "**East**";
  ASSERT_TRUE(card.Fill(*BridgeFile, report));
  ASSERT_EQ(card.Rows.size(), 3u);
  EXPECT_EQ(card.Rows[0][tcBoard], "1");
  EXPECT_EQ(card.DealAt(tcOpenNSScore, 0), "1") << "the first board is row 0";
  // Team 1 is still the open room's North-South pair; its name is the own team's.
  EXPECT_EQ(card.Team1, "Tigers  10");
  EXPECT_EQ(card.Team2, "Lions  12");
}

// The highlighted name is the fixed player's by the same rule as the score panel's: by name (any
// case, a long name too, which the grid shortens), a seat in both rooms, or each room's declarer
// of the board shown.
TEST_F(TeamCardTest, TheFixedPlayerIsFoundByNameSeatOrDeclarer) {
  FillFixture();
  const std::string longName = "Samantha Featherstonehaugh-Whittington";
  BridgeFile->Connection.Exec("UPDATE Game SET West = ? WHERE West = 'Walter'", {longName});
  const int none = -1;
  const struct {
    std::string fixed, shown;  // the fixed player, the deal on screen
    int open, closed;          // his seat in each room's names
  } cases[] = {
      {"Sam", "1", South, none},
      {"eve", "1", East, none},
      {"Ed", "2", none, East},
      {longName, "2", none, West},
      {"Nobody", "1", none, none},
      {"", "1", none, none},
      {"**North**", "1", North, North},
      {"**East**", "3", East, East},
      {"**South**", "1", South, South},
      {"**West**", "2", West, West},
      {DeclarerFixedName, "1", South, East},  // board 1: 4S by South, 3D by East
      {DeclarerFixedName, "4", East, South},  // board 2: 2NT by East, 4S by South
  };
  const std::array<std::array<int, 2>, 2> seats = {{{North, South}, {East, West}}};  // a name grid's cells
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixed + " on deal " + c.shown);
    FixedPlayerName = c.fixed;
    BridgeFile->CurrentID = c.shown;
    ASSERT_TRUE(card.Fill(*BridgeFile, report));
    for (const TRoom room : {rm_open, rm_closed})
      for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) {
          const int seat = room == rm_open ? c.open : c.closed;
          EXPECT_EQ(card.IsFixedPlayerCell(room, col, row), seats[col][row] == seat)
              << "room " << room << ": " << card.Names[room][col][row];
        }
  }
  // Against par, the replaced room holds no player.
  FixedPlayerName = "**South**";
  card.ShowPar(*BridgeFile, rm_closed, "Par", report);
  EXPECT_FALSE(card.IsFixedPlayerCell(rm_open, 0, 1)) << card.Names[rm_open][0][1];
  EXPECT_TRUE(card.IsFixedPlayerCell(rm_closed, 0, 1));
}

TEST_F(TeamCardTest, ParViewsReplaceTheOtherRoom) {
  FillFixture();
  card.ShowPar(*BridgeFile, rm_closed, "Par", report);
  const TTeamCardRow& board1 = card.Rows[1];
  EXPECT_EQ(board1[tcOpenNSContract], "4!S-NS");
  EXPECT_EQ(board1[tcOpenNSScore], "400");
  EXPECT_EQ(board1[tcClosedEWScore], "50") << "the closed room stays";
  EXPECT_EQ(board1[tcImps1], "10");  // 400 + 50
  // Board 2 has no par: no par cells and no IMPs for it.
  const TTeamCardRow& board2 = card.Rows[2];
  EXPECT_EQ(board2[tcOpenEWScore], "");
  EXPECT_EQ(board2[tcImps1], "");
  EXPECT_EQ(board2[tcImps2], "");
  EXPECT_EQ(card.Rows[0][tcImps1], "") << "no carry-over against par";
  EXPECT_EQ(card.Team1, "Vs. Par  [10]");
  EXPECT_EQ(card.Team2, "Tigers  [0]");
  EXPECT_EQ(card.Names[rm_open][0][0], "N:");
  EXPECT_EQ(card.Names[rm_open][0][1], "S:    Par");
  EXPECT_EQ(card.Names[rm_open][1][1], "W:    Results");

  const std::vector<std::string> par = Fields(2);
  EXPECT_THAT(std::vector<std::string>(par.begin() + 3, par.begin() + 7), ElementsAre("", "Par", "", "Results"));

  // The same view twice gives the same card; the open room against par keeps the open room.
  const std::vector<TTeamCardRow> once = card.Rows;
  card.ShowPar(*BridgeFile, rm_closed, "Par", report);
  EXPECT_EQ(card.Rows, once);
  card.ShowPar(*BridgeFile, rm_open, "Par", report);
  EXPECT_EQ(card.Rows[1][tcOpenNSScore], "420");
  EXPECT_EQ(card.Rows[1][tcClosedNSScore], "400");
  EXPECT_EQ(card.Rows[1][tcImps1], "1");  // 420 against 400
  EXPECT_EQ(card.Team2, "Vs. Par  [0]");
  ASSERT_TRUE(card.Fill(*BridgeFile, report));
  EXPECT_EQ(card.Rows[1][tcClosedEWScore], "50") << "the actual results come back";
}

TEST_F(TeamCardTest, CsvLinesOfBoardsAndCarryOver) {
  FillFixture();
  const std::vector<std::string> lines = card.CsvLines("2024.05.01", "Spring Cup");
  ASSERT_EQ(lines.size(), 4u);  // header, carry-over, two boards
  EXPECT_EQ(lines[0],
            "Deals,Date,Match,North,South,East,West,Result,\"N-S Score\",North,South,East,West,Result,\"N-S Score\","
            "\"N-S IMPs\",\"Par Result\"");
  const std::vector<std::string> carry = Fields(1);
  EXPECT_EQ(carry[0], "***");
  EXPECT_EQ(carry[7], "Carry Over");
  EXPECT_EQ(carry[15], "12");
  const std::vector<std::string> board1 = Fields(2);
  EXPECT_THAT(std::vector<std::string>(board1.begin(), board1.begin() + 9),
              ElementsAre("1", "2024.05.01", "Spring Cup", "Nick", "Sam", "Eve", "Wendy", "4S S =", "420"));
  EXPECT_EQ(board1[13], "3D E -1");
  EXPECT_EQ(board1[14], "-50");
  EXPECT_EQ(board1[15], "10");
  EXPECT_EQ(board1[16], "4S-NS");
  const std::vector<std::string> board2 = Fields(3);
  EXPECT_EQ(board2[7], "2N E =") << "the open room by East: its East-West contract";
  EXPECT_EQ(board2[8], "-100");
  EXPECT_EQ(board2[15], "-12");
  EXPECT_EQ(board2[16], "");
}

TEST(TeamCardCsvName, HoldsNoCharacterThatLeadsElsewhere) {
  const struct {
    std::string date, event, name;
  } cases[] = {
      {"2024.05.01", "Spring*Cup$", "2024.05.01  -  SpringCup.csv"},
      {"2024.05.01", "a/b", "2024.05.01  -  ab.csv"},
      {"2024.05.01", "50%\\x\tend", "2024.05.01  -  50xend.csv"},
      {"..", "e", "  -  e.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(TeamCardCsvName(c.date, c.event), c.name) << c.event;
}

TEST_F(TeamCardTest, ExportAsksBeforeReplacingAndReportsWhatItCouldNotWrite) {
  FillFixture();
  InitDir = folder.Path().string();
  const std::string taken = folder.File("taken.csv"), chosen = folder.File("card.csv");
  std::ofstream(taken) << "old";
  ListedDialog dialog;
  dialog.answers = {taken, chosen};
  messages.answers = {false};  // not over the file there
  ExportTeamCard(card, "2024.05.01", "Spring*Cup$", dialog);
  EXPECT_THAT(dialog.proposed, ElementsAre(InitDir + "/2024.05.01  -  SpringCup.csv", taken));
  EXPECT_THAT(messages.asked, ElementsAre("Overwrite this file " + taken));
  EXPECT_THAT(messages.shown, ElementsAre("CSV file written:\r\n\r\n" + chosen));
  std::ifstream in(chosen, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.substr(0, 6), "Deals,");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);

  messages.shown.clear();
  const std::string nowhere = folder.File("missing/card.csv");
  dialog.answers = {nowhere};
  ExportTeamCard(card, "2024.05.01", "Spring Cup", dialog);
  ASSERT_EQ(messages.shown.size(), 1u);
  // the writer's own reason, not a guess
  EXPECT_THAT(messages.shown[0], ::testing::StartsWith("Error creating CSV file.\n\n"));
  EXPECT_THAT(messages.shown[0], ::testing::HasSubstr(nowhere));
  EXPECT_FALSE(fs::exists(nowhere));
  messages.shown.clear();
  ExportTeamCard(card, "2024.05.01", "Spring Cup", dialog);  // cancelled
  EXPECT_TRUE(messages.shown.empty());
}

// The results page refused or cut off: one message, the reason in it, and "try again later" only
// for a server that stopped answering; Esc ends a stalled fetch while the window keeps being pumped.
TEST_F(TeamCardTest, ARefusedOrStalledPageGivesOneMessageWithItsReason) {
  FillFixture();
  BridgeFile->Connection.Exec("DELETE FROM Game WHERE Room = 'Closed'");
  const std::string link = "/team/results.php?match=1";
  BridgeFile->SetDataValue("1", "TeamLink", link);
  LocalHttpsServer elsewhere({{link, {200, "<html></html>"}}});
  LocalHttpsServer server({{link, {200, "late", "", 60000}}});
  Options.TeamResultsHost = server.Host();
  struct EscPump : ProgressSink {
    int pumped = 0;
    bool escAfter = false;
    void ProcessEvents() override {
      if (escAfter && ++pumped == 5) EscPressed = true;
    }
  } pump;
  SetImportProgress(&pump);
  WebMaxBytes = 1 << 20;
  const std::string notFetched = "The closed room results of this match could not be fetched.";
  const std::string url = server.Url(link);
  const struct {
    const char* name;
    LocalHttpServer::Reply reply;
    long stallMs;
    bool esc;
    std::string message;
  } cases[] = {
      {"a redirect elsewhere",
       {302, "", "Location: " + elsewhere.Url(link) + "\r\n"},
       60000,
       false,
       "Cannot open URL: " + url + " (it redirects to " + elsewhere.Url(link) + ", which is not on " + server.Host() +
           ")\n\n" + notFetched},
      {"an endless body", LocalHttpServer::Reply::Endless(std::string(4096, 'x')), 60000, false,
       "Cannot open URL: " + url + " (the answer is larger than 1 MB)\n\n" + notFetched},
      {"a stall", {200, "late", "", 60000}, 300, false,
       "Cannot open URL: " + url + " (no answer within 1 seconds)\n\n" + notFetched + "\r\nPlease try again later."},
      {"a stall ended by Esc", {200, "late", "", 60000}, 60000, true,
       "The download was stopped: " + url + "\n\n" + notFetched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Add(link, c.reply);
    WebStallMs = c.stallMs;
    pump.escAfter = c.esc;
    pump.pumped = 0;
    EscPressed = false;
    report = {};
    EXPECT_FALSE(card.Fill(*BridgeFile, report));
    EXPECT_EQ(Told(report), std::vector<std::string>{c.message});
    if (c.esc) {
      EXPECT_EQ(pump.pumped, 5) << "the fetch pumped the window until Esc";
    }
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(elsewhere.Requests().empty()) << "the redirect elsewhere is not followed";
  SetImportProgress(nullptr);
  EscPressed = false;
}

// The match without its closed room, its results page unreachable or gone: the card stays empty
// and says why once; without a link to the page nothing is asked and the card is filled.
TEST_F(TeamCardTest, AFailedImportLeavesTheCardEmptyAndSaysWhyOnce) {
  FillFixture();
  BridgeFile->Connection.Exec("DELETE FROM Game WHERE Room = 'Closed'");
  const std::string link = "/team/results.php?match=1";
  BridgeFile->SetDataValue("1", "TeamLink", link);
  LocalHttpsServer server({{link, {200, "<html><body><p>This match has expired.</p></body></html>"}}});
  const struct {
    std::string host;
    std::vector<std::string> messages;
  } cases[] = {
      // no host set: the setting is named, and a later try would not help
      {"", {"The closed room results of this match could not be fetched."}},
      {server.Host(), {"These team results are no longer available on the web.\n\nWeb file not downloaded."}},
  };
  for (const auto& c : cases) {
    messages.shown.clear();
    Options.TeamResultsHost = c.host;
    report = {};
    EXPECT_FALSE(card.Fill(*BridgeFile, report));
    EXPECT_TRUE(card.Rows.empty());
    EXPECT_EQ(card.Team1, "Lions  22") << "the team panels keep their captions";
    EXPECT_EQ(Told(report), c.messages);
    EXPECT_EQ(report.UnsetHost, c.host.empty() ? "TeamResultsHost" : "");
    EXPECT_TRUE(messages.shown.empty()) << "the card shows nothing itself";
  }
  EXPECT_EQ(server.Requests().size(), 1u) << "no host, no request";
  BridgeFile->DeleteDataValue("1", "TeamLink");
  messages.shown.clear();
  EXPECT_TRUE(card.Fill(*BridgeFile, report));
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(card.Rows.size(), 4u);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(MatchEvent, "Spring Cup");
  EXPECT_EQ(MatchDate, "2024.05.01");
}

// Vugraph matches of the corpus: every board's cells and the totals against the Game rows.
TEST_F(TeamCardTest, RealMatchesScoreEachBoardFromItsRooms) {
  for (const char* name : {"lin/vugraph/44803.lin", "lin/vugraph/43785.lin"}) {
    SCOPED_TRACE(name);
    const fs::path source = fs::path(VORTANIX_TESTDATA) / name;
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    BridgeFile.reset();
    OpenCopy(source);
    ASSERT_EQ(TeamMatchList.size(), 1u);
    card.MatchText = TeamMatchList[0];
    ASSERT_TRUE(card.Fill(*BridgeFile, report));

    // North-South score of each board's room, as the Game rows hold them.
    std::map<int, std::map<std::string, int>> scores;
    TRowSet rows = BridgeFile->Connection.Select("SELECT ID, Board, Room, Score FROM Game");
    TFillRecord rec;
    for (; !rows.Eof(); rows.Next()) scores[std::stoi(rows.Field("Board"))][rows.Field("Room")] = rec.SideScoreInt(rows.Field("Score"));
    TRowSet first = BridgeFile->Connection.Select("SELECT ID FROM Game ORDER BY CAST(Board AS INTEGER), ID LIMIT 1");
    const std::vector<std::string> carry = SplitCommaText(BridgeFile->GetDataValue(first.Field(0), "CarryOver", ""));
    size_t row = 0;
    int total1 = 0, total2 = 0;
    if (carry.size() == 2) {
      ASSERT_EQ(card.Rows[0][tcBoard], "***");
      EXPECT_EQ(card.Rows[0][tcImps1], carry[0]);
      total1 = std::stoi(carry[0]);
      total2 = std::stoi(carry[1]);
      row = 1;
    }
    ASSERT_EQ(card.Rows.size(), row + scores.size() + 1);
    for (const auto& [board, rooms] : scores) {
      const TTeamCardRow& cells = card.Rows[row++];
      ASSERT_EQ(cells[tcBoard], std::to_string(board));
      const int open = rooms.count("Open") ? rooms.at("Open") : 0, closed = rooms.count("Closed") ? rooms.at("Closed") : 0;
      EXPECT_EQ(cells[open >= 1 ? tcOpenNSScore : tcOpenEWScore], std::to_string(open >= 1 ? open : -open)) << board;
      EXPECT_EQ(cells[closed >= 1 ? tcClosedNSScore : tcClosedEWScore], std::to_string(closed >= 1 ? closed : -closed))
          << board;
      const int imps = ImpsOf(open - closed);
      EXPECT_EQ(cells[tcImps1], imps > 0 ? std::to_string(imps) : imps == 0 ? "-" : "") << board;
      EXPECT_EQ(cells[tcImps2], imps < 0 ? std::to_string(-imps) : imps == 0 ? "-" : "") << board;
      total1 += std::max(imps, 0);
      total2 += std::max(-imps, 0);
    }
    EXPECT_EQ(card.Rows.back()[tcImps1], std::to_string(total1));
    EXPECT_EQ(card.Rows.back()[tcImps2], std::to_string(total2));
    EXPECT_NEAR(card.TotalIMPs1, total1, 0);
  }
}

}  // namespace
