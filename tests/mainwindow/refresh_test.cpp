// The whole-collection refresh of double-dummy tables and par on real collections with the real
// solver: the library's figures in every row, checked once on long lists below the window; in the
// window, nothing else changed, the deal on screen kept, and the stops and failures the pass meets.
#include <gmock/gmock.h>

#include <QKeyEvent>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/dds_testdata.h"
#include "core/pbn_keys.h"
#include "core/progress.h"
#include "database/dd_refresh/dd_tables_refresh.h"
#include "database/run_command.h"
#include "display/color_progress.h"
#include "display/dd_solve_worker.h"
#include "file_contents.h"
#include "main_window_fixture.h"
#include "unwritable.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const char* const LibVulTexts[4] = {"None", "All", "NS", "EW"};  // by the library's code

// Stands between the pass and the library's batch call: records each call's size and may refuse
// one or act before it.
struct TBatchSpy {
  static inline decltype(DDLibEntryPoints::CalcAllTablesPBN) real = nullptr;
  static inline std::vector<int> sizes;
  static inline std::function<int(int call)> before;  // a code other than 1 refuses the call
  static int Call(ddTableDealsPBN* deals, int mode, int* filter, ddTablesRes* res, allParResults* par) {
    sizes.push_back(deals->noOfTables);
    if (before)
      if (const int code = before(int(sizes.size())); code != RETURN_NO_FAULT) return code;
    return real(deals, mode, filter, res, par);
  }
};

// A PBN file of the deals, one board each.
struct TBoard {
  std::string Deal, Dealer, Vulnerable, Board;
};
std::string PbnOf(const std::vector<TBoard>& boards) {
  std::string text;
  for (size_t i = 0; i < boards.size(); ++i) {
    const TBoard& b = boards[i];
    text += "[Board \"" + (b.Board.empty() ? std::to_string(i + 1) : b.Board) + "\"]\r\n[Dealer \"" + b.Dealer +
            "\"]\r\n[Vulnerable \"" + b.Vulnerable + "\"]\r\n[Deal \"" + b.Deal + "\"]\r\n\r\n";
  }
  return text;
}

std::vector<TBoard> BoardsOf(const std::vector<ddsdata::Hand>& hands) {
  std::vector<TBoard> boards;
  for (const ddsdata::Hand& h : hands) boards.push_back({h.deal, SeatLetter(h.dealer), LibVulTexts[h.vul], ""});
  return boards;
}

// The solver list's TABLE (strain spades .. clubs, no trump, by hand) as the 20 characters stored.
std::string StoredTable(const ddsdata::Hand& h) {
  std::array<std::array<int, 5>, 4> table{};
  for (int hand = 0; hand < 4; ++hand)
    for (int strain = 0; strain < 5; ++strain) table[hand][strain] = h.table[strain == 4 ? 4 : 3 - strain][hand];
  return DDTableToText(table);
}

