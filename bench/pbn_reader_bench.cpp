// Converting a PBN file of 20,000 deals with auctions, play, notes and comments, against a bare insert
// of the rows it gives, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "bare_insert.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "database/bridge_file.h"
#include "generated_pbn.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 20000;

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_pbn_" + IntToStr(getpid()));

struct Corpus {
  std::string pbn, converted;
  BareRows rows;  // what the conversion wrote

  Corpus() {
    fs::create_directories(Folder);
    pbn = (Folder / "deals.pbn").string();
    WriteGeneratedPbn(pbn, DealCount);
    {
      TBridgeINI file(pbn);
      converted = file.FileName;
    }
    rows = ReadBareRows(converted);
    std::cerr << "the corpus: " << rows.game.size() << " Game rows, " << rows.data.size() << " Data rows, "
              << fs::file_size(converted) / 1024 << " KiB\n";
  }
};

const Corpus& Deals() {
  static const Corpus corpus;
  return corpus;
}

void BM_PbnReader(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    // Each run starts without the collection, as the bare insert does: removing the last run's
    // file is no part of the conversion.
    state.PauseTiming();
    fs::remove(corpus.converted);
    state.ResumeTiming();
    auto file = std::make_unique<TBridgeINI>(corpus.pbn);
    benchmark::DoNotOptimize(file->IsOpen());
    // The converted collection stays open to be read; closing it is no part of the conversion, as
    // closing the file is none of the bare insert.
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

// The part of the conversion that reads and decodes the file.
void BM_LoadText(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) benchmark::DoNotOptimize(LoadText(corpus.pbn).text.size());
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BareInsert(benchmark::State& state) {
  const Corpus& corpus = Deals();
  const std::string file = (Folder / "bare.sql").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(file);
    { TBDB create(file); }
    sqlite3* db = OpenBareImport(file);
    state.ResumeTiming();
    InsertRowsBare(db, corpus.rows);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_PbnReader", 5, BM_PbnReader);
  RegisterMedians("BM_LoadText", 5, BM_LoadText);
  RegisterMedians("BM_BareInsert", 5, BM_BareInsert);
  RunBenchmarksWithRatios(argc, argv, {{"BM_PbnReader", "BM_BareInsert", "PBN conversion / bare insert", "2.00"}},
                          {{"BM_PbnReader", DealCount, "PBN conversion", "100000"}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return 0;
}
