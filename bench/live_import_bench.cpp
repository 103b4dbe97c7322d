// The import of a pair's recap page from a local server, against a bare fetch of the same page
// plus a bare insert of the rows the import wrote, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bare_fetch.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "database/live_results/live_import.h"
#include "file_contents.h"
#include "local_http_server.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path RecapPage =
    fs::path(VORTANIX_TESTDATA) / "html/acbl-live/recap-NABC242-VZLM-session6-W-EW-7_raw.html";

struct Setup {
  fs::path folder = fs::temp_directory_path() / ("bench_live_import_" + IntToStr(getpid()));
  LocalHttpServer server{{{"/recap", {200, FileContents(RecapPage.string())}}}};
  BareRows rows;  // what the import wrote

  Setup() {
    fs::create_directories(folder);
    InitDir = AppDataDir = folder.string();
    CreateSeats();  // the main window's, which the rows' deals are laid out on
    if (Import() != 1) throw std::runtime_error("the recap page was not imported: " + RecapPage.string());
    const std::string file = BridgeFile->FileName;
    BridgeFile.reset();
    rows = ReadBareRows(file);
  }
  ~Setup() { fs::remove_all(folder); }

  // Every row of the page has its hand-viewer link; its reader is not timed here, and stores a deal
  // as the real one does, since the import leaves out rows without one.
  int Import() {
    const THandViewerReader readLink = [](const std::string& id, const std::string&, TImportReport&) {
      BridgeFile->SetTag(id, "Deal", "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432",
                         BridgeFile->DealRec);
      return 1;
    };
    TImportReport report;
    return ImportWebHands(lpRecapScores, server.Url("/recap"), readLink, report, server.Url("/"));
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_RecapImport(benchmark::State& state) {
  Setup& setup = Shared();
  for (auto _ : state) {
    if (setup.Import() != 1) state.SkipWithError("import failed");
    state.PauseTiming();
    const std::string file = BridgeFile->FileName;
    BridgeFile.reset();
    CountWork(state, StoredRows(file));
    state.ResumeTiming();
  }
}

void BM_BareFetchAndInsert(benchmark::State& state) {
  Setup& setup = Shared();
  BareFetchAndInsert(state, setup.server.Url("/recap"), (setup.folder / "bare.sql").string(), setup.rows);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_RecapImport", 5, BM_RecapImport);
  RegisterMedians("BM_BareFetchAndInsert", 5, BM_BareFetchAndInsert);
  return RunBenchmarksWithRatios(
      argc, argv, {{"BM_RecapImport", "BM_BareFetchAndInsert", "recap import / bare fetch and insert", "2.00"}});
}
