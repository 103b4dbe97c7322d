// How long Esc waits while a reader reads a file of 16 MB built to make one piece of its work long:
// the longest the window's events waited (from the start of the opening to their first run and
// between two runs; apart from that the time from their last run to the end), for a LIN file of millions of short lines or of
// names in a code page other than UTF-8, a hand history whose one record holds a great many calls,
// explanations or cards, and PBN files of many deals or of faulty lines. As the window opens them:
// the file chosen, its collection built beside it. Only a limit in milliseconds: no bare program
// waits on a window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_dialog.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/hand_history.h"
#include "ratio_reporter.h"
#include "repeated_text.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_reader_esc_" + IntToStr(getpid()));
constexpr size_t FileBytes = size_t(16) << 20;

// The longest wait of the window's events since Start, up to their last run; and from then to the
// end, when what was read is indexed, committed and synced, which no Esc stops.
class TEventGaps : public ProgressSink {
 public:
  void Start() {
    last_ = Clock::now();
    longest_ = {};
  }
  void ProcessEvents() override {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  double LongestMs() const { return Ms(longest_); }
  double SinceLastMs() const { return Ms(Clock::now() - last_); }

 private:
  static double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }
  Clock::time_point last_;
  Clock::duration longest_{};
};

const std::string Hands = "SAKQ2HJT9DAK5CQJ9,S876H8765DQJ43C52,S543HAK43DT98CAK7,";
const std::string Deal = "N:AKQJ.AKQ.AKQ.AKQ 2345.234.234.234 6789.5678.5678.56 T.9TJ.9TJ.789TJ";

// A hand history whose first record holds the piece, URL-encoded, over and over.
std::string HistoryRecord(const std::string& piece) {
  std::ifstream in(std::string(VORTANIX_TESTDATA) + "/html/bbo/myhands_hands_history.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), {});
  const std::string mark = "mb%7C2S%21%7C";
  const size_t at = page.find(mark);
  if (at == std::string::npos) return {};
  return page.substr(0, at + mark.size()) + Repeated(piece, FileBytes - page.size()) + page.substr(at + mark.size());
}

class TNoDialog : public TFileDialog {
 public:
  bool Execute() override { return false; }
};

struct TCase {
  std::string name, file;
  std::function<std::string()> bytes;
};

const std::vector<TCase> Cases = {
    {"LinShortLines", "short.lin",
     [] { return "pn|s,w,n,e|md|3" + Hands + "|" + Repeated("pg||\n", FileBytes) + "mb|1S|mb|p|mb|p|mb|p|"; }},
    {"LinLatin1Names", "latin.lin",
     [] { return Repeated("pn|J\xF8rgen,M\xFCller,S\xF8ren,B\xE4r|md|3" + Hands + "|mb|1S|mb|p|mb|p|mb|p|pg||\n", FileBytes); }},
    {"HistoryCalls", "BBO calls.ddb", [] { return HistoryRecord("mb%7Cp%7C"); }},
    {"HistoryExplanations", "BBO notes.ddb", [] { return HistoryRecord("an%7Cn%7C"); }},
    {"HistoryCards", "BBO cards.ddb", [] { return HistoryRecord("pc%7CSA%7C"); }},
    {"PbnDeals", "deals.pbn", [] { return Repeated("[Board \"1\"]\n[Deal \"" + Deal + "\"]\n\n", FileBytes); }},
    {"PbnFaultyLines", "faults.pbn",
     [] { return "[Board \"1\"]\n[Deal \"" + Deal + "\"]\n" + Repeated("a line of no tag\n", FileBytes); }},
};

void BM_LongestWait(benchmark::State& state, const TCase& c) {
  const std::string name = (Folder / c.file).string();
  if (!fs::exists(name)) std::ofstream(name, std::ios::binary) << c.bytes();
  TEventGaps gaps;
  SetImportProgress(&gaps);
  double longest = 0, end = 0;
  for (auto _ : state) {
    gaps.Start();
    if (c.file.ends_with(".ddb")) {
      TImportReport report;
      TNoDialog dialog;
      if (!ImportHandHistory(name, (Folder / "history.sql").string(), dialog, report))
        state.SkipWithError("the hand history was not read");
      BridgeFile.reset();
    } else {
      TBridgeINI file(name);
      if (file.CountRows("Game") == 0) state.SkipWithError("no deal was read");
    }
    longest = std::max(longest, gaps.LongestMs());
    end = std::max(end, gaps.SinceLastMs());
  }
  SetImportProgress(nullptr);
  state.counters["longest_wait_ms"] = longest;
  state.counters["end_ms"] = end;
  CountWork(state, double(fs::file_size(name)));
}

}  // namespace

int main(int argc, char** argv) {
  fs::create_directories(Folder / "downloads");
  InitDir = AppDataDir = Folder.string();
  // apart from the files read: an import removes the other hand histories of the download folder
  Options.DownloadFolder = (Folder / "downloads").string();
  std::vector<CounterLine> waits;
  for (const TCase& c : Cases) {
    RegisterMedians("BM_LongestWait_" + c.name, 3, BM_LongestWait, c)->Iterations(1);
    waits.push_back({"BM_LongestWait_" + c.name, "longest_wait_ms", c.name + ": longest wait of Esc", "ms", "500"});
    waits.push_back({"BM_LongestWait_" + c.name, "end_ms", c.name + ": the collection's index, commit and sync", "ms", ""});
  }
  const int status = RunBenchmarksWithRatios(argc, argv, {}, {}, {}, {}, waits);
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  return status;
}
