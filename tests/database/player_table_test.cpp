#include "database/statistics/player_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/filter_codes.h"
#include "core/hand_seats.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/statistics/filter_lists.h"
#include "message_recorder.h"
#include "report_text.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace {

TEST(NormalizeAuctionText, TheCallsAsTheSequenceFilterReadsThem) {
  const struct {
    const char* auction;
    const char* sequence;
  } cases[] = {
      {"N,1H,P,2H,P,P,P", "1H-P-2H"},
      {"S,1NT=15-17=,P,3NT,P,P,P", "1N-P-3N"},
      {"N,1H,Pass,2H,Pass,Pass,Pass", "1H-P-2H"},
      {"N,1H$1,P,4H$3,P,P,P", "1H-P-4H"},   // annotations
      {"N,1H$1=x,y=,P,2H=1==2==3=,P,P,P", "1H-P-2H"},  // a note's comma ends no annotation
      {"N,1H,P,2H,P,3H$2", "1H-P-2H-P-3H"},  // an annotation at the end cuts there
      {"N,1H!,P,4H?,X,P,P,P", "1H-P-4H-X"},
      {"N,1C,\"P\",1S,AP", "1C-P-1S"},
      {"W,1NT=strong,P,P,P", "-"},  // a note left open
      {"N,P,P,P,P", "-"},           // too short to hold an auction
      {"N,P,P,P,1S,P,P,P", "P-P-P-1S"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeAuctionText(c.auction), c.sequence) << c.auction;
}

using Tags = std::map<std::string, std::string>;

// South holds the spades for ten tricks; the double-dummy table gives North and South ten in
// spades and nothing else anywhere.
const std::string Cards = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
const std::string TenInSpadesNS = "000A0" "00000" "000A0" "00000";

// 4S by South making ten, par 4S by North-South.
Tags FourSpades(Tags changes = {}) {
  Tags tags = {{"Event", "Club"},     {"Board", "1"},         {"Dealer", "S"},
               {"Vulnerable", "None"}, {"Deal", Cards},        {"North", "Ann"},
               {"East", "Cy"},        {"South", "Bob"},       {"West", "Di"},
               {"Scoring", "IMP"},     {"Declarer", "S"},      {"Contract", "4S"},
               {"Result", "10"},       {"Score", "NS 420"},    {"ScoreIMP", "6"},
               {"Auction", "S,1S=5+=,P,4S,P,P,P"},             {"OptimumResultTable", TenInSpadesNS},
               {"OptimumResult", "4S-NS"},                     {"OptimumScore", "NS 420"}};
  for (auto& [key, value] : changes) tags[key] = value;
  return tags;
}

// A recorder of what the build reports; ProcessEvents can play the user pressing Esc.
struct RecordingProgress : ProgressSink {
  void SetRange(int, int max) override { this->max = max; }
  void SetPosition(int position) override { last = position; }
  void Show() override { shown = true; }
  void Hide() override { hidden = true; }
  void ProcessEvents() override {
    if (++events == escAtEvent) EscPressed = true;
  }
  int max = -1, last = -1, events = 0, escAtEvent = -1;
  bool shown = false, hidden = false;
};

class PlayerTableTest : public ProgramStateTest {
 protected:
  void TearDown() override { EscPressed = false; }

  // Deals stored as a reader stores them: tag after tag, the last row flushed at the end. An empty
  // value leaves the tag out.
  void Write(const std::vector<Tags>& deals) {
    TFillRecord rec;
    for (size_t i = 0; i < deals.size(); ++i)
      for (const auto& [key, value] : deals[i])
        if (!value.empty()) file.SetTag(std::to_string(i + 1), key, value, rec);
    file.FlushGameRow(std::to_string(deals.size()), rec, true);
    file.Connection.Commit();
  }
  // The build with the fixed player and the side his choice gives.
  bool Build(const std::string& fixedPlayer, int bottomSeat) {
    FixedPlayerName = fixedPlayer;
    Options.BottomSeat = bottomSeat;
    return BuildPlayerTable(file, progress);
  }
  std::string Cell(int id, const std::string& column) {
    TRowSet row = file.Connection.Select("SELECT " + column + " FROM Player WHERE IDNo = ?", {(long long)id});
    return row.Eof() ? "(no row)" : row.Field(0);
  }
  std::vector<std::string> Column(const std::string& column) {
    std::vector<std::string> values;
    for (TRowSet rows = file.Connection.Select("SELECT " + column + " FROM Player ORDER BY IDNo"); !rows.Eof();
         rows.Next())
      values.push_back(rows.Field(0));
    return values;
  }
  long long Count(const std::string& where) {
    return file.Connection.Select("SELECT count(*) AS N FROM Player WHERE " + where).FieldAsInt("N");
  }
  std::string Version() { return file.GetDataValue("0", "Version", "(none)"); }

  TempFolder folder;
  MessageRecorder messages;
  RecordingProgress progress;
  TBridgeINI file{folder.File("deals.sql")};
};

// The seats of four deals; the player's seat, his table's names and filters on FP.
TEST_F(PlayerTableTest, TheFixedPlayerIsFoundAtEachTable) {
  auto seats = [](const char* n, const char* e, const char* s, const char* w, Tags more = {}) {
    more.insert({{"North", n}, {"East", e}, {"South", s}, {"West", w}});
    return FourSpades(more);
  };
  Write({seats("Ann", "Cy", "Bob", "Di", {{"TeamNS", "Lions"}, {"TeamEW", "Tigers"}}),
         seats("Ann", "Di", "Bob", "Cy", {{"Declarer", "W"}, {"Contract", "4H"}, {"Score", "EW 420"}}),
         seats("Bob", "Cy", "Ann", "Di", {{"Contract", "Pass"}, {"Score", "0"}}),
         seats("Ann", "Cy", "Eve", "Fay")});

  ASSERT_TRUE(Build("bob", 4));
  EXPECT_EQ(Column("FP"), (std::vector<std::string>{"3", "3", "1", "0"}));
  EXPECT_EQ(Column("Bottom || ',' || Partner || ',' || Opp1 || ',' || Opp2"),
            (std::vector<std::string>{"Bob,Ann,Di,Cy", "Bob,Ann,Cy,Di", "Bob,Ann,Cy,Di", "Eve,Ann,Cy,Fay"}));
  EXPECT_EQ(Column("PNorth || PSouth || PEast || PWest"),
            (std::vector<std::string>{"AnnBobCyDi", "AnnBobDiCy", "BobAnnCyDi", "AnnEveCyFay"}));
  // FP is a number, so the filters compare numbers
  EXPECT_EQ(Count("typeof(FP) = 'integer'"), 4);
  EXPECT_EQ(Count("FP>0"), 3);
  EXPECT_EQ(Count("(FP>=1)"), 3);
  EXPECT_EQ(Count("FP>=0"), 4);
  // the last deal's players stay behind in no record: the table shown first is chosen afresh
  EXPECT_EQ(file.DealRec.PlayerNames, tPlayerNames{});
  EXPECT_EQ(file.DealRec.ID, file.MinID);

  // a seat: every deal from East, the scores and the team names from East-West
  ASSERT_TRUE(Build("**East**", East));
  EXPECT_EQ(Column("FP"), (std::vector<std::string>(4, "2")));
  EXPECT_EQ(Column("FPScore"), (std::vector<std::string>{"-420", "420", "0", "-420"}));
  file.LoadDeal("1", file.DealRec, false);
  file.LoadTeamNames();
  EXPECT_EQ(file.DealRec.TeamNames, (std::array<std::string, 2>{"Tigers", "Lions"}));
  EXPECT_EQ(file.DealRec.FixedPlayerSeat(), East);

  // each deal's declarer, South when it was passed out; the scores from his side
  ASSERT_TRUE(Build(DeclarerFixedName, 5));
  EXPECT_EQ(Column("FP"), (std::vector<std::string>{"3", "4", "3", "3"}));
  EXPECT_EQ(Column("FPScore"), (std::vector<std::string>{"420", "420", "0", "420"}));
  EXPECT_EQ(Column("Bottom"), (std::vector<std::string>{"Bob", "Cy", "Ann", "Eve"}));
  EXPECT_TRUE(messages.shown.empty());
}

// One deal's row, from the seats and sides a case names.
TEST_F(PlayerTableTest, ARowFromTheFixedPlayersSide) {
  struct Row {
    std::string result, score, imps, par, vsPar, bidding, ddPlay, decAdv;
  };
  const struct {
    const char* what;
    Tags changes;
    std::string fixed;
    int bottom;
    Row row;
  } cases[] = {
      {"made to double dummy", {}, "**South**", South, {"4S S =", "420", "6.00", "420", "0", "00", "-", "0"}},
      {"from the other side", {}, "**East**", East, {"4S S =", "-420", "-6.00", "-420", "0", "00", "-", "0"}},
      {"a player sitting West", {}, "Di", 4, {"4S S =", "-420", "-6.00", "-420", "0", "00", "-", "0"}},
      {"match points", {{"Scoring", "MP"}, {"ScorePercentage", "62.5"}}, "**South**", South,
       {"4S S =", "420", "62.50%", "420", "0", "00", "-", "0"}},
      {"match points for West", {{"Scoring", "MP"}, {"ScorePercentage", "62.5"}}, "**West**", West,
       {"4S S =", "-420", "37.50%", "-420", "0", "00", "-", "0"}},
      {"a trick beyond double dummy", {{"Result", "11"}, {"Score", "NS 450"}}, "**North**", North,
       {"4S S +1", "450", "6.00", "420", "1", "00", "+1", "1"}},
      {"a trick beyond double dummy, defending", {{"Result", "11"}, {"Score", "NS 450"}}, "**East**", East,
       {"4S S +1", "-450", "-6.00", "-420", "-1", "00", "-1", "1"}},
      {"the score worked out from the contract", {{"Score", ""}}, "**South**", South,
       {"4S S =", "420", "6.00", "420", "0", "00", "-", "0"}},
      // a score not known is no score of 0
      {"no result", {{"Contract", ""}, {"Score", ""}}, "**South**", South,
       {"-", "?", "6.00", "-", "-", "-01", "-", "0"}},
      // a value the deal does not give is none of 0
      {"no IMPs", {{"ScoreIMP", ""}}, "**South**", South, {"4S S =", "420", "-", "420", "0", "00", "-", "0"}},
      {"match points without a percentage", {{"Scoring", "MP"}}, "**West**", West,
       {"4S S =", "-420", "-", "-420", "0", "00", "-", "0"}},
      {"no par score", {{"OptimumScore", ""}}, "**South**", South, {"4S S =", "420", "6.00", "-", "-", "-01", "-", "0"}},
      // par stays, with no IMPs against it
      {"passed out without a score", {{"Contract", "Pass"}, {"Declarer", ""}, {"Result", ""}, {"Score", ""}},
       "**South**", South, {"Pass Out", "0", "6.00", "420", "", "02", "-", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write({FourSpades(c.changes)});
    ASSERT_TRUE(Build(c.fixed, c.bottom));
    const Row row{Cell(1, "FPResult"), Cell(1, "FPScore"),   Cell(1, "FPIMPs"), Cell(1, "FPParScore"),
                  Cell(1, "FPVsPar"),  Cell(1, "DDBidding"), Cell(1, "DDPlay"), Cell(1, "DecAdv")};
    EXPECT_EQ(row.result, c.row.result);
    EXPECT_EQ(row.score, c.row.score);
    EXPECT_EQ(row.imps, c.row.imps);
    EXPECT_EQ(row.par, c.row.par);
    EXPECT_EQ(row.vsPar, c.row.vsPar);
    EXPECT_EQ(row.bidding, c.row.bidding);
    EXPECT_EQ(row.ddPlay, c.row.ddPlay);
    EXPECT_EQ(row.decAdv, c.row.decAdv);
    EXPECT_EQ(Cell(1, "BidSeq"), "1S-P-4S");
    EXPECT_EQ(Cell(1, "FC"), "0");
    EXPECT_EQ(Cell(1, "FilterCodes").size(), size_t(FilterCodeCount));
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The other table of a deal he played: his teammates' in a team match, seen from their side; in a
// pairs event nobody's, seen from North-South as every table without him is.
TEST_F(PlayerTableTest, TheTableHeDidNotPlayIsHisTeammatesOnlyInATeamMatch) {
  const struct {
    const char* scoring;
    std::string fixed;  // Ann sits North at his table, Cy East
    std::string score, result;  // of the other table's row
  } cases[] = {
      {"IMP", "Ann", "50", "6.00"},  {"IMP", "Cy", "-50", "-6.00"},
      {"MP", "Ann", "-50", "37.50%"}, {"MP", "Cy", "-50", "37.50%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scoring) + " " + c.fixed);
    const bool mp = c.scoring == std::string("MP");
    Write({FourSpades({{"Scoring", c.scoring}, {"ScorePercentage", mp ? "62.5" : ""}}),
           FourSpades({{"Scoring", c.scoring},
                       {"North", "Nia"},
                       {"East", "Eli"},
                       {"South", "Sol"},
                       {"West", "Wes"},
                       {"Result", "9"},
                       {"Score", "NS -50"},
                       {"ScoreIMP", "-6"},
                       {"ScorePercentage", mp ? "37.5" : ""}})});
    ASSERT_TRUE(Build(c.fixed, 4));
    EXPECT_EQ(Column("FP"), (std::vector<std::string>{c.fixed == "Ann" ? "1" : "2", "0"}));
    EXPECT_EQ(Cell(2, "FPScore"), c.score);
    EXPECT_EQ(Cell(2, "FPIMPs"), c.result);
  }
}

TEST_F(PlayerTableTest, ByesGetTheAverageOfTheOtherRows) {
  const Tags bye = {{"Score", "Bye"}, {"Contract", ""}, {"Declarer", ""}, {"Result", ""}};
  Write({FourSpades(), FourSpades({{"ScoreIMP", "-2"}}), FourSpades(bye)});
  ASSERT_TRUE(Build("**South**", South));
  EXPECT_EQ(Column("FPScore"), (std::vector<std::string>{"420", "420", "Bye"}));
  EXPECT_EQ(Column("FPIMPs"), (std::vector<std::string>{"6.00", "-2.00", "2.00%"}));
  EXPECT_EQ(file.GetGameField("3", "ScorePercentage", "?"), "2.00");
  EXPECT_EQ(file.GetGameField("1", "ScorePercentage", "?"), "?");

  // with nothing but byes there is no average: the byes keep what the build gave them
  Write({FourSpades(bye), FourSpades(bye)});
  file.Connection.Exec("DELETE FROM Game WHERE ID > 2");
  ASSERT_TRUE(Build("**South**", South));
  EXPECT_EQ(Column("FPIMPs"), (std::vector<std::string>{"6.00", "6.00"}));
  EXPECT_EQ(file.GetGameField("1", "ScorePercentage", "?"), "?");
  EXPECT_TRUE(messages.shown.empty());
}

// A complete build: the table whole, the file's version, the Scoring mended, the browsing list on
// the deals with rows, the filter cache emptied.
TEST_F(PlayerTableTest, TwoInvalidDealsAreReportedAndLeftOut) {
  Write({FourSpades(), FourSpades({{"Board", "7"}, {"Deal", "N:AKQ.AKQ.AKQ.AKQJ"}}), FourSpades({{"Scoring", ""}}),
         FourSpades({{"Board", "9"}, {"Deal", "N:AKQ.AKQ.AKQ.AKQJ - - -"}}), FourSpades()});
  file.SetDataValue("0", "Version", "1.0");
  FilterLists[tfcOpens] = {TFilterRec("1C")};
  ASSERT_TRUE(Build("**South**", South));
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Invalid game records, left out of the player table: "
                                                      "# 2 Board 7, # 4 Board 9"}));
  EXPECT_EQ(Column("IDNo"), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_EQ(Version(), ProgramVersion);
  EXPECT_EQ(file.GetGameField("3", "Scoring", "?"), "IMP");
  EXPECT_TRUE(file.DealRec.HasPlayerTable);
  EXPECT_EQ(file.DealRec.ID, "1");
  EXPECT_EQ(file.SelCount, 3);
  EXPECT_EQ(file.DealList.Count(), 3);
  EXPECT_TRUE(FilterLists[tfcOpens].empty());
  EXPECT_EQ(progress.max, 5);
  EXPECT_EQ(progress.last, 5);
  EXPECT_TRUE(progress.shown && progress.hidden);
  EXPECT_FALSE(EscPressed);
  EXPECT_FALSE(file.Connection.InTransaction());  // committed
}

// Esc at any point: no Player table, nothing else written.
TEST_F(PlayerTableTest, AStoppedBuildLeavesNoTable) {
  const struct {
    const char* what;
    std::vector<Tags> deals;
    int escAtEvent;
    size_t messages;
  } cases[] = {
      {"Esc before the first deal", {FourSpades(), FourSpades()}, 1, 0},
      {"Esc after the second deal", {FourSpades(), FourSpades(), FourSpades()}, 3, 0},
      {"Esc after the last deal", {FourSpades(), FourSpades()}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    file.Connection.Exec("DELETE FROM Game");
    Write(c.deals);
    file.Connection.Exec("UPDATE Game SET Scoring = '?'");
    file.CreatePlayerTable();  // a table to lose
    file.SetDataValue("0", "Version", "1.0");
    file.Connection.Commit();
    progress = RecordingProgress();
    progress.escAtEvent = c.escAtEvent;
    EXPECT_FALSE(Build("**South**", South));
    EXPECT_EQ(EscPressed, c.escAtEvent > 0) << "only the player's stop is an Esc";
    EXPECT_EQ(messages.shown.size(), c.messages);
    EXPECT_FALSE(file.TableExists("Player"));
    EXPECT_FALSE(file.DealRec.HasPlayerTable);
    EXPECT_EQ(Version(), "1.0");
    EXPECT_EQ(file.GetGameField("1", "Scoring", "?"), "?");
    EXPECT_TRUE(progress.hidden);
    EXPECT_FALSE(file.Connection.InTransaction());
    EscPressed = false;
  }
}

// An error inside the pass is reported, and the file is left as after a cancel.
TEST_F(PlayerTableTest, AFailureIsReportedAndLeavesNoTable) {
  Write({FourSpades(), FourSpades()});
  const std::string version = Version();
  FreeSeats();  // the record evaluates the hands on the program's seats
  EXPECT_FALSE(Build("**South**", South));
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"The player table could not be built: the seats at the table are not created"});
  EXPECT_FALSE(file.TableExists("Player"));
  EXPECT_EQ(Version(), version);
  EXPECT_FALSE(EscPressed);
}

// Contracts, declarers and results as real files spell them, read through the PBN reader to what
// the score board, the filter's counts and the bidding verdicts show of them.

// The Player row's columns of deal id, and its filter letter of the doubling.
struct TShown {
  std::string result, score;
  char doubling;
};

TShown Shown(const TBridgeINI& file, int id) {
  TRowSet row = file.Connection.Select("SELECT FPResult, FPScore, FilterCodes FROM Player WHERE IDNo = ?",
                                       {(long long)id});
  if (row.Eof()) return {"(no row)", "", ' '};
  return {row.Field("FPResult"), row.Field("FPScore"), row.Field("FilterCodes")[tfcDbl]};
}

void BuildFromSouth(TBridgeINI& file) {
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ProgressSink silent;
  ASSERT_TRUE(BuildPlayerTable(file, silent));
}

// Undoubled, doubled by the other side with the fixed player (South) declaring, and no contract.
constexpr char Undoubled = 'A', TheyDouble = 'D', NoContract = '-';

TEST(ContractSpellings, EachSpellingReadsAsTheFileMeansIt) {
  const struct {
    std::string contract, declarer, result, score;
    TShown shown;
  } cases[] = {
      {"4SX", "S", "9", "NS -100", {"4SX S -1", "-100", TheyDouble}},
      {"4Sx", "S", "9", "NS -100", {"4SX S -1", "-100", TheyDouble}},
      {"4SXX", "S", "9", "NS -200", {"4SXX S -1", "-200", TheyDouble}},
      {"4Sxx", "S", "9", "NS -200", {"4SXX S -1", "-200", TheyDouble}},
      {"3NTx", "S", "10", "", {"3NX S +1", "650", TheyDouble}},
      {"3NX", "S", "9", "", {"3NX S =", "550", TheyDouble}},
      {"3NR", "S", "7", "", {"3NXX S -2", "-600", TheyDouble}},  // redoubled, as the auction shows
      {"3N", "S", "9", "", {"3N S =", "400", Undoubled}},
      {"4S", "^S", "10", "", {"4S S =", "420", Undoubled}},  // South declared out of turn
      {"4S", "S", "^9", "", {"4S S -1", "-50", Undoubled}},  // a count the players agreed on
      {"4S", "S", "NS 9 EW 4", "", {"4S S -1", "-50", Undoubled}},
      {"4S", "S", "EW 3", "", {"4S S =", "420", Undoubled}},
      {"Pass", "", "", "", {"Pass Out", "0", NoContract}},
      // a score no deal has is unknown, not 0
      {"4S", "S", "", "NS 99999", {"-", "?", NoContract}},
  };
  TempFolder folder;
  MessageRecorder messages;
  const std::string pbn = folder.File("spellings.pbn");
  {
    std::ofstream out(pbn);
    int board = 0;
    for (const auto& c : cases) {
      out << "[Board \"" << ++board << "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Deal \"" << Cards
          << "\"]\n[North \"Ann\"]\n[East \"Cy\"]\n[South \"Bob\"]\n[West \"Di\"]\n";
      for (const auto& [key, value] :
           {std::pair{"Declarer", c.declarer}, {"Contract", c.contract}, {"Result", c.result}, {"Score", c.score}})
        if (!value.empty()) out << "[" << key << " \"" << value << "\"]\n";
      out << "\n";
    }
  }
  TBridgeINI file(pbn);
  ASSERT_TRUE(file.IsOpen());
  BuildFromSouth(file);
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contract + " by " + c.declarer + ", result " + c.result);
    const TShown shown = Shown(file, ++id);
    EXPECT_EQ(shown.result, c.shown.result);
    EXPECT_EQ(shown.score, c.shown.score);
    EXPECT_EQ(shown.doubling, c.shown.doubling);
  }
  // Said once, in the file's report.
  EXPECT_EQ(Told(file.Report), std::vector<std::string>{"Score \"NS 99999\" of deal 14 is no bridge result: it is "
                                                        "read as unknown (\"?\"), as is any other such value of this "
                                                        "file."});
  EXPECT_TRUE(messages.shown.empty());
}

// The endplay file writes its doubles as "x": each is a double on the score board, in the filter's
// counts and in the verdicts, beside the doubled score the file gives.
TEST(ContractSpellings, DoublesOfARealFileAreDoubles) {
  const std::filesystem::path source = std::filesystem::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  TempFolder folder;
  MessageRecorder messages;
  const std::string copy = folder.File("example2.pbn");
  std::filesystem::copy_file(source, copy);
  TBridgeINI file(copy);
  ASSERT_TRUE(file.IsOpen());
  BuildFromSouth(file);

  const std::string letter = "substr(FilterCodes, " + std::to_string(tfcDbl + 1) + ", 1)";
  auto count = [&](const std::string& where) {
    return file.Connection.Select("SELECT Count(*) AS N FROM Game INNER JOIN Player ON ID = IDNo WHERE " + where)
        .FieldAsInt("N");
  };
  EXPECT_EQ(count(letter + " = 'A'"), 260);
  EXPECT_EQ(count(letter + " IN ('B', 'C', 'D')"), 18);
  // stored as the standard writes a double
  EXPECT_EQ(count("Contract GLOB '*x'"), 0);
  EXPECT_EQ(count("Contract GLOB '*X'"), 18);
  // every one of them shows its double beside the file's own score, and no verdict says the double
  // was missed
  EXPECT_EQ(count("Contract GLOB '*X' AND FPResult GLOB '*X *' AND " + letter + " <> 'A' AND DDBidding NOT IN "
                  "('10', '30') AND Cast(FPScore AS Integer) = Cast(Game.Score AS Integer)"),
            18);
}


// Results of real files against the scoring rules: a small scorer of our own here, the file's
// contract, declarer and tricks read from its text, and what the score board's rows, the record's
// result text and the PBN written back say of each deal.
namespace fs = std::filesystem;

// The duplicate score of the declaring side, from the published table's rules.
int DeclarersScore(int level, char strain, int doubling, bool vulnerable, int tricks) {
  const int over = tricks - 6 - level;
  if (over < 0) {
    const int down = -over;
    if (doubling == 0) return -(vulnerable ? 100 : 50) * down;
    int penalty = 0;
    for (int k = 1; k <= down; ++k) penalty += vulnerable ? (k == 1 ? 200 : 300) : (k == 1 ? 100 : k <= 3 ? 200 : 300);
    return -penalty * doubling;
  }
  const int perTrick = strain == 'C' || strain == 'D' ? 20 : 30;
  int tricksScore = perTrick * level + (strain == 'N' ? 10 : 0);
  if (doubling > 0) tricksScore *= 2 * doubling;
  int score = tricksScore + (tricksScore >= 100 ? (vulnerable ? 500 : 300) : 50);
  if (level == 6) score += vulnerable ? 750 : 500;
  if (level == 7) score += vulnerable ? 1500 : 1000;
  if (doubling == 0)
    score += over * perTrick;
  else
    score += over * (vulnerable ? 200 : 100) * doubling + 50 * doubling;
  return score;
}

// One game of a PBN text: its tags as written.
using TGame = std::map<std::string, std::string>;

// The games in file order, each with its place as "#": games end at an empty line outside a
// commentary.
std::vector<TGame> GamesOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<TGame> games;
  TGame game;
  auto end = [&] {
    if (game.empty()) return;
    game["#"] = std::to_string(games.size() + 1);
    games.push_back(game);
    game.clear();
  };
  const std::regex tag(R"re(^\[(\w+) "([^"]*)"\])re");
  std::string line;
  std::istringstream lines(bytes.str());
  bool inComment = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inComment || line.starts_with('{')) {
      inComment = line.find('}') == std::string::npos;
      continue;
    }
    std::smatch match;
    if (line.empty())
      end();
    else if (std::regex_search(line, match, tag))
      game[match[1]] = match[2];
  }
  end();
  return games;
}

