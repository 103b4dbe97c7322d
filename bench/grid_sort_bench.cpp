// The grid's row sort against std::stable_sort of the same rows with the same comparison, on
// 10,000 rows of 10 columns, for the kinds the windows use most: text, numbers, texts with
// numbers and calls.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/grid_sort.h"
#include "ratio_reporter.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const Rows& Table() {
  static const Rows rows = [] {
    std::mt19937 random(20240315);
    const std::vector<std::string> names = {"Smith", "jones", "Brown", "adams", "Müller", "Ng", "Østergaard", "Lee"};
    const std::vector<std::string> calls = {"1C", "1NT", "2HX", "3S", "4SXX", "6NT", "Pass", "X", "XX", "7C", ""};
    Rows table;
    for (int r = 0; r < 10000; ++r) {
      std::vector<std::string> row;
      row.push_back(names[random() % names.size()] + " " + std::to_string(random() % 1000));
      row.push_back(std::to_string(int(random() % 4000) - 2000) + "," + std::to_string(100 + random() % 900));
      row.push_back("Board " + std::to_string(random() % 200));
      row.push_back(calls[random() % calls.size()] + (random() % 2 ? " N" : " S"));
      for (int c = 4; c < 10; ++c) row.push_back(std::to_string(random()));
      table.push_back(std::move(row));
    }
    return table;
  }();
  return rows;
}

int ColumnOfKind(int kind) { return kind == 1 ? 0 : kind == 4 ? 1 : kind == 9 ? 2 : 3; }

void GridSort(benchmark::State& state, int kind) {
  const int col = ColumnOfKind(kind);
  for (auto _ : state) {
    state.PauseTiming();
    Rows rows = Table();
    state.ResumeTiming();
    StableSortRows(rows, 0, rows.size(), [&](const auto& a, const auto& b) { return CompareCells(kind, false, a[col], b[col]); });
    benchmark::DoNotOptimize(rows.data());
  }
}

void StdStableSort(benchmark::State& state, int kind) {
  const int col = ColumnOfKind(kind);
  for (auto _ : state) {
    state.PauseTiming();
    Rows rows = Table();
    state.ResumeTiming();
    // kinds 9 and 10 are no strict weak order, which std::stable_sort does not promise to survive;
    // its merge sort does on these rows
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return CompareCells(kind, false, a[col], b[col]) < 0; });
    benchmark::DoNotOptimize(rows.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> kinds = {1, 4, 9, 12};
  for (int kind : kinds) {
    const std::string k = std::to_string(kind);
    benchmark::RegisterBenchmark(("BM_GridSortKind" + k).c_str(), GridSort, kind)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("BM_StdStableSortKind" + k).c_str(), StdStableSort, kind)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  }
  std::vector<RatioLine> ratios;
  for (int kind : kinds) {
    const std::string k = std::to_string(kind);
    ratios.push_back({"BM_GridSortKind" + k, "BM_StdStableSortKind" + k, "grid sort / std::stable_sort, kind " + k, "1.5"});
  }
  RunBenchmarksWithRatios(argc, argv, ratios);
  return 0;
}
