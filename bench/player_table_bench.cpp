// The statistics pass over 10,000 and 100,000 generated deals that hold their double-dummy tables, par and
// judged leads (so no solver runs): the lead check, the team boards and the Player table (at 100,000
// deals after the fixed-player dialog has listed 100, 20,000 or 100,000 names), against a
// bare run of its SQL on a copy of the same file in the same run: prepared reads of each deal's Game
// and Data rows, one INSERT of fixed texts per deal, one VACUUM. And the same pass of 100,000 deals
// as the player runs it, in its window over the main window (the fixed player stored, the refresh
// that finds every par, the gauge and the pump), against the pass alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bare_insert.h"
#include "bench_window.h"
#include "core/calls.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/scoring.h"
#include "database/bridge_file.h"
#include "database/statistics/dd_leads.h"
#include "database/statistics/player_table.h"
#include "database/statistics/team_boards.h"
#include "generated_collection.h"
#include "mainwindow/window/program_start.h"
#include "ratio_reporter.h"
#include "reports/player_table_form.h"
#include "window_bench.h"

namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_player_table_" + IntToStr(getpid()));

// A double-dummy table as the refresh stores it, with the par it gives: North and South take the
// same tricks in each strain, East and West the rest; par is the higher side's best contract.
struct TTableAndPar {
  std::string table, result, score;
};
TTableAndPar RandomTableAndPar(std::mt19937& random) {
  const char* const strains = "CDHSN";
  std::array<int, 5> ns{};
  for (int& tricks : ns) tricks = int(random() % 11) + 2;
  std::string table;
  for (int seat = 0; seat < 4; ++seat)
    for (int strain = 0; strain < 5; ++strain) {
      const int tricks = seat % 2 == 0 ? ns[strain] : 13 - ns[strain];
      table += char(tricks < 10 ? '0' + tricks : 'A' + tricks - 10);
    }
  int best = 0, bestTricks = -1;
  THand declarer = North;
  for (int strain = 0; strain < 5; ++strain)
    for (THand seat : {North, East}) {
      const int tricks = seat == North ? ns[strain] : 13 - ns[strain];
      if (tricks > bestTricks) bestTricks = tricks, best = strain, declarer = seat;
    }
  const int level = bestTricks - 6;
  const int score = ContractScore(MakeContract(level, best, 0), declarer, bestTricks, false);
  return {table, IntToStr(level) + strains[best] + (declarer == North ? "-NS" : "-EW"), "NS " + IntToStr(score)};
}

// The generated collection of so many deals with what the refresh and the lead check leave in every row.
std::string Collection(int deals) {
  const std::string folder = (Folder / IntToStr(deals)).string();
  return ConvertGeneratedCollection(folder, deals, [deals](TBridgeINI& made) {
    std::mt19937 random(20240402);
    for (int id = 1; id <= deals; ++id) {
      const TTableAndPar par = RandomTableAndPar(random);
      made.Connection.Exec(
          "UPDATE Game SET OptimumResultTable = ?, OptimumResult = ?, OptimumScore = ?, Lead = '1' WHERE ID = ?",
          {par.table, par.result, par.score, (long long)id});
    }
    made.Connection.Commit();
  });
}

// The collection of so many deals, open, and a copy of it for the bare side.
struct TCollection {
  std::unique_ptr<TBridgeINI> file;
  std::string bareCopy;
};

TCollection& Made(int deals) {
  static std::map<int, TCollection> made;
  TCollection& collection = made[deals];
  if (!collection.file) {
    const std::string name = Collection(deals);
    collection.bareCopy = (Folder / IntToStr(deals) / "bare.sql").string();
    fs::copy_file(name, collection.bareCopy, fs::copy_options::overwrite_existing);
    collection.file = std::make_unique<TBridgeINI>(name);
  }
  return collection;
}

