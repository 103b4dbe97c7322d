// The main window's opening of a collection of 100,000 deals up to its first deal (the solver left
// out), against a bare read of the browsing list's ID and Deal from the same file in the same run.
#include <unistd.h>

#include <iostream>

#include "bare_insert.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "database/statistics/player_table.h"
#include "generated_collection.h"
#include "mainwindow/window/vortanix_window.h"
#include "ratio_reporter.h"
#include "window_bench.h"

namespace {

constexpr int DealCount = 100000;
TVortanix* Window = nullptr;

// The collection with its Player table, so opening asks for no fixed player.
const std::string& Collection(const std::string& home) {
  static const std::string file = [&] {
    return ConvertGeneratedCollection(home, DealCount, [](TBridgeINI& made) {
      FixedPlayerName = "**South**";
      Options.BottomSeat = 2;
      ProgressSink silent;
      BuildPlayerTable(made, silent);
    });
  }();
  return file;
}
std::string Home;

void BM_OpenToFirstDeal(benchmark::State& state) {
  const std::string& file = Collection(Home);
  for (auto _ : state) {
    Window->OpenDialogFiles = {file};
    Window->OpenFiles();
    if (!BridgeFile || BridgeFile->DealRec.ID != "1") state.SkipWithError("the first deal was not reached");
    else CountWork(state, BridgeFile->DealList.Count());
  }
}

void BM_BareListRead(benchmark::State& state) {
  const std::string& file = Collection(Home);
  for (auto _ : state) {
    sqlite3* db = OpenBare(file);
    sqlite3_stmt* statement = nullptr;
    CheckBare(sqlite3_prepare_v2(db,
                                 "SELECT ID, Deal From Game INNER JOIN Player ON ID = IDNo WHERE FP>=0 ORDER BY ID ASC",
                                 -1, &statement, nullptr),
              db, "query");
    std::vector<std::pair<std::string, std::string>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) rows.emplace_back(ColumnText(statement, 0), ColumnText(statement, 1));
    CountWork(state, double(rows.size()));
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  Home = bench.Home;
  Window = new TVortanix();
  if (Window->StartFailed) return 2;
  RegisterMedians("BM_OpenToFirstDeal", 7, BM_OpenToFirstDeal);
  RegisterMedians("BM_BareListRead", 7, BM_BareListRead);
  int status = RunBenchmarksWithRatios(argc, argv, {{"BM_OpenToFirstDeal", "BM_BareListRead", "open to first deal / bare list read", "5.00"}},
                          {}, {{"BM_OpenToFirstDeal", "open to first deal", "1000"}});
  BridgeFile.reset();
  delete Window;
  bench.End(status);
}
