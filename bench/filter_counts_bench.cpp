// The filter window's counts of all sixteen pages, Partners and Opponents included, over 10,000
// generated deals with flags on several pages, against a bare scan in the same run: one prepared
// SELECT of the selection's FilterCodes, names and measure, counted by a plain loop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bare_insert.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_selection.h"
#include "database/statistics/player_table.h"
#include "filter_option_lists.h"
#include "generated_collection.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 10000;
const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_filter_counts_" + IntToStr(getpid()));
const std::string Filter = "(FP>=1) ";

// The generated collection with its Player table; a dozen partners and forty opponents, as a
// player's own file has them, and IMPs that vary.
const std::string& Collection() {
  static const std::string file = ConvertGeneratedCollection(Folder.string(), DealCount, [](TBridgeINI& made) {
    ProgressSink silent;
    if (!BuildPlayerTable(made, silent)) throw std::runtime_error("the Player table was not built");
    made.Connection.Exec(
        "UPDATE Player SET Partner = 'Partner ' || (IDNo % 12), Opp1 = 'Opp ' || (IDNo % 40), "
        "Opp2 = 'Opp ' || (IDNo * 7 % 40), FPIMPs = (IDNo % 25) - 12");
    made.Connection.Commit();
  });
  return file;
}

TBridgeINI& File() {
  static TBridgeINI file(Collection());
  return file;
}

// Options of every code, the names found, and flags on the Summary, Opening Bids, Vul Status,
// Final Contracts, Partners and Opponents pages.
TFilterLists& Lists() {
  static TFilterLists lists = [] {
    TFilterLists made = CodeOptionLists();
    const TFilterCounter all(File(), Filter, made, 0);
    all.CountPage(made, tfpPart);
    all.CountPage(made, tfpOpp);
    for (auto [code, value] : {std::pair{tfcWho, 2}, {tfcPGS, 2}, {tfcBids, 12}, {tfcDecVul, 3}, {tfcResult, 0},
                               {tfcPartners, 3}, {tfcOpponents, 7}})
      made[code].at(value).Exclude = true;
    made[tfcVul][0].Include = made[tfcVul][1].Include = made[tfcVul][2].Include = true;
    return made;
  }();
  return lists;
}

void BM_FilterCountsAllPages(benchmark::State& state) {
  TFilterLists& lists = Lists();
  for (auto _ : state) {
    const TFilterCounter counter(File(), Filter, lists, 0);
    for (int page = 0; page < FilterPageCount; ++page) counter.CountPage(lists, tFilterPage(page));
  }
  CountWork(state, lists[tfcWho][0].Count + lists[tfcWho][1].Count);  // the deals selected
}

void BM_BareSelectionScan(benchmark::State& state) {
  sqlite3* db = OpenBare(File().FileName);
  const std::string sql = "SELECT FilterCodes, Partner, Opp1, Opp2, FPIMPS FROM Game INNER JOIN Player ON ID = IDNo "
                          "WHERE " + Filter + " AND " + BuildWhereClause(Lists());
  sqlite3_stmt* scan = nullptr;
  CheckBare(sqlite3_prepare_v2(db, sql.c_str(), -1, &scan, nullptr), db, "prepare");
  for (auto _ : state) {
    std::array<std::array<int, 32>, FilterCodeCount> counts{};
    double total = 0;
    size_t names = 0, rows = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
      ++rows;
      const std::string codes = ColumnText(scan, 0);
      for (size_t c = 0; c < codes.size() && c < counts.size(); ++c) ++counts[c][unsigned(codes[c] - 'A') % 32];
      for (int column = 1; column <= 3; ++column) names += ColumnText(scan, column).size();
      total += sqlite3_column_double(scan, 4);
    }
    sqlite3_reset(scan);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(names);
    CountWork(state, double(rows));
  }
  sqlite3_finalize(scan);
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  CreateSeats();  // as the main window makes them
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  Lists();
  RegisterMedians("BM_FilterCountsAllPages", 15, BM_FilterCountsAllPages);
  RegisterMedians("BM_BareSelectionScan", 15, BM_BareSelectionScan);
  int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_FilterCountsAllPages", "BM_BareSelectionScan", "counts of 16 pages / bare scan", "3.00"}},
                          {}, {{"BM_FilterCountsAllPages", "counts of 16 pages over 10,000 deals", "100"}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