class Refresh : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!fs::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    WriteSettings();
    StartWindow();
    WatchBatches();
  }
  void WatchBatches() {
    TBatchSpy::real = DDLib.CalcAllTablesPBN;
    TBatchSpy::sizes.clear();
    TBatchSpy::before = nullptr;
    DDLib.CalcAllTablesPBN = &TBatchSpy::Call;
  }
  void TearDown() override {
    if (TBatchSpy::real) DDLib.CalcAllTablesPBN = TBatchSpy::real;
    TBatchSpy::before = nullptr;
  }

  // Opens the PBN text (or file) as the collection and shows deal "showID" in the window, if any.
  void Open(const std::string& pbnText, const std::string& showId = "2") {
    const std::string path = home.Write("deals/refresh.pbn", pbnText);
    BridgeFile = std::make_unique<TBridgeINI>(path);
    ASSERT_TRUE(BridgeFile->IsOpen());
    AddPlayerRows(*BridgeFile, 1);
    ListEveryDeal(*BridgeFile);
    ASSERT_TRUE(BridgeFile->DealList.Locate("ID", showId));
    BridgeFile->DealRec.ID = showId;
    if (!window) return;
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  }
  void OpenFile(const fs::path& file, const std::string& showId = "2") { Open(FileContents(file.string()), showId); }

  bool Run() {
    if (window) return window->RefreshOptimumResults(window->findChild<TColorProgress*>("PBar"), 0xFF00);
    ProgressSink silent;
    return TOptimumRefresh(*BridgeFile, silent).RefreshOptimumResults();
  }

  std::string Field(int id, const std::string& column) const {
    TRowSet row = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
    return row.Eof() ? "(none)" : row.Field(0);
  }
  int Rows() const { return BridgeFile->CountRows("Game"); }
  void SetAll(const std::string& column, const std::string& value) {
    BridgeFile->Connection.Exec("UPDATE Game SET " + column + " = ?", {value});
    BridgeFile->Connection.Commit();
  }
  // Every column of every row but the three the refresh writes, as text.
  std::vector<std::string> OtherColumns() const {
    std::vector<std::string> lines;
    TRowSet rows = BridgeFile->Connection.Select("SELECT * FROM Game ORDER BY ID");
    for (; !rows.Eof(); rows.Next())
      for (int c = 0; c < rows.ColumnCount(); ++c) {
        const std::string& name = rows.ColumnName(c);
        if (name.rfind("Optimum", 0) != 0 || name == "OptimumPlayTable") lines.push_back(rows.Field(0) + " " + name + "=" + rows.Field(c));
      }
    return lines;
  }
  // What the window shows and browses.
  std::vector<std::string> Screen() const {
    return {BridgeFile->DealRec.ID, BridgeFile->DealRec.Deal, BridgeFile->DealList.Field("ID"),
            std::to_string(BridgeFile->DealList.Count()), std::to_string(BridgeFile->SelCount),
            window->windowTitle().toStdString()};
  }
  // The messages other than those the opening showed.
  std::vector<std::string> Shown() const { return messages.shown; }
};

// The pass itself with no window: the long lists, whose solving takes the time.
class RefreshPass : public Refresh {
 protected:
  void SetUp() override {
    if (!fs::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
    WatchBatches();
  }
};

TEST(LowestParContract, TheLowestBidOfTheLibrarysContracts) {
  struct Case {
    std::vector<const char*> contracts;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {{"4S-NS"}, "4S-NS"},
      {{"5C*-EW-2", "4H-NS", "4S-N"}, "4H-NS"},   // 4H is below 4S and 5C
      {{"3N-S", "3N-N"}, "3N-S"},                 // the first of equal bids
      {{"4S*-EW-3", "5D*-EW-3"}, "4SX-EW-3"},     // doubled: "*" written "X"
      {{"2H\\-NS"}, "2H-NS"},                     // "\\" left out
      {{"pass"}, "pass"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    parResultsDealer par{};
    par.number = int(c.contracts.size());
    for (size_t i = 0; i < c.contracts.size(); ++i) std::strcpy(par.contracts[i], c.contracts[i]);
    EXPECT_EQ(LowestParContract(par), c.expected) << (c.contracts.empty() ? "none" : c.contracts[0]);
  }
}

TEST_F(RefreshPass, TheSolversOwnTablesAndParsInBatchesOfThirtyTwo) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list100.txt");
  ASSERT_EQ(hands.size(), 100u);
  Open(PbnOf(BoardsOf(hands)));
  SetAll("OptimumResultTable", "old");  // solved again, whatever a row held
  const std::vector<std::string> others = OtherColumns();
  messages.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(32, 32, 32, 4));
  EXPECT_THAT(Shown(), ElementsAre());
  for (int id = 1; id <= 100; ++id) {
    const ddsdata::Hand& h = hands[id - 1];
    ASSERT_TRUE(h.hasTable);
    EXPECT_EQ(Field(id, "OptimumResultTable"), StoredTable(h)) << id;
    EXPECT_EQ(Field(id, "OptimumScore"), "NS " + std::to_string(h.par2Score)) << id;
    // one par contract: its text with a blank before the declaring side ("2S-EW" is stored "2S EW")
    if (h.par2Contracts.size() == 1 && h.par2Contracts[0] != "pass") {
      std::string par = h.par2Contracts[0];
      for (char& c : par) if (c == '*') c = 'X';
      par[par.find('-')] = ' ';
      EXPECT_EQ(Field(id, "OptimumResult"), par) << id;
    }
  }
  EXPECT_EQ(OtherColumns(), others);
  EXPECT_FALSE(BridgeFile->Connection.InTransaction());
}

