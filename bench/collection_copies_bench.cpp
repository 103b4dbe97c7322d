// Sort by date, the merge and the opening's count of invalid deals on a collection of 1,000,000 deals,
// each against a bare program that steps through the same rows with prepared statements and writes
// the same rows; besides their times, their peak memory, which must not grow with the deals, and how
// soon an Esc stops the sort.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bare_insert.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/statistics/sort_by_date.h"
#include "generated_collection.h"
#include "peak_memory.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_collection_copies_" + IntToStr(getpid()));
constexpr int Generated = 10000, Deals = 1000000;

// The collection, open as the bridge file: the generated deals over and over under new numbers, in
// nine dates, each with its Player row, every thousandth with a card missing.
const std::string& Collection() {
  static const std::string name = [] {
    const std::string made = ConvertGeneratedCollection((Folder / "source").string(), Generated, [](TBridgeINI& f) {
      RepeatGeneratedDeals(f, Generated, Deals);
      f.Connection.Exec("UPDATE Game SET Deal = substr(Deal, 1, length(Deal) - 1) WHERE ID % 1000 = 0");
      f.CreatePlayerTable();
      f.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game");
      f.Connection.Commit();
    });
    BridgeFile = std::make_unique<TBridgeINI>(made);
    return made;
  }();
  return name;
}

// The Game rows of a file.
double GameRows(const std::string& file) {
  sqlite3* db = OpenBare(file);
  sqlite3_stmt* count = nullptr;
  CheckBare(sqlite3_prepare_v2(db, "SELECT count(*) FROM Game", -1, &count, nullptr), db, "count");
  sqlite3_step(count);
  const double rows = double(sqlite3_column_int64(count, 0));
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

void Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  CheckBare(sqlite3_prepare_v2(db, sql, -1, statement, nullptr), db, sql);
}

// The rows the program's copy writes, stepped through as a bare program would: each Game row of
// order into the attached file "t" under the next number, with its Data and Player rows.
void BareCopy(const std::string& out, const char* order) {
  RemoveQuietly(out);
  std::ofstream{out};  // empty: a database the connection attaches, which opens none of its own
  sqlite3* db = OpenBare(Collection());
  const std::string attach = "ATTACH '" + out + "' AS t; CREATE TABLE t.Game AS SELECT * FROM Game WHERE 0; "
                             "CREATE TABLE t.Data AS SELECT * FROM Data WHERE 0; "
                             "CREATE TABLE t.Player AS SELECT * FROM Player WHERE 0; BEGIN";
  CheckBare(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), db, "attach");
  sqlite3_stmt *rows = nullptr, *game = nullptr, *data = nullptr, *player = nullptr;
  Prepare(db, order, &rows);
  std::string insert = "INSERT INTO t.Game VALUES (?";
  for (int c = 1; c < sqlite3_column_count(rows); ++c) insert += ",?";
  Prepare(db, (insert + ")").c_str(), &game);
  Prepare(db, "INSERT INTO t.Data SELECT ?2, Key, Value FROM Data WHERE ID = ?1", &data);
  Prepare(db, "INSERT INTO t.Player SELECT ?2, Bottom, Partner, Opp1, Opp2, PNorth, PSouth, PEast, PWest, FPResult, "
              "FPScore, FPIMPs, FPParScore, FPVsPar, DDBidding, DDPlay, FP, FC, BidSeq, FilterCodes, DecAdv "
              "FROM Player WHERE IDNo = ?1", &player);
  long long n = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    ++n;
    sqlite3_bind_int64(game, 1, n);
    for (int c = 1; c < sqlite3_column_count(rows); ++c) sqlite3_bind_value(game, c + 1, sqlite3_column_value(rows, c));
    CheckBare(sqlite3_step(game), db, "insert Game");
    sqlite3_reset(game);
    for (sqlite3_stmt* rest : {data, player}) {
      sqlite3_bind_int64(rest, 1, sqlite3_column_int64(rows, 0));
      sqlite3_bind_int64(rest, 2, n);
      CheckBare(sqlite3_step(rest), db, "insert rows");
      sqlite3_reset(rest);
    }
  }
  for (sqlite3_stmt* statement : {rows, game, data, player}) sqlite3_finalize(statement);
  CheckBare(sqlite3_exec(db, "COMMIT; DETACH t", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
}

// Runs copy into out, measures its peak, then counts and removes what it wrote.
void MeasureCopy(benchmark::State& state, const std::string& out, const std::function<void()>& copy) {
  double rows = 0;
  MeasurePeak(state, copy, [&] {
    rows = GameRows(out);
    RemoveQuietly(out);
  });
  CountWork(state, rows);
}

void BM_SortByDate(benchmark::State& state) {
  Collection();
  const std::string out = (Folder / "by date.sql").string();
  ProgressSink silent;
  MeasureCopy(state, out, [&] { SortDatabaseByDate(out, silent); });
}

// Esc pressed 1 s into a sort by date, whatever the sort is doing then: the time until the sort has
// ended (the counter "esc_ms"); the work counted is the pumps of the window's events.
class TEscAfterOneSecond : public ProgressSink {
 public:
  void ProcessEvents() override {
    ++pumps;
    if (!EscPressed && std::chrono::steady_clock::now() - start >= std::chrono::seconds(1)) {
      EscPressed = true;
      pressed = std::chrono::steady_clock::now();
    }
  }
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now(), pressed;
  double pumps = 0;
};

void BM_SortByDateEsc(benchmark::State& state) {
  Collection();
  const std::string out = (Folder / "stopped by date.sql").string();
  double escMs = 0, pumps = 0;
  for (auto _ : state) {
    TEscAfterOneSecond esc;
    SetImportProgress(&esc);
    EscPressed = false;
    SortDatabaseByDate(out, esc);
    const auto ended = std::chrono::steady_clock::now();
    SetImportProgress(nullptr);
    EscPressed = false;
    escMs = std::chrono::duration<double, std::milli>(ended - esc.pressed).count();
    pumps = esc.pumps;
    if (FileExists(out)) state.SkipWithError("the sort was not stopped");
  }
  state.counters["esc_ms"] = escMs;
  CountWork(state, pumps);
}

void BM_BareSortCopy(benchmark::State& state) {
  const std::string out = (Folder / "bare by date.sql").string();
  MeasureCopy(state, out, [&] { BareCopy(out, "SELECT * FROM Game ORDER BY Date, ID"); });
}

// The merge's second file: the whole collection appended to an empty one.
void BM_Merge(benchmark::State& state) {
  const std::string source = Collection(), out = (Folder / "merged.sql").string();
  MeasureCopy(state, out, [&] {
    TBridgeINI merged(out);
    merged.AppendFile(source);
  });
}

void BM_BareMergeCopy(benchmark::State& state) {
  const std::string out = (Folder / "bare merged.sql").string();
  MeasureCopy(state, out, [&] { BareCopy(out, "SELECT * FROM Game ORDER BY ID"); });
}

void BM_OpeningCount(benchmark::State& state) {
  Collection();
  int invalid = 0;
  MeasurePeak(state, [&] { invalid = BridgeFile->CountInvalidDeals(); });
  CountWork(state, invalid);
}

// Each Deal text stepped through and checked as the program checks it.
void BM_BareOpeningCount(benchmark::State& state) {
  int invalid = 0;
  MeasurePeak(state, [&] {
    invalid = 0;
    sqlite3* db = OpenBare(Collection());
    sqlite3_stmt* deals = nullptr;
    Prepare(db, "SELECT Deal FROM Game", &deals);
    TFillRecord rec;
    while (sqlite3_step(deals) == SQLITE_ROW)
      if (!rec.SetDeal(ColumnText(deals, 0)) || !rec.DealIsValid()) ++invalid;
    sqlite3_finalize(deals);
    sqlite3_close(db);
  });
  CountWork(state, invalid);
}

}  // namespace