struct TExpected {
  std::string result;     // as the score board shows it: "4H W -1", "6CXX W -3"
  int scoreNS = 0;        // North-South's score
  std::optional<double> impsNS;
};

bool SeatIsNorthSouth(char seat) { return seat == 'N' || seat == 'S'; }

bool SideVulnerable(const std::string& vul, char seat) {
  if (vul == "All" || vul == "Both") return true;
  if (vul == "NS") return SeatIsNorthSouth(seat);
  if (vul == "EW") return !SeatIsNorthSouth(seat);
  return false;
}

// What the game's contract, declarer and tricks give; the tricks from its Result, or else the one
// count that scores what the file's score says.
TExpected ExpectedResult(const TGame& game) {
  const std::string contract = game.at("Contract");
  const char declarer = game.at("Declarer")[0];
  const int level = contract[0] - '0';
  const char strain = contract[1];
  const size_t doublingAt = contract.find('X');
  const int doubling = doublingAt == std::string::npos ? 0 : int(contract.size() - doublingAt);
  const bool vulnerable = SideVulnerable(game.at("Vulnerable"), declarer);
  const int sign = SeatIsNorthSouth(declarer) ? 1 : -1;
  int tricks = -1;
  if (game.contains("Result")) {
    tricks = std::atoi(game.at("Result").c_str());
  } else {
    const std::string score = game.at("Score");  // "NS +50", "NS -150"
    const int ns = std::atoi(score.substr(score.find(' ') + 1).c_str());
    for (int t = 0; t <= 13; ++t)
      if (sign * DeclarersScore(level, strain, doubling, vulnerable, t) == ns) tricks = t;
  }
  TExpected expected;
  expected.scoreNS = sign * DeclarersScore(level, strain, doubling, vulnerable, tricks);
  const int over = tricks - 6 - level;
  std::string shown = contract.substr(0, 2) + std::string(size_t(doubling), 'X');
  if (strain == 'N') shown = contract.substr(0, 1) + "N" + std::string(size_t(doubling), 'X');
  expected.result = shown + " " + declarer + (over == 0 ? " =" : over > 0 ? " +" + std::to_string(over) : " " + std::to_string(over));
  if (game.contains("ScoreIMP")) {
    const std::string imp = game.at("ScoreIMP");
    // "NS 20", or without a side the declarer's
    expected.impsNS = imp.starts_with("NS ") ? std::atof(imp.c_str() + 3) : sign * std::atof(imp.c_str());
  }
  return expected;
}