// The first 40 of the other project's 500 deals hold every dealer with every vulnerability, and
// take two calls; bench/refresh_bench.cpp checks all 500.
TEST_F(RefreshPass, ParScoresOfAnotherProjectForDealerAndVulnerability) {
  constexpr size_t Deals = 40;
  std::ifstream in(ddsdata::Folder() / "expected/redeal_par_scores.tsv");
  std::vector<TBoard> boards;
  std::vector<std::string> expected;
  std::set<std::string> dealerAndVulnerability;
  for (std::string line; boards.size() < Deals && std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("case\t", 0) == 0) continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string item; std::getline(fields, item, '\t');) f.push_back(item);
    ASSERT_EQ(f.size(), 7u) << line;
    boards.push_back({f[1], f[2], LibVulTexts[std::stoi(f[5])], ""});
    expected.push_back("NS " + f[6]);
    dealerAndVulnerability.insert(f[2] + " " + f[5]);
  }
  ASSERT_EQ(boards.size(), Deals);
  ASSERT_EQ(dealerAndVulnerability.size(), 16u);
  Open(PbnOf(boards));
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(32, 8));
  for (int id = 1; id <= int(Deals); ++id) EXPECT_EQ(Field(id, "OptimumScore"), expected[id - 1]) << id << " " << boards[id - 1].Deal;
}

TEST_F(RefreshPass, EachDealSolvedOnceForAllItsTables) {
  // example2: 299 games of 10 deals, each with its own table and par score; multi_board: 25 boards
  // three times each
  struct Case {
    fs::path file;
    int rows, deals;
    bool ownParScores;
  };
  for (const Case& c : {Case{fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn", 299, 10, true},
                        Case{ddsdata::Folder() / "dds-hands/pbn/multi_board.pbn", 75, 25, false}}) {
    SCOPED_TRACE(c.file.filename().string());
    TBatchSpy::sizes.clear();
    OpenFile(c.file);
    ASSERT_EQ(Rows(), c.rows);
    std::map<int, std::string> imported, importedScores;  // scores "90", "-400" ...
    for (int id = 1; id <= c.rows; ++id) {
      imported[id] = Field(id, "OptimumResultTable");
      importedScores[id] = Field(id, "OptimumScore");
    }
    const std::vector<std::string> others = OtherColumns();
    SetAll("OptimumResultTable", "stale");
    EXPECT_TRUE(Run());
    EXPECT_THAT(TBatchSpy::sizes, ElementsAre(c.deals));
    std::map<std::string, std::vector<std::string>> byDeal;  // each deal's stored values
    for (int id = 1; id <= c.rows; ++id) {
      const std::string table = Field(id, "OptimumResultTable");
      ASSERT_EQ(table.size(), 20u) << id;
      if (imported[id].size() == 20) {
        EXPECT_EQ(table, imported[id]) << id;
      }
      const std::vector<std::string> values = {table, Field(id, "OptimumResult"), Field(id, "OptimumScore")};
      auto [at, added] = byDeal.emplace(Field(id, "Deal"), values);
      EXPECT_EQ(at->second, values) << id;  // every table of a deal alike
      EXPECT_THAT(values[2], ::testing::StartsWith("NS "));
      if (c.ownParScores) {
        EXPECT_EQ(values[2], "NS " + importedScores[id]) << id;
      }
    }
    EXPECT_EQ(int(byDeal.size()), c.deals);
    EXPECT_EQ(OtherColumns(), others);
  }
}

// The window's checks need only a batch and a little more.
std::vector<ddsdata::Hand> FirstHands(size_t count) {
  std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list100.txt");
  hands.resize(count);
  return hands;
}

TEST_F(Refresh, ThirtyThreeDealsInTwoCallsWithTheDealOnScreenKept) {
  const std::vector<ddsdata::Hand> hands = FirstHands(33);
  Open(PbnOf(BoardsOf(hands)));
  // a filtered list: the refresh solves every row, the window browses its own
  BridgeFile->Filter = "ID <= 20";
  ListEveryDeal(*BridgeFile);
  ASSERT_TRUE(BridgeFile->DealList.Locate("ID", "2"));
  SetAll("OptimumResultTable", "old");
  const std::vector<std::string> screen = Screen(), others = OtherColumns();
  messages.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(32, 1));
  EXPECT_THAT(Shown(), ElementsAre());
  for (int id = 1; id <= 33; ++id) EXPECT_EQ(Field(id, "OptimumResultTable"), StoredTable(hands[id - 1])) << id;
  EXPECT_EQ(OtherColumns(), others);
  EXPECT_EQ(Screen(), screen);
  EXPECT_FALSE(BridgeFile->Connection.InTransaction());
}

