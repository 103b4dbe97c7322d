// Opening a collection of 100,000 deals that this program wrote, against a bare open of the same
// file with one trivial query, in the same run; and the first opening of such a file without its mark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "bare_insert.h"
#include "core/numbers.h"
#include "database/bridge_file.h"
#include "generated_collection.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 100000;

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_open_" + IntToStr(getpid()));

// The collection, converted once from a generated PBN file and opened once since.
const std::string& Collection() {
  static const std::string file = [] {
    const std::string converted = ConvertGeneratedCollection(Folder.string(), DealCount, [](TBridgeINI&) {});
    { TBridgeINI first(converted); }
    std::cerr << "the collection: " << fs::file_size(converted) / 1024 << " KiB\n";
    return converted;
  }();
  return file;
}

// The entries of the schema of the file as opened: the work of an opening, which the bare one reads.
double SchemaEntries(const TBridgeINI& opened) {
  return opened.IsOpen() ? double(opened.Connection.Select("SELECT count(*) AS Entries FROM sqlite_master").FieldAsInt("Entries")) : 0;
}

void BM_OpenCollection(benchmark::State& state) {
  const std::string& file = Collection();
  for (auto _ : state) {
    TBridgeINI opened(file);
    state.PauseTiming();
    CountWork(state, SchemaEntries(opened));
    state.ResumeTiming();
  }
}

// A collection from elsewhere, or of an older version: its rows are checked once, in one pass.
void BM_OpenUnmarkedCollection(benchmark::State& state) {
  const std::string& file = Collection();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = OpenBare(file);
    CheckBare(sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr), db, "unmark");
    sqlite3_close(db);
    state.ResumeTiming();
    TBridgeINI opened(file);
    state.PauseTiming();
    CountWork(state, SchemaEntries(opened));
    state.ResumeTiming();
  }
}

void BM_BareOpen(benchmark::State& state) {
  const std::string& file = Collection();
  for (auto _ : state) {
    sqlite3* db = OpenBare(file);
    sqlite3_stmt* statement = nullptr;
    CheckBare(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr), db, "query");
    CheckBare(sqlite3_step(statement), db, "query");
    CountWork(state, double(sqlite3_column_int64(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_OpenCollection", 9, BM_OpenCollection)->Unit(benchmark::kMicrosecond);
  RegisterMedians("BM_OpenUnmarkedCollection", 9, BM_OpenUnmarkedCollection)->Unit(benchmark::kMicrosecond);
  RegisterMedians("BM_BareOpen", 9, BM_BareOpen)->Unit(benchmark::kMicrosecond);
  int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_OpenCollection", "BM_BareOpen", "opening / bare open", "3.00"},
                           {"BM_OpenUnmarkedCollection", "BM_BareOpen", "first opening of an unmarked file / bare open",
                            ""}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