class CorpusResults : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    source = fs::path(VORTANIX_TESTDATA) / "pbn/collection" / GetParam();
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  }
  fs::path source;
  TempFolder folder;
  MessageRecorder messages;
};

// Every deal of the file, seen from the fixed seat South and from a named player who sits East or
// West at some tables: the score board's result, score and IMPs, and the Score the PBN written back
// gives, are those the scoring rules give.
TEST_P(CorpusResults, EveryScoreIsWhatTheContractScores) {
  std::vector<TGame> games;
  for (const TGame& game : GamesOfFile(source))
    if (game.contains("Contract") && game.contains("Declarer") && game.at("Contract") != "?" &&
        game.at("Declarer") != "?" && (game.contains("Result") ? game.at("Result") != "?" : game.contains("Score")))
      games.push_back(game);
  ASSERT_GE(games.size(), 2u);
  const std::string copy = folder.File(source.filename().string());
  fs::copy_file(source, copy);
  TBridgeINI file(copy);
  ASSERT_TRUE(file.IsOpen());
  // a deal's ID is its game's place in the file
  auto idOf = [&](const TGame& game) {
    const std::string id = game.at("#");
    return file.GetGameField(id, "Contract", "") == game.at("Contract") ? id : std::string();
  };
  const std::string named = games[0].at("East");
  for (const std::string& fixed : {std::string("**South**"), named}) {
    SCOPED_TRACE(fixed);
    FixedPlayerName = fixed;
    Options.BottomSeat = fixed == named ? 4 : South;
    ProgressSink silent;
    ASSERT_TRUE(BuildPlayerTable(file, silent));
    for (const TGame& game : games) {
      SCOPED_TRACE("board " + game.at("Board") + " " + game.at("Contract") + " " + game.at("Declarer"));
      const std::string id = idOf(game);
      ASSERT_FALSE(id.empty());
      const TExpected expected = ExpectedResult(game);
      TRowSet row = file.Connection.Select("SELECT FPResult, FPScore, FPIMPs, PEast, PWest FROM Player WHERE IDNo = ?",
                                           {DealId(id)});
      ASSERT_FALSE(row.Eof());
      const bool eastWest = fixed == named && (row.Field("PEast") == named || row.Field("PWest") == named);
      const int side = eastWest ? -1 : 1;
      EXPECT_EQ(row.Field("FPResult"), expected.result);
      EXPECT_EQ(row.Field("FPScore"), std::to_string(side * expected.scoreNS));
      if (expected.impsNS) {
        EXPECT_DOUBLE_EQ(std::atof(row.Field("FPIMPs").c_str()), side * *expected.impsNS);
      }
      // the deal as the main window loads it
      file.LoadDeal(id, file.DealRec, false);
      EXPECT_EQ(file.DealRec.ScoreValue, expected.scoreNS);
      EXPECT_TRUE(file.DealRec.HasTricks());
    }
  }

  // The PBN written back gives each score the file gave with its side.
  const std::string written = folder.File("written.pbn");
  file.OpenDeals(file.DealList, "*", file.Filter, file.OrderBy);
  file.WritePBNFile(written, ImportProgress(), true);
  const std::vector<TGame> back = GamesOfFile(written);
  for (const TGame& game : games) {
    const size_t at = std::stoul(game.at("#")) - 1;
    ASSERT_LT(at, back.size());
    if (!game.contains("Score")) continue;  // a score computed when shown is not stored
    const auto tag = [&](const char* name) { return back[at].contains(name) ? back[at].at(name) : "(none)"; };
    EXPECT_EQ(tag("Contract"), game.at("Contract"));
    EXPECT_EQ(tag("Score"), "NS " + std::to_string(ExpectedResult(game).scoreNS)) << "board " << game.at("Board");
  }
}