// In a folder that takes no writes the pass stops at its first write with the command's one
// message; the file keeps every byte, and the window and the collection go on.
TEST_F(Refresh, AFolderThatTakesNoWritesStopsThePassWithOneMessage) {
  Open(PbnOf(BoardsOf(FirstHands(3))));
  SetAll("OptimumResultTable", "old");
  const std::string sql = BridgeFile->FileName;
  const std::string before = FileContents(sql);
  messages.shown.clear();
  {
    TUnwritable locked(home.Path(), {fs::path(sql).parent_path()});
    EXPECT_FALSE(RunCommand([this] { Run(); }));
  }
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_THAT(Shown()[0], ::testing::StartsWith("The command stopped, working on this file:\n" + sql +
                                                "\n\nThe file cannot be written here: its folder is read-only"));
  EXPECT_EQ(FileContents(sql), before);
  ASSERT_NE(BridgeFile, nullptr);
  EXPECT_TRUE(BridgeFile->IsOpen());
  EXPECT_FALSE(BridgeFile->Connection.InTransaction());
  EXPECT_EQ(Field(1, "OptimumResultTable"), "old");
  EXPECT_TRUE(window->isVisible());
}

// A collection solved before: only the rows that lack their table or par are solved again, a bare
// score alone asks for the par pass alone.
TEST_F(Refresh, OnlyTheRowsThatLackTheirTableOrParAreSolved) {
  std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  Open(PbnOf(BoardsOf(hands)));
  ASSERT_TRUE(Run());
  std::vector<std::vector<std::string>> solved;
  for (int id = 1; id <= 10; ++id)
    solved.push_back({Field(id, "OptimumResultTable"), Field(id, "OptimumResult"), Field(id, "OptimumScore")});
  TBatchSpy::sizes.clear();
  BridgeFile->Connection.Exec("UPDATE Game SET OptimumScore = '0' WHERE ID = 3");
  ASSERT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre());
  EXPECT_EQ(Field(3, "OptimumScore"), solved[2][2]);
  EXPECT_EQ(Field(3, "OptimumResult"), solved[2][1]);

  // a row without its par, a row without its table, one with neither, and one whose deal cannot be
  // solved, which gets no par, not another row's
  BridgeFile->Connection.Exec("UPDATE Game SET OptimumResult = '' WHERE ID = 5");
  BridgeFile->Connection.Exec("UPDATE Game SET OptimumResultTable = 'old' WHERE ID = 6");
  BridgeFile->Connection.Exec("UPDATE Game SET OptimumResult = NULL, OptimumResultTable = NULL WHERE ID = 7");
  BridgeFile->Connection.Exec("UPDATE Game SET Deal = '', OptimumScore = '7', OptimumResultTable = '?' WHERE ID = 4");
  BridgeFile->Connection.Commit();
  messages.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(3));
  EXPECT_THAT(Shown(), ElementsAre("These boards have no valid deal; they are left out of the double-dummy tables and "
                                   "the statistics of this file:\r\n4\r\n\r\n" + BridgeFile->FileName));
  EXPECT_EQ(Field(4, "OptimumScore"), "7");
  for (int id : {1, 2, 3, 5, 6, 7, 8, 9, 10})
    EXPECT_EQ((std::vector<std::string>{Field(id, "OptimumResultTable"), Field(id, "OptimumResult"),
                                        Field(id, "OptimumScore")}),
              solved[id - 1]) << id;
}

