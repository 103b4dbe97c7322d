// A 36-board BridgeComposer page read from a local server as the download dialog reads it, against a
// bare fetch of the same page plus a bare insert of the rows the reader wrote, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "bare_fetch.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page.h"
#include "local_http_server.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path ComposerPage = fs::path(VORTANIX_TESTFIXTURES) / "club_results/composer.html";
const char* const FixedPlayer = "Carl Brown";

// The test page with its first board as boards 1 to 36, each with twelve results rows as a club
// game of thirteen tables has.
std::string GeneratedPage() {
  const std::vector<std::string> lines = LoadTextAsUtf8(ComposerPage.string());
  auto at = [&](const char* line) { return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin()); };
  const size_t first = at("<!-- Board 1: Diagram -->"), second = at("<!-- Board 2: Diagram -->"), end = at("</body>");
  if (end >= lines.size()) throw std::runtime_error("not the test page: " + ComposerPage.string());
  std::string page;
  for (size_t i = 0; i < first; ++i) page += lines[i] + "\n";
  for (int board = 1; board <= 36; ++board) {
    bool results = false;
    for (size_t i = first; i < second; ++i) {
      const std::string line = ReplaceAll(lines[i], "Board 1:", "Board " + IntToStr(board) + ":");
      results = results || line.find(": Results -->") != std::string::npos;
      for (int copy = 0; copy < (results && line.starts_with("<tr><td") ? 6 : 1); ++copy) page += line + "\n";
    }
  }
  for (size_t i = end; i < lines.size(); ++i) page += lines[i] + "\n";
  return page;
}

struct Setup {
  fs::path folder = fs::temp_directory_path() / ("bench_club_results_" + IntToStr(getpid()));
  LocalHttpServer server{{{"/club", {200, GeneratedPage()}}}};
  std::string file = (folder / "club.sql").string();
  BareRows rows;  // what the reader wrote

  Setup() {
    fs::create_directories(folder);
    if (!Read()) throw std::runtime_error("the generated page was not read");
    rows = ReadBareRows(file);
    if (rows.game.size() != 36) throw std::runtime_error("the generated page gave " + IntToStr(rows.game.size()) + " deals");
  }
  ~Setup() { fs::remove_all(folder); }

  // As the download dialog does it, into a new collection: the page's lines, their mark, the reader,
  // the commit.
  bool Read() {
    const std::string page = FetchPage(server.Url("/club"), {.ConnectSeconds = 10}).Body;
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(page)) lines.emplace_back(line);
    const TClubPageMark mark = FindClubPageMark(lines);
    TBridgeINI collection(file);
    TImportReport report;
    if (!ReadClubPage(lines, mark, collection, FixedPlayer, "2024.11.12", report)) return false;
    collection.Connection.Commit();
    return true;
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_ClubPageRead(benchmark::State& state) {
  Setup& setup = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(setup.file);
    state.ResumeTiming();
    if (!setup.Read()) state.SkipWithError("the page was not read");
  }
  CountWork(state, StoredRows(setup.file));
}

void BM_BareFetchAndInsert(benchmark::State& state) {
  Setup& setup = Shared();
  BareFetchAndInsert(state, setup.server.Url("/club"), (setup.folder / "bare.sql").string(), setup.rows);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_ClubPageRead", 5, BM_ClubPageRead);
  RegisterMedians("BM_BareFetchAndInsert", 5, BM_BareFetchAndInsert);
  return RunBenchmarksWithRatios(
      argc, argv, {{"BM_ClubPageRead", "BM_BareFetchAndInsert", "club page read / bare fetch and insert", "2.00"}});
}