// The compact style: each board's second table gives neither board nor deal and plays the deal of
// the table before it; every table is a deal with its statistics.
TEST(CompactTables, TheNextTableOfABoardPlaysItsDeal) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example3_excerpt.pbn";
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  TempFolder folder;
  MessageRecorder messages;
  const std::string copy = folder.File("example3_excerpt.pbn");
  fs::copy_file(source, copy);
  TBridgeINI file(copy);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.CountRows("Game"), 472);
  // the reader shows nothing: its one note is in the report
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(file.Report.Notes.size(), 1u);
  EXPECT_TRUE(file.Report.Notes[0].first.starts_with("236 tables of this file give no deal of their own: each plays "
                                                     "the deal of the table before it, the same board of the same "
                                                     "event (deals 2, 4, 6,"))
      << file.Report.Notes[0].first;
  // board 1's second table: its own players and contract, the board's deal, dealer and event
  auto field = [&](int id, const char* column) { return file.GetGameField(std::to_string(id), column, "(none)"); };
  EXPECT_EQ(field(2, "Board"), "1");
  EXPECT_EQ(field(2, "Deal"), field(1, "Deal"));
  EXPECT_EQ(field(2, "Dealer"), "N");
  EXPECT_EQ(field(2, "Event"), "World Championship");
  EXPECT_EQ(field(2, "West"), "Zak");
  EXPECT_EQ(field(2, "Contract"), "4SX");
  EXPECT_EQ(field(4, "Board"), "2");
  EXPECT_EQ(field(4, "Vulnerable"), "NS");
  messages.shown.clear();
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ProgressSink silent;
  ASSERT_TRUE(BuildPlayerTable(file, silent));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(file.CountRows("Player"), 472);
}

