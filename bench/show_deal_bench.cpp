// The next deal of a collection of 100,000 deals drawn in the main window (the solve, which runs
// after the drawing, left out), against bare reads of the same deal's Game and Data rows.
#include <QApplication>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "bare_insert.h"
#include "bench_window.h"
#include "core/numbers.h"
#include "database/bridge_file.h"
#include "display/panel_card.h"
#include "generated_collection.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "ratio_reporter.h"
#include "window_bench.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 100000;

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_show_" + IntToStr(getpid()));

// The collection, converted once from a generated PBN file, every deal in the browsing list.
const std::string& Collection() {
  static const std::string file = [] {
    return ConvertGeneratedCollection(Folder.string(), DealCount, [](TBridgeINI&) {});
  }();
  return file;
}

TVortanix* Window() {
  static TVortanix* window = [] {
    TVortanix* w = ShowBenchWindow();
    OpenBenchCollection(Collection(), "South 7");
    return w;
  }();
  return window;
}

// Deals spread over the file, the same ones on both sides.
long long NextId(long long& at) {
  at = at * 7919 % DealCount + 1;
  return at;
}

// The rows of a deal read: its Game row and its Data rows, which the bare reads must match.
double RowsRead(const TFillRecord& rec) { return 1 + double(rec.DataValues.size()); }

void BM_NextDealDrawn(benchmark::State& state) {
  TVortanix* window = Window();
  long long at = 1;
  double rows = 0;
  for (auto _ : state) {
    BridgeFile->DealRec.ID = IntToStr(NextId(at));
    window->ProcessDeal(false);
    window->repaint();
    state.PauseTiming();
    rows += RowsRead(BridgeFile->DealRec);
    // the solve that follows the drawing
    while (window->CardPlay->FirstSolvePending()) QApplication::processEvents();
    state.ResumeTiming();
  }
  CountWork(state, rows / double(state.iterations()));
}

// What the window reads for the next deal, as ProcessDeal and StartNewHand read it.
void BM_NextDealRead(benchmark::State& state) {
  Window();
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  long long at = 1;
  double rows = 0;
  for (auto _ : state) {
    rec.ID = IntToStr(NextId(at));
    file.ReadDealAndTables();
    file.LoadDeal(rec.ID, rec, false);
    rows += RowsRead(rec);
    file.FindOtherTables();
    file.LoadTeamNames();
    for (const std::string& id : rec.SameDealIDs) benchmark::DoNotOptimize(file.GetPlayerNames(id));
    file.LoadPlayNotes();
    benchmark::DoNotOptimize(file.LoadOtherTableResult());
  }
  CountWork(state, rows / double(state.iterations()));
}

void BM_BareDealRowsRead(benchmark::State& state) {
  sqlite3* db = OpenBare(Collection());
  sqlite3_stmt* game = nullptr;
  sqlite3_stmt* data = nullptr;
  CheckBare(sqlite3_prepare_v2(db, "SELECT * FROM Game WHERE ID = ?", -1, &game, nullptr), db, "game");
  CheckBare(sqlite3_prepare_v2(db, "SELECT * FROM Data WHERE ID = ?", -1, &data, nullptr), db, "data");
  long long at = 1;
  double rows = 0;
  for (auto _ : state) {
    const long long id = NextId(at);
    for (sqlite3_stmt* statement : {game, data}) {
      sqlite3_bind_int64(statement, 1, id);
      for (; sqlite3_step(statement) == SQLITE_ROW; ++rows)
        for (int c = 0; c < sqlite3_column_count(statement); ++c) benchmark::DoNotOptimize(ColumnText(statement, c));
      sqlite3_reset(statement);
    }
  }
  CountWork(state, rows / double(state.iterations()));
  sqlite3_finalize(game);
  sqlite3_finalize(data);
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  Collection();
  Window();
  RegisterMedians("BM_NextDealDrawn", 5, BM_NextDealDrawn)->Iterations(20);
  RegisterMedians("BM_NextDealRead", 5, BM_NextDealRead)->Iterations(500);
  RegisterMedians("BM_BareDealRowsRead", 5, BM_BareDealRowsRead)->Iterations(500);
  int status = RunBenchmarksWithRatios(argc, argv, {{"BM_NextDealRead", "BM_BareDealRowsRead", "next deal's reads / bare reads of its rows", "2.00"},
                           {"BM_NextDealDrawn", "BM_BareDealRowsRead", "next deal drawn / bare reads of its rows", ""}},
                          {}, {{"BM_NextDealDrawn", "next deal drawn", "50"}});
  delete Window();
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  bench.End(status);
}