TEST_F(Refresh, EscStopsBetweenRowsAndKeepsWhatWasStored) {
  // the 33rd deal starts the first batch, the 34th meets the Esc
  const std::vector<ddsdata::Hand> hands = FirstHands(34);
  Open(PbnOf(BoardsOf(hands)));
  SetAll("OptimumResultTable", "old");
  SetAll("OptimumScore", "old");
  const std::vector<std::string> screen = Screen();
  // Esc arrives while the first batch is solved
  TBatchSpy::before = [this](int call) {
    if (call == 1) QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    return RETURN_NO_FAULT;
  };
  messages.shown.clear();
  EXPECT_FALSE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(32));
  EXPECT_THAT(Shown(), ElementsAre("Calculation terminated"));
  EXPECT_FALSE(BridgeFile->Connection.InTransaction());  // the batch stored is committed
  // the first 32 deals by deal text are solved, every other row keeps its old values
  TRowSet order = BridgeFile->Connection.Select("SELECT ID FROM Game ORDER BY Deal ASC, ID ASC");
  for (int n = 0; !order.Eof(); order.Next(), ++n) {
    const int id = std::stoi(order.Field(0));
    if (n < 32) {
      EXPECT_EQ(Field(id, "OptimumResultTable"), StoredTable(hands[id - 1])) << id;
      EXPECT_EQ(Field(id, "OptimumScore"), std::to_string(hands[id - 1].par2Score)) << id;  // the par pass did not run
    } else {
      EXPECT_EQ(Field(id, "OptimumResultTable"), "old") << id;
      EXPECT_EQ(Field(id, "OptimumScore"), "old") << id;
    }
  }
  EXPECT_EQ(Screen(), screen);
  // a second refresh completes, solving the two deals the first left
  TBatchSpy::before = nullptr;
  TBatchSpy::sizes.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(2));
  for (int id = 1; id <= 34; ++id) {
    EXPECT_EQ(Field(id, "OptimumResultTable"), StoredTable(hands[id - 1])) << id;
    EXPECT_EQ(Field(id, "OptimumScore"), "NS " + std::to_string(hands[id - 1].par2Score)) << id;
  }
}

TEST_F(Refresh, InvalidDealsAreLeftOutNamedOnceAndTheRestSolved) {
  std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  std::vector<TBoard> boards = BoardsOf(hands);
  const std::string twelve = FileContents((ddsdata::Folder() / "dds-hands/pbn/12_cards.pbn").string());
  const size_t at = twelve.find("[Deal \"") + 7;
  const std::string twelveCards = twelve.substr(at, twelve.find('"', at) - at);
  std::string twice = hands[0].deal;  // North's first spade dealt to East as well
  const size_t east = twice.find(' ') + 1;
  twice[east] = twice[2];
  // imported whole, then spoilt as a file from elsewhere may hold them
  for (const char* board : {"11", "12", "13", "Recap"}) boards.push_back({hands[1].deal, "N", "None", board});
  Open(PbnOf(boards));
  for (auto [id, deal] : {std::pair{11, std::string()}, std::pair{12, twelveCards}, std::pair{13, twice}, std::pair{14, twice}})
    BridgeFile->Connection.Exec("UPDATE Game SET Deal = ? WHERE ID = ?", {deal, (long long)id});
  BridgeFile->Connection.Commit();
  messages.shown.clear();
  EXPECT_TRUE(Run());
  // the recap's row is no board of the file's own
  EXPECT_THAT(Shown(), ElementsAre("These boards have no valid deal; they are left out of the double-dummy tables and "
                                   "the statistics of this file:\r\n11, 12, 13\r\n\r\n" + BridgeFile->FileName));
  for (int id : {11, 12, 13, 14}) EXPECT_EQ(Field(id, "OptimumResultTable"), "?") << id;
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(Field(id, "OptimumResultTable"), StoredTable(hands[id - 1])) << id;
}

