// The grid's row sort against std::stable_sort of the row indices with the same comparison, the rows
// then moved into that order, as the grid sorts: 10,000 rows of 10 columns, for the kinds the windows
// use most: text, numbers, texts with numbers and calls. The two take turns on the same rows and
// are timed by the thread's processor time, so that a busy machine falls on both alike.
#include <time.h>

#include <algorithm>
#include <numeric>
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

double ThreadCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The grid's sort of a copy of the table by the column of the kind; its comparisons. rows counts the
// rows the sort left.
double GridSort(int kind, double& seconds, double& rowsSorted) {
  const int col = ColumnOfKind(kind);
  Rows rows = Table();
  double compares = 0;
  const double start = ThreadCpuSeconds();
  StableSortRows(rows, 0, rows.size(), [&](const auto& a, const auto& b) {
    ++compares;
    return CompareCells(kind, false, a[col], b[col]);
  });
  seconds += ThreadCpuSeconds() - start;
  benchmark::DoNotOptimize(rows.data());
  rowsSorted += double(rows.size());
  return compares;
}

double StdStableSort(int kind, double& seconds, double& rowsSorted) {
  const int col = ColumnOfKind(kind);
  Rows rows = Table();
  double compares = 0;
  const double start = ThreadCpuSeconds();
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // kinds 9 and 10 are no strict weak order, which std::stable_sort does not promise to survive;
  // its merge sort does on these rows
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    ++compares;
    return CompareCells(kind, false, rows[a][col], rows[b][col]) < 0;
  });
  Rows sorted;
  sorted.reserve(rows.size());
  for (size_t index : order) sorted.push_back(std::move(rows[index]));
  std::move(sorted.begin(), sorted.end(), rows.begin());
  seconds += ThreadCpuSeconds() - start;
  benchmark::DoNotOptimize(rows.data());
  rowsSorted += double(sorted.size());
  return compares;
}

// The time is the grid's sort; which of the two goes first alternates.
void BM_GridSortAgainstStdStableSort(benchmark::State& state, int kind) {
  double grid = 0, bare = 0, gridCompares = 0, bareCompares = 0, gridRows = 0, bareRows = 0;
  int turn = 0;
  for (auto _ : state) {
    const double before = grid;
    if (turn++ % 2 == 0) {
      gridCompares = GridSort(kind, grid, gridRows);
      bareCompares = StdStableSort(kind, bare, bareRows);
    } else {
      bareCompares = StdStableSort(kind, bare, bareRows);
      gridCompares = GridSort(kind, grid, gridRows);
    }
    state.SetIterationTime(grid - before);
  }
  state.counters["compares"] = gridCompares;
  state.counters["std_compares"] = bareCompares;
  state.counters["ratio"] = grid / bare;
  CountWork(state, gridRows, bareRows);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> kinds = {1, 4, 9, 12};
  std::vector<CounterLine> ratios;
  for (int kind : kinds) {
    const std::string name = "BM_GridSortAgainstStdStableSortKind" + std::to_string(kind);
    benchmark::RegisterBenchmark(name.c_str(), BM_GridSortAgainstStdStableSort, kind)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(5);
    ratios.push_back({name, "ratio", "grid sort / std::stable_sort of row indices, kind " + std::to_string(kind), "", "1.5"});
  }
  return RunBenchmarksWithRatios(argc, argv, {}, {}, {}, {}, ratios);
}