// The fixed-player dialog's list of every name of the collection, as the window fills it before the
// pass: the opponents on West are so many names, the other seats one each.
void FillNameList(TBridgeINI& file, int names) {
  file.Connection.Exec("UPDATE Game SET North = 'Ann', East = 'Ben', South = 'Cy', West = 'West ' || (ID % ?)",
                       {(long long)names});
  file.Connection.Commit();
  file.LoadScoreTables(file.DealRec);
}

void BM_PlayerTablePass(benchmark::State& state, int deals, int names) {
  TBridgeINI& file = *Made(deals).file;
  if (names > 0) {
    FillNameList(file, names);
    if (file.DealRec.NameIds.size() != size_t(names) + 3) state.SkipWithError("the name list is not filled");
  }
  ProgressSink silent;
  for (auto _ : state) {
    CalcDDLeads(file, silent);
    ScoreTeamBoards(file);
    if (!BuildPlayerTable(file, silent)) state.SkipWithError("the build stopped");
  }
  CountWork(state, file.CountRows("Player"));
}

// The pass with a player named as the bottom one, as a player takes his own name in a file of many
// players: the pass looks for him at the twin of every table he did not sit at.
void BM_PlayerTablePassNamed(benchmark::State& state, int deals) {
  FixedPlayerName = "West 7";
  Options.BottomSeat = 4;  // the named player's seat
  BM_PlayerTablePass(state, deals, 100);
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
}

void BM_BarePlayerTableSql(benchmark::State& state, int deals) {
  sqlite3* db = OpenBare(Made(deals).bareCopy);
  auto prepare = [db](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    CheckBare(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, sql);
    return statement;
  };
  std::string insertSql = "INSERT OR REPLACE INTO Player VALUES(?";
  for (int c = 1; c < 21; ++c) insertSql += ",?";
  insertSql += ")";
  const std::string text = "South 1";
  for (auto _ : state) {
    CheckBare(sqlite3_exec(db, "BEGIN; DROP TABLE IF EXISTS Player; CREATE TABLE Player (IDNo int, Bottom, Partner, "
                               "Opp1, Opp2, PNorth, PSouth, PEast, PWest, FPResult, FPScore, FPIMPs, FPParScore, "
                               "FPVsPar, DDBidding, DDPlay, FP, FC, BidSeq, FilterCodes, DecAdv, PRIMARY KEY (IDNo))",
                           nullptr, nullptr, nullptr),
              db, "create");
    sqlite3_stmt* ids = prepare("SELECT ID FROM Game WHERE ID > 0 ORDER BY ID ASC");
    sqlite3_stmt* game = prepare("SELECT * FROM Game WHERE ID = ?");
    sqlite3_stmt* data = prepare("SELECT Key, Value FROM Data WHERE ID = ?");
    sqlite3_stmt* insert = prepare(insertSql.c_str());
    size_t bytes = 0;
    while (sqlite3_step(ids) == SQLITE_ROW) {
      const long long id = sqlite3_column_int64(ids, 0);
      for (sqlite3_stmt* read : {game, data}) {
        sqlite3_bind_int64(read, 1, id);
        while (sqlite3_step(read) == SQLITE_ROW)
          for (int c = 0; c < sqlite3_column_count(read); ++c) bytes += ColumnText(read, c).size();
        sqlite3_reset(read);
      }
      sqlite3_bind_int64(insert, 1, id);
      for (int c = 2; c <= 21; ++c) sqlite3_bind_text(insert, c, text.data(), int(text.size()), SQLITE_STATIC);
      CheckBare(sqlite3_step(insert), db, "insert");
      sqlite3_reset(insert);
    }
    benchmark::DoNotOptimize(bytes);
    for (sqlite3_stmt* statement : {ids, game, data, insert}) sqlite3_finalize(statement);
    CheckBare(sqlite3_exec(db, "COMMIT; VACUUM", nullptr, nullptr, nullptr), db, "commit");
  }
  sqlite3_stmt* rows = nullptr;
  CheckBare(sqlite3_prepare_v2(db, "SELECT count(*) FROM Player", -1, &rows, nullptr), db, "count");
  CheckBare(sqlite3_step(rows), db, "count");
  CountWork(state, double(sqlite3_column_int64(rows, 0)));
  sqlite3_finalize(rows);
  sqlite3_close(db);
}