// However many, they stop nothing: the deals of the file that have cards are solved.
TEST_F(Refresh, ManyInvalidDealsStopNothing) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  Open(PbnOf(BoardsOf(hands)));
  BridgeFile->Connection.Exec("UPDATE Game SET Deal = '' WHERE ID <= 6");  // sorted first
  SetAll("OptimumResultTable", "old");
  messages.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(Shown(), ElementsAre("These boards have no valid deal; they are left out of the double-dummy tables and "
                                   "the statistics of this file:\r\n1, 2, 3, 4, 5, 6\r\n\r\n" + BridgeFile->FileName));
  for (int id = 1; id <= 10; ++id)
    EXPECT_EQ(Field(id, "OptimumResultTable"), id <= 6 ? "?" : StoredTable(hands[id - 1])) << id;
}

TEST_F(Refresh, ABatchTheLibraryRefusesLeavesItsRowsAndThePassGoesOn) {
  const std::vector<ddsdata::Hand> hands = FirstHands(33);
  Open(PbnOf(BoardsOf(hands)));
  SetAll("OptimumResultTable", "old");
  TBatchSpy::before = [](int call) { return call == 1 ? RETURN_TOO_MANY_TABLES : RETURN_NO_FAULT; };
  messages.shown.clear();
  EXPECT_TRUE(Run());
  EXPECT_THAT(TBatchSpy::sizes, ElementsAre(32, 1));
  EXPECT_THAT(Shown(), ElementsAre(HasSubstr(DDLibErrorText(RETURN_TOO_MANY_TABLES))));
  TRowSet order = BridgeFile->Connection.Select("SELECT ID FROM Game ORDER BY Deal ASC, ID ASC");
  for (int n = 0; !order.Eof(); order.Next(), ++n) {
    const int id = std::stoi(order.Field(0));
    EXPECT_EQ(Field(id, "OptimumResultTable"), n < 32 ? "old" : StoredTable(hands[id - 1])) << id;
  }
}

TEST_F(Refresh, TheLibraryIsCalledOnlyWhenTheSolveWorkerIsIdle) {
  const std::vector<ddsdata::Hand> hands = FirstHands(33);
  std::vector<deal> positions;  // made before the window's own play state is set up
  for (int i = 0; i < 5; ++i) positions.push_back(ddsdata::OpeningLeadPosition(hands[i]));
  Open(PbnOf(BoardsOf(hands)));
  std::vector<bool> idle;
  TBatchSpy::before = [this, &idle, &positions](int call) {
    idle.push_back(window->SolveWorker->Idle());
    // the card play asks for a solve between the rows that follow
    QMetaObject::invokeMethod(
        window.get(), [this, &positions, call] { window->SolveWorker->Request(positions[call], 3); }, Qt::QueuedConnection);
    return RETURN_NO_FAULT;
  };
  window->SolveWorker->Request(positions[0], 3);
  EXPECT_TRUE(Run());
  EXPECT_THAT(idle, ElementsAre(true, true));
  EXPECT_GE(window->SolveWorker->RequestCount(), 2u);
}

}  // namespace
