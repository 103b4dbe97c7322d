// Converting a PBN file of 20,000 deals with auctions, play, notes and comments, against a bare
// writer that builds the same file through the C API (its tables, rows and index), in the same run;
// and the first conversion of a fresh process, which is the one a player waits for, against the
// bare writer's first run in a fresh process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "bare_insert.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "database/bridge_file.h"
#include "generated_pbn.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

constexpr int DealCount = 20000;
constexpr const char* ChildOption = "--first-run=";

// A child works in its parent's folder.
fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_pbn_" + IntToStr(getpid()));

// The statements that make the collection's tables, as the conversion wrote them.
std::vector<std::string> ReadTables(const std::string& file) {
  sqlite3* db = OpenBare(file);
  sqlite3_stmt* statement = nullptr;
  CheckBare(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &statement,
                               nullptr),
            db, "schema");
  std::vector<std::string> tables;
  while (sqlite3_step(statement) == SQLITE_ROW) tables.push_back(ColumnText(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return tables;
}

struct Corpus {
  std::string pbn, converted, bare;
  BareRows rows;  // what the conversion wrote, its index included
  std::vector<std::string> tables;
  int userVersion = 0;

  // In a child, the files of the parent's folder.
  explicit Corpus(bool write) {
    pbn = (Folder / "deals.pbn").string();
    converted = DatabaseNameOf(pbn);
    bare = (Folder / "bare.sql").string();
    if (!write) return;
    fs::create_directories(Folder);
    WriteGeneratedPbn(pbn, DealCount);
    { TBridgeINI file(pbn); }
    rows = ReadBareRows(converted);
    tables = ReadTables(converted);
    sqlite3* db = OpenBare(converted);
    sqlite3_stmt* version = nullptr;
    CheckBare(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), db, "version");
    CheckBare(sqlite3_step(version), db, "version");
    userVersion = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    sqlite3_close(db);
    std::cerr << "the corpus: " << rows.game.size() << " Game rows, " << rows.data.size() << " Data rows, "
              << fs::file_size(converted) / 1024 << " KiB\n";
  }
};

const Corpus& Deals() {
  static const Corpus corpus(true);
  return corpus;
}

// The conversion of the file; the collection it made stays open, as closing it is no part of the
// conversion, as closing the file is none of the bare writer.
std::unique_ptr<TBridgeINI> Convert(const Corpus& corpus) { return std::make_unique<TBridgeINI>(corpus.pbn); }

// The same file built bare as the conversion builds its own: made with no syncs on the way, its
// tables, its rows and its index written in one transaction, then the whole file synced and its folder.
sqlite3* WriteBare(const Corpus& corpus) {
  sqlite3* db = nullptr;
  CheckBare(sqlite3_open_v2(corpus.bare.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr),
            db, "create");
  for (const char* pragma : {"PRAGMA cache_size = -16384", "PRAGMA journal_mode = MEMORY", "PRAGMA secure_delete = OFF",
                             "PRAGMA synchronous = OFF"})
    CheckBare(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db, pragma);
  CheckBare(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  for (const std::string& sql : corpus.tables)
    CheckBare(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "table");
  const std::string version = "PRAGMA user_version = " + IntToStr(corpus.userVersion);
  CheckBare(sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr), db, "version");
  InsertRowsBare(db, corpus.rows);
  SyncBareFile(corpus.bare);
  return db;
}

void BM_PbnReader(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    // Each run starts without the collection, as the bare writer does: removing the last run's
    // file is no part of the conversion.
    state.PauseTiming();
    fs::remove(corpus.converted);
    state.ResumeTiming();
    auto file = Convert(corpus);
    state.PauseTiming();
    file.reset();
    CountWork(state, StoredRows(corpus.converted));
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

// The part of the conversion that reads and decodes the file; its work is the bytes of text it gave.
void BM_LoadText(benchmark::State& state) {
  const Corpus& corpus = Deals();
  double bytes = 0;
  for (auto _ : state) bytes += double(LoadText(corpus.pbn).text.size());
  CountWork(state, bytes / double(state.iterations()));
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BareWriter(benchmark::State& state) {
  const Corpus& corpus = Deals();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(corpus.bare);
    state.ResumeTiming();
    sqlite3* db = WriteBare(corpus);
    state.PauseTiming();
    sqlite3_close(db);
    CountWork(state, StoredRows(corpus.bare));
    state.ResumeTiming();
  }
  state.counters["deals/s"] = benchmark::Counter(double(DealCount) * state.iterations(), benchmark::Counter::kIsRate);
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// In a child: the first run of the arm in this process, its seconds and the pages it faulted in on
// the standard output. The bare writer's rows are read before its timing, as the parent has them,
// through a reading that leaves it no freed page cache to take over (see ReadBareRows). Both arms
// read them, so that both start with the same heap and the same memory just given back to the
// system, which the system hands out again far faster than memory it has not touched for a while.
int RunFirst(const std::string& arm) {
  Corpus corpus(false);
  corpus.rows = ReadBareRows(corpus.converted);
  corpus.tables = ReadTables(corpus.converted);
  fs::remove(arm == "bare" ? corpus.bare : corpus.converted);
  const long faults = MinorFaults();
  const auto start = std::chrono::steady_clock::now();
  if (arm == "bare")
    sqlite3_close(WriteBare(corpus));
  else
    Convert(corpus);
  std::cout << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " "
            << MinorFaults() - faults << "\n";
  return 0;
}

// The arm run first in a new process started from this program's file; the work is the file's rows.
void BM_FirstRunInNewProcess(benchmark::State& state, const std::string& arm) {
  const Corpus& corpus = Deals();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (auto _ : state) {
    const std::string command = self + " " + ChildOption + arm + " '" + Folder.string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    double seconds = 0;
    long faults = 0;
    if (!child || std::fscanf(child.get(), "%lf %ld", &seconds, &faults) != 2) {
      state.SkipWithError("the child reported no time");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["faults"] = double(faults);
    state.PauseTiming();
    child.reset();
    CountWork(state, StoredRows(arm == "bare" ? corpus.bare : corpus.converted));
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strncmp(argv[1], ChildOption, std::strlen(ChildOption)) == 0) {
    Folder = argv[2];
    return RunFirst(argv[1] + std::strlen(ChildOption));
  }
  RegisterMedians("BM_PbnReader", 5, BM_PbnReader);
  RegisterMedians("BM_LoadText", 5, BM_LoadText);
  RegisterMedians("BM_BareWriter", 5, BM_BareWriter);
  for (const char* arm : {"program", "bare"})
    benchmark::RegisterBenchmark((std::string("BM_FirstRunInNewProcess_") + arm).c_str(), BM_FirstRunInNewProcess,
                                 std::string(arm))
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
  const int status = RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_PbnReader", "BM_BareWriter", "PBN conversion / bare writer of the same file", "1.30"},
       {"BM_FirstRunInNewProcess_program", "BM_FirstRunInNewProcess_bare",
        "the first conversion of a new process / the bare writer's first run in one", "1.30"}},
      {{"BM_PbnReader", DealCount, "PBN conversion", "100000"}}, {}, {},
      {{"BM_FirstRunInNewProcess_program", "faults", "pages the first conversion of a new process faults in", "", ""},
       {"BM_FirstRunInNewProcess_bare", "faults", "pages the bare writer's first run in one faults in", "", ""}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
