// The filter window's counts of all sixteen pages, Partners and Opponents included, over 10,000 and
// 100,000 generated deals with flags on several pages, against a bare scan in the same run: the
// counts' own statement prepared and stepped, its rows counted by a plain loop. And the steps a
// player repeats at 100,000 deals with three saved bidding sequences: a tick that changes the
// selection, and a tab change that does not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <unordered_map>

#include "bare_insert.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/statistics/bid_sequences.h"
#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_pages.h"
#include "database/statistics/filter_selection.h"
#include "database/statistics/player_table.h"
#include "filter_option_lists.h"
#include "generated_collection.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_filter_counts_" + IntToStr(getpid()));
const std::string Filter = "(FP>=1) ";

// The generated collection of count deals with its Player table; a dozen partners and forty
// opponents, as a player's own file has them, and IMPs that vary.
TBridgeINI& File(int count) {
  static std::map<int, std::unique_ptr<TBridgeINI>> files;
  std::unique_ptr<TBridgeINI>& file = files[count];
  if (!file) {
    const std::string made = ConvertGeneratedCollection((Folder / IntToStr(count)).string(), count, [](TBridgeINI& made) {
      ProgressSink silent;
      if (!BuildPlayerTable(made, silent)) throw std::runtime_error("the Player table was not built");
      made.Connection.Exec(
          "UPDATE Player SET Partner = 'Partner ' || (IDNo % 12), Opp1 = 'Opp ' || (IDNo % 40), "
          "Opp2 = 'Opp ' || (IDNo * 7 % 40), FPIMPs = (IDNo % 25) - 12");
      made.Connection.Commit();
    });
    file = std::make_unique<TBridgeINI>(made);
  }
  return *file;
}

// Options of every code, the names found, and flags on the Summary, Opening Bids, Vul Status,
// Final Contracts, Partners and Opponents pages.
TFilterLists FlaggedLists(int count) {
  TFilterLists made = CodeOptionLists();
  const TFilterCounter all(File(count), Filter, made, 0);
  all.CountPage(made, tfpPart);
  all.CountPage(made, tfpOpp);
  for (auto [code, value] : {std::pair{tfcWho, 2}, {tfcPGS, 2}, {tfcBids, 12}, {tfcDecVul, 3}, {tfcResult, 0},
                             {tfcPartners, 3}, {tfcOpponents, 7}})
    made[code].at(value).Exclude = true;
  made[tfcVul][0].Include = made[tfcVul][1].Include = made[tfcVul][2].Include = true;
  return made;
}

void BM_FilterCountsAllPages(benchmark::State& state, int count) {
  TFilterLists lists = FlaggedLists(count);
  for (auto _ : state) {
    const TFilterCounter counter(File(count), Filter, lists, 0);
    for (int page = 0; page < FilterPageCount; ++page) counter.CountPage(lists, tFilterPage(page));
  }
  CountWork(state, lists[tfcWho][0].Count + lists[tfcWho][1].Count);  // the deals selected
}

// The rows of the counts' statement: the codes of the selection's deals counted by letter, the
// names of the fixed player's deals summed by name, each without its own page's ticks.
void BM_BareSelectionScan(benchmark::State& state, int count) {
  sqlite3* db = OpenBare(File(count).FileName);
  const std::string sql = FilterCountStatement(Filter, FlaggedLists(count), 0);
  sqlite3_stmt* scan = nullptr;
  CheckBare(sqlite3_prepare_v2(db, sql.c_str(), -1, &scan, nullptr), db, "prepare");
  for (auto _ : state) {
    std::array<std::array<int, 32>, FilterCodeCount> counts{};
    std::unordered_map<std::string, double> partners, opponents;
    double total = 0;
    size_t selected = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
      const double measure = sqlite3_column_double(scan, 4);
      const bool fixed = sqlite3_column_int(scan, 6), byPartners = sqlite3_column_int(scan, 7),
                 byOpponents = sqlite3_column_int(scan, 8);
      if (sqlite3_column_int(scan, 5) && byPartners && byOpponents) {
        ++selected;
        const std::string codes = ColumnText(scan, 0);
        for (size_t c = 0; c < codes.size() && c < counts.size(); ++c) ++counts[c][unsigned(codes[c] - 'A') % 32];
        total += measure;
      }
      if (fixed && byOpponents) partners[ColumnText(scan, 1)] += measure;
      if (fixed && byPartners) {
        opponents[ColumnText(scan, 2)] += measure;
        opponents[ColumnText(scan, 3)] += measure;
      }
    }
    sqlite3_reset(scan);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(partners);
    benchmark::DoNotOptimize(opponents);
    CountWork(state, double(selected));
  }
  sqlite3_finalize(scan);
  sqlite3_close(db);
}

