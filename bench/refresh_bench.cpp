// The whole-collection refresh of 500 deals through the main window's pass (gauge, pump, the rows
// read and written) against bare batches of the library on the same deals, in the same run: the
// trick tables of 32 deals a call, then the par of each deal. Processor time of the whole process,
// the two sides in turns. Before the timing, every row must hold the other project's par score.
#include <QApplication>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "bench_window.h"
#include "core/dd_library.h"
#include "core/dd_tables.h"
#include "core/numbers.h"
#include "database/bridge_file.h"
#include "display/color_progress.h"
#include "display/panel_card.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "paired_times.h"
#include "window_bench.h"

namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_refresh_" + IntToStr(getpid()));

// Another project's 500 deals with their dealers and vulnerability, and the par score it expects
// for each, from North-South's side.
struct TListedDeals {
  std::vector<TTableDeal> deals;
  std::vector<std::string> parScores;
};
const TListedDeals& Listed() {
  static const TListedDeals listed = [] {
    const char* const vul[4] = {"None", "All", "NS", "EW"};  // by the library's code
    TListedDeals found;
    std::ifstream in(fs::path(VORTANIX_TESTDATA) / "dds/expected/redeal_par_scores.tsv");
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#' || line.rfind("case\t", 0) == 0) continue;
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string item; std::getline(fields, item, '\t');) f.push_back(item);
      if (f.size() != 7) continue;
      found.deals.push_back({f[1], vul[std::stoi(f[5])], f[2]});
      found.parScores.push_back(f[6]);
    }
    return found;
  }();
  return listed;
}
const std::vector<TTableDeal>& Deals() { return Listed().deals; }

// The rows whose par score is not the one the other project expects (the rows are in file order).
int WrongParScores() {
  int wrong = 0;
  for (size_t i = 0; i < Deals().size(); ++i) {
    TRowSet row = BridgeFile->Connection.Select("SELECT OptimumScore FROM Game WHERE ID = ?", {(long long)(i + 1)});
    if (row.Eof() || row.Field(0) != "NS " + Listed().parScores[i]) {
      std::cerr << "board " << i + 1 << ": " << (row.Eof() ? "no row" : row.Field(0)) << ", expected NS "
                << Listed().parScores[i] << "\n";
      ++wrong;
    }
  }
  return wrong;
}

// The deals as a collection, every one in the browsing list.
std::string Collection() {
  fs::create_directories(Folder);
  const std::string pbn = (Folder / "redeal.pbn").string();
  {
    std::ofstream out(pbn, std::ios::binary);
    for (size_t i = 0; i < Deals().size(); ++i)
      out << "[Board \"" << i + 1 << "\"]\r\n[Dealer \"" << Deals()[i].Dealer << "\"]\r\n[Vulnerable \""
          << Deals()[i].Vulnerable << "\"]\r\n[Deal \"" << Deals()[i].Deal << "\"]\r\n\r\n";
  }
  TBridgeINI file(pbn);
  AddPlayerRows(file, 1);
  return file.FileName;
}

TVortanix* Window() {
  static TVortanix* window = [] {
    TVortanix* w = ShowBenchWindow();
    OpenBenchCollection(Collection());
    BridgeFile->DealRec.ID = "1";
    w->ProcessDeal(false);
    while (w->CardPlay->FirstSolvePending()) QApplication::processEvents();
    return w;
  }();
  return window;
}

// The bare side meets the deals in the order the pass does, so that each call holds the same deals.
void BareBatches(const std::vector<TTableDeal>& deals) {
  static ddTableDealsPBN batch;
  static ddTablesRes results;
  static allParResults pars;
  int filter[DDS_STRAINS] = {};
  for (size_t first = 0; first < deals.size(); first += DDTableBatchSize) {
    const size_t count = std::min<size_t>(DDTableBatchSize, deals.size() - first);
    batch.noOfTables = int(count);
    for (size_t i = 0; i < count; ++i) std::strcpy(batch.deals[i].cards, deals[first + i].Deal.c_str());
    if (DDLib.CalcAllTablesPBN(&batch, -1, filter, &results, &pars) != RETURN_NO_FAULT) throw std::runtime_error("a batch failed");
    for (size_t i = 0; i < count; ++i) {
      parResultsDealer par{};
      DDLib.DealerPar(&results.results[i], &par, StrToSeat(deals[first + i].Dealer),
                      VulnerabilityToDDLib(deals[first + i].Vulnerable));
      benchmark::DoNotOptimize(par);
    }
  }
}

void BM_RefreshAgainstBare(benchmark::State& state) {
  TVortanix* window = Window();
  auto* gauge = window->findChild<TColorProgress*>("PBar");
  std::vector<TTableDeal> sorted = Deals();
  std::sort(sorted.begin(), sorted.end(), [](const TTableDeal& a, const TTableDeal& b) { return a.Deal < b.Deal; });
  PairedTimes times;
  for (auto _ : state)
    times.Part(
        [&] {
          // every row without its table: every deal is solved again
          BridgeFile->Connection.Exec("UPDATE Game SET OptimumResultTable = ''");
          if (!window->RefreshOptimumResults(gauge, 0xFF00)) state.SkipWithError("the refresh stopped");
        },
        [&] { BareBatches(sorted); });
  times.Report(state);
}

}  // namespace

int main(int argc, char** argv) {
  if (!fs::exists(fs::path(VORTANIX_TESTDATA) / "dds/expected/redeal_par_scores.tsv")) {
    std::cerr << "test data absent: " << VORTANIX_TESTDATA << "\n";
    EndProcess(1);
  }
  TWindowBench bench(argc, argv);
  Window();
  // the library's first calls, which set up its memory, before any timing
  if (!Window()->RefreshOptimumResults(nullptr, 0) || WrongParScores() != 0) bench.End(1);
  benchmark::RegisterBenchmark("BM_RefreshAgainstBare", BM_RefreshAgainstBare)
      ->Unit(benchmark::kSecond)->UseRealTime()->Iterations(4);
  CountLibrarySolves();  // the worker has opened the library: the first solve is done
  const int status = RunBenchmarksWithRatios(argc, argv, {}, {}, {}, {},
                                             {{"BM_RefreshAgainstBare", "ratio",
                                               "refresh of 500 deals through the window / bare batches of 32 with par",
                                               "", "1.05"}});
  delete Window();
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  bench.End(status);
}
