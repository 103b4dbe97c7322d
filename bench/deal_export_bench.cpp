// The CSV export of every deal of a collection of 100,000 and of 1,000,000 deals, as the window runs
// it (the list opened with its first row, the writer stepping through the rest), against a bare
// program that steps through the same rows with one prepared statement and writes a line of each;
// besides their times, the export's peak memory, which must not grow with the number of deals.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bare_insert.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "generated_collection.h"
#include "peak_memory.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_deal_export_" + IntToStr(getpid()));
constexpr int Generated = 10000;

// A collection of so many deals: the generated ones over and over under new numbers, each with its
// Player row, open for the export.
TBridgeINI& Made(int deals) {
  static std::map<int, std::unique_ptr<TBridgeINI>> made;
  std::unique_ptr<TBridgeINI>& file = made[deals];
  if (file) return *file;
  const std::string name = ConvertGeneratedCollection((Folder / IntToStr(deals)).string(), Generated, [&](TBridgeINI& f) {
    RepeatGeneratedDeals(f, Generated, deals);
    f.CreatePlayerTable();
    f.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game");
    f.Connection.Commit();
  });
  file = std::make_unique<TBridgeINI>(name);
  file->DealRec.HasPlayerTable = true;
  return *file;
}

size_t LinesOf(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

void BM_CsvExport(benchmark::State& state, int deals) {
  TBridgeINI& file = Made(deals);
  const std::string out = (Folder / ("export_" + IntToStr(deals) + ".csv")).string();
  ProgressSink silent;
  MeasurePeak(state, [&] {
    file.OpenDeals(file.DealList, "*", "CAST(FP AS INTEGER) >= 0", "ID ASC", 1);
    file.WriteCSVFile(out, silent);
  });
  CountWork(state, double(LinesOf(out)) - 1);  // the heading is no deal
}

// The same rows stepped through by one statement, a line of each deal's columns written.
void BM_BareCsvExport(benchmark::State& state, int deals) {
  const std::string name = Made(deals).FileName;
  const std::string out = (Folder / ("bare_" + IntToStr(deals) + ".csv")).string();
  MeasurePeak(state, [&] {
    sqlite3* db = OpenBare(name);
    sqlite3_stmt* rows = nullptr;
    const char* sql = "SELECT * From Game INNER JOIN Player ON ID = IDNo WHERE CAST(FP AS INTEGER) >= 0 ORDER BY ID ASC";
    CheckBare(sqlite3_prepare_v2(db, sql, -1, &rows, nullptr), db, sql);
    std::ofstream csv(out, std::ios::binary);
    csv << "header\r\n";
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int c = 0; c < 27; ++c) csv << ColumnText(rows, c) << ',';
      csv << "\r\n";
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
  });
  CountWork(state, double(LinesOf(out)) - 1);  // the heading is no deal
}

}  // namespace

int main(int argc, char** argv) {
  CreateSeats();
  for (int deals : {100000, 1000000}) Made(deals);
  RegisterMedians("BM_CsvExport100k", 3, BM_CsvExport, 100000)->Iterations(1);
  RegisterMedians("BM_BareCsvExport100k", 3, BM_BareCsvExport, 100000)->Iterations(1);
  RegisterMedians("BM_CsvExport1M", 1, BM_CsvExport, 1000000)->Iterations(1);
  RegisterMedians("BM_BareCsvExport1M", 1, BM_BareCsvExport, 1000000)->Iterations(1);
  const int status = RunBenchmarksWithRatios(
      argc, argv,
      {{"BM_CsvExport100k", "BM_BareCsvExport100k", "CSV export of 100,000 deals / bare stepping writer", ""},
       {"BM_CsvExport1M", "BM_BareCsvExport1M", "CSV export of 1,000,000 deals / bare stepping writer", ""}},
      {}, {}, {},
      {{"BM_CsvExport100k", "peak_MB", "CSV export of 100,000 deals peak memory", "MB", "50"},
       {"BM_CsvExport1M", "peak_MB", "CSV export of 1,000,000 deals peak memory", "MB", "50"},
       {"BM_BareCsvExport1M", "peak_MB", "bare stepping writer of 1,000,000 deals peak memory", "MB", ""}});
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