constexpr int GrownCount = 100000;

// What the window does for a step: the sequences applied, the page counted within the selection.
struct TFilterSteps {
  TFilterLists lists = FlaggedLists(GrownCount);
  TKeptCounter counts;
  TSequenceMarks marks;
  void Count(tFilterPage page) {
    TBridgeINI& file = File(GrownCount);
    file.Filter = Filter;
    if (marks.Apply(file)) {
      file.Connection.Commit();
      counts.Forget();
    }
    counts.For(file, file.Filter, lists, 0).CountPage(lists, page);
  }
};
TFilterSteps& Steps() {
  static TFilterSteps steps;
  return steps;
}

// The counts the page shows, summed: nothing when it was counted over no deal, since every count
// sets each option of its page anew.
double CountsShown(const TFilterLists& lists, tFilterPage page) {
  const auto counts = [&](int code) {
    double sum = 0;
    for (const TFilterRec& option : lists[code]) sum += option.Count;
    return sum;
  };
  if (page == tfpPart) return counts(tfcPartners);
  if (page == tfpOpp) return counts(tfcOpponents);
  double shown = 0;
  for (int code = PageFirstCode(page); code <= LastCodeOfPage(page); ++code) shown += counts(code);
  return shown;
}

// An opening bid included, then taken off again: each a new selection.
void BM_TickAtGrownCollection(benchmark::State& state) {
  TFilterSteps& steps = Steps();
  bool& ticked = steps.lists[tfcOpens][0].Include;
  double shown = 0;
  for (auto _ : state) {
    ticked = !ticked;
    steps.Count(tfpOpen);
    shown += CountsShown(steps.lists, tfpOpen);
  }
  // every run starts unticked, so that runs of as many ticks count alike
  CountWork(state, shown / double(state.iterations()));
  ticked = false;
  steps.Count(tfpOpen);  // the window counts at the tick, so that a tab change after it counts nothing
}

// The tabs taken in turn, the selection as it was.
void BM_TabChangeAtGrownCollection(benchmark::State& state) {
  TFilterSteps& steps = Steps();
  int page = 0;
  double shown = 0;
  for (auto _ : state) {
    const tFilterPage shownPage = tFilterPage(page++ % FilterPageCount);
    steps.Count(shownPage);
    shown += CountsShown(steps.lists, shownPage);
  }
  CountWork(state, shown / double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
  CreateSeats();  // as the main window makes them
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  // sequences the generated auctions hold, whose bids follow one another without a pass
  SequenceList = {"1,0,1m-1M", "1,0,1N-2C", "0,1,P-P-P-P"};
  for (int count : {10000, GrownCount}) {
    File(count);
    const std::string at = " at " + IntToStr(count);
    RegisterMedians("BM_FilterCountsAllPages" + at, 15, BM_FilterCountsAllPages, count);
    RegisterMedians("BM_BareSelectionScan" + at, 15, BM_BareSelectionScan, count);
  }
  Steps().Count(tfpSum);  // the sequences marked once, as at the window's showing
  RegisterMedians("BM_TickAtGrownCollection", 15, BM_TickAtGrownCollection);
  RegisterMedians("BM_TabChangeAtGrownCollection", 15, BM_TabChangeAtGrownCollection);
  int status = RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_FilterCountsAllPages at 10000", "BM_BareSelectionScan at 10000", "counts of 16 pages / bare scan, 10,000 deals", "1.30"},
       {"BM_FilterCountsAllPages at 100000", "BM_BareSelectionScan at 100000", "counts of 16 pages / bare scan, 100,000 deals", "1.30"}},
      {},
      {{"BM_FilterCountsAllPages at 10000", "counts of 16 pages over 10,000 deals", "100"},
       {"BM_TickAtGrownCollection", "a tick over 100,000 deals with three sequences", "100"},
       {"BM_TabChangeAtGrownCollection", "a tab change over 100,000 deals with three sequences", "100"}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