// The main window with the 100,000 deals open in a copy of their collection, and its Player table
// window.
const fs::path WindowCopy = Folder / "window.sql";
TVortanix* MainWindow = nullptr;
void ShowWindow() {
  if (MainWindow) return;
  MainWindow = ShowBenchWindow();
  delete PlayerTableForm;
  PlayerTableForm = NewPlayerTableForm(*MainWindow);
  BridgeFile = std::make_unique<TBridgeINI>(WindowCopy.string());
}

void BM_PlayerTableWindow(benchmark::State& state) {
  ShowWindow();
  for (auto _ : state) {
    // as the fixed-player dialog leaves them when South is taken
    FixedPlayerName = "**South**";
    Options.BottomSeat = South;
    if (PlayerTableForm->exec() != TDialogFrame::mrOK) state.SkipWithError("the window's pass stopped");
  }
  CountWork(state, BridgeFile->CountRows("Player"));
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  CreateSeats();  // as the main window makes them
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  for (int deals : {10000, 100000}) Made(deals);
  {
    // The seats' names and the file's pages as every arm of the name lists finds them: a first pass
    // after the names change rewrites more than the ones after it.
    TBridgeINI& file = *Made(100000).file;
    FillNameList(file, 100);
    ProgressSink silent;
    CalcDDLeads(file, silent);
    ScoreTeamBoards(file);
    BuildPlayerTable(file, silent);
    fs::copy_file(file.FileName, WindowCopy, fs::copy_options::overwrite_existing);
  }
  RegisterMedians("BM_PlayerTablePass", 9, BM_PlayerTablePass, 10000, 0);
  RegisterMedians("BM_BarePlayerTableSql", 9, BM_BarePlayerTableSql, 10000);
  std::vector<RatioLine> ratios = {{"BM_PlayerTablePass", "BM_BarePlayerTableSql", "player table pass / bare SQL", "1.50"}};
  RegisterMedians("BM_BarePlayerTableSql100k", 5, BM_BarePlayerTableSql, 100000);
  // the pass as the window runs it, after the fixed-player dialog has listed every name
  for (int names : {100, 20000, 100000}) {
    const std::string name = "BM_PlayerTablePass100k_" + IntToStr(names) + "Names";
    RegisterMedians(name, 5, BM_PlayerTablePass, 100000, names);
    ratios.push_back({name, "BM_BarePlayerTableSql100k",
                      "player table pass / bare SQL at 100,000 deals and " + IntToStr(names) + " names", "1.50"});
  }
  RegisterMedians("BM_PlayerTablePass100k_NamedPlayer", 5, BM_PlayerTablePassNamed, 100000);
  ratios.push_back({"BM_PlayerTablePass100k_NamedPlayer", "BM_BarePlayerTableSql100k",
                    "player table pass / bare SQL at 100,000 deals, a named bottom player", "1.50"});
  for (const char* names : {"20000", "100000"})
    ratios.push_back({std::string("BM_PlayerTablePass100k_") + names + "Names", "BM_PlayerTablePass100k_100Names",
                      std::string("player table pass with ") + names + " names / with 100", "1.10"});
  RegisterMedians("BM_PlayerTableWindow100k", 5, BM_PlayerTableWindow);
  ratios.push_back({"BM_PlayerTableWindow100k", "BM_PlayerTablePass100k_100Names",
                    "the pass of 100,000 deals in its window / the pass alone", "1.20"});
  int status = RunBenchmarksWithRatios(argc, argv, ratios, {},
                                       {{"BM_PlayerTablePass", "player table pass of 10,000 deals", "1000"}});
  delete PlayerTableForm;
  PlayerTableForm = nullptr;
  delete MainWindow;
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  bench.End(status);
}