int main(int argc, char** argv) {
  CreateSeats();
  Collection();
  for (const auto& [name, function] :
       std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
           {"BM_SortByDate1M", BM_SortByDate},
           {"BM_SortByDateEsc1M", BM_SortByDateEsc},
           {"BM_BareSortCopy1M", BM_BareSortCopy},
           {"BM_Merge1M", BM_Merge},
           {"BM_BareMergeCopy1M", BM_BareMergeCopy},
           {"BM_OpeningCount1M", BM_OpeningCount},
           {"BM_BareOpeningCount1M", BM_BareOpeningCount}})
    RegisterMedians(name, 1, function)->Iterations(1);
  const int status = RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_SortByDate1M", "BM_BareSortCopy1M", "sort by date of 1,000,000 deals / bare stepping copy", ""},
       {"BM_Merge1M", "BM_BareMergeCopy1M", "merge of 1,000,000 deals / bare stepping copy", ""},
       {"BM_OpeningCount1M", "BM_BareOpeningCount1M", "invalid deals of 1,000,000 at the opening / bare stepping", ""}},
      {}, {}, {},
      {{"BM_SortByDateEsc1M", "esc_ms", "sort by date of 1,000,000 deals ended after an Esc at 1 s", "ms", "500"},
       {"BM_SortByDate1M", "peak_MB", "sort by date of 1,000,000 deals peak memory", "MB", "50"},
       {"BM_BareSortCopy1M", "peak_MB", "bare stepping copy in date order peak memory", "MB", ""},
       {"BM_Merge1M", "peak_MB", "merge of 1,000,000 deals peak memory", "MB", "50"},
       {"BM_BareMergeCopy1M", "peak_MB", "bare stepping copy peak memory", "MB", ""},
       {"BM_OpeningCount1M", "peak_MB", "invalid deals of 1,000,000 at the opening peak memory", "MB", "50"},
       {"BM_BareOpeningCount1M", "peak_MB", "bare stepping count peak memory", "MB", ""}});
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