// A table without a deal that takes none is left out of the statistics with one message naming
// it; the other deals have theirs.
TEST(CompactTables, ATableWithoutADealIsLeftOutAlone) {
  TempFolder folder;
  MessageRecorder messages;
  const std::string deal = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
  const std::string pbn = folder.File("tables.pbn");
  {
    std::ofstream out(pbn);
    for (int board = 1; board <= 6; ++board) {
      out << "[Event \"Club\"]\n[Board \"" << board << "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n";
      if (board != 3 && board != 5) out << "[Deal \"" << deal << "\"]\n";
      out << "[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n\n";
    }
  }
  TBridgeINI file(pbn);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_TRUE(messages.shown.empty());  // boards of their own take no deal
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ProgressSink silent;
  ASSERT_TRUE(BuildPlayerTable(file, silent));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid game records, left out of the player table: "
                                                     "# 3 Board 3, # 5 Board 5"});
  EXPECT_EQ(file.CountRows("Player"), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusResults,
                         ::testing::Values("Cap98bu1.pbn", "FFT_9901/FFT_9901_comment.pbn", "MI98S4.PBN"),
                         [](const auto& info) {
                           std::string name = fs::path(info.param).stem().string();
                           std::erase_if(name, [](char c) { return !std::isalnum((unsigned char)c); });
                           return name;
                         });

}  // namespace
