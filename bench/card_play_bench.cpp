// A card played at the table through the main window, from the click to the next marks painted,
// over the positions after the opening lead of 20 recorded plays, beside bare library solves of the
// same positions in the same run; and the longest the window thread waits between two timer ticks
// while a slow opening lead is solved.
#include <QApplication>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_window.h"
#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/numbers.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "database/bridge_file.h"
#include "dds_testdata.h"
#include "display/dd_solve_worker.h"
#include "display/panel_card.h"
#include "main_window_home.h"
#include "mainwindow/vortanix_window.h"
#include "ratio_reporter.h"
#include "stall_meter.h"

namespace fs = std::filesystem;

namespace {

constexpr int PlayCount = 20;
const fs::path Folder = fs::temp_directory_path() / ("vortanix_bench_play_" + IntToStr(getpid()));

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A bridge file of these bytes opened in the window's BridgeFile, every deal in the list.
void OpenCollection(const std::string& name, const std::string& bytes) {
  fs::create_directories(Folder);
  const fs::path path = Folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  OpenBenchCollection(path.string(), "**South**");
}

TVortanix* Window() {
  static TVortanix* window = ShowBenchWindow();
  return window;
}

void Settle(TVortanix* window) {
  // blocks between events as the program's own loop does
  while (window->PlayBusy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ShowDeal(TVortanix* window, const std::string& id) {
  BridgeFile->DealRec.ID = id;
  window->ProcessDeal(false);
  Settle(window);
}

// The deals of the robot event whose recorded play goes past the opening lead.
const std::vector<std::string>& PlayIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> found;
    for (int id = 1; id <= 200 && int(found.size()) < PlayCount; ++id) {
      const std::string text = IntToStr(id);
      if (BridgeFile->GetGameField(text, "Deal", "").empty()) break;
      ShowDeal(Window(), text);
      if (BridgeFile->DealRec.Valid && RecordedCardToPlay(BridgeFile->DealRec) != 0) found.push_back(text);
    }
    if (int(found.size()) < PlayCount) throw std::runtime_error("fewer than 20 recorded plays");
    return found;
  }();
  return ids;
}

// Per play the opening lead's position and the one after the recorded lead, as the window solves them.
struct TPlayPositions {
  deal Lead, AfterLead;
};
const std::vector<TPlayPositions>& Positions() {
  static const std::vector<TPlayPositions> positions = [] {
    std::vector<TPlayPositions> found;
    for (const std::string& id : PlayIds()) {
      ShowDeal(Window(), id);
      TFillRecord& rec = BridgeFile->DealRec;
      TPlayPositions p;
      p.Lead = PositionToSolve(rec.Trump);
      SelectedCard = RecordedCardToPlay(rec);
      Window()->MakePlay(true);
      Settle(Window());
      p.AfterLead = PositionToSolve(rec.Trump);
      found.push_back(p);
    }
    return found;
  }();
  return positions;
}

std::string SlowDealPbn() {  // the opening lead of the solver's slow regression deal
  const ddsdata::Hand h = ddsdata::ReadHands("thomas1.txt").at(0);
  const std::string strain = std::string("SHDCN").substr(h.trump, 1);
  return "[Event \"Slow\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Deal \"" + h.deal +
         "\"]\n[Declarer \"" + SeatLetterConst[h.Declarer()] + "\"]\n[Contract \"1" + (strain == "N" ? "NT" : strain) +
         "\"]\n[Result \"7\"]\n";
}

// A small position of another deal: the library keeps what it learnt of the deal it solved last.
void SolveOtherDeal() {
  deal other{};
  other.trump = 4;
  for (int hand = 0; hand < 4; ++hand) other.remainCards[hand][hand] = 1u << 14;
  futureTricks fut;
  DDLib.SolveBoard(other, -1, 1, 1, &fut, 0);
}

// Warm: the library has just solved the opening lead of the deal, as at the table; cold: it comes to
// the position from another deal.
void BM_CardClickToMarksThroughWindow(benchmark::State& state, bool cold) {
  TVortanix* window = Window();
  for (auto _ : state) {
    for (const std::string& id : PlayIds()) {
      state.PauseTiming();
      ShowDeal(window, id);  // the opening lead solved, as a user meets it
      DDAnswers.Clear();     // the position after the lead met for the first time
      window->repaint();     // the deal's own drawing done before the click
      QApplication::processEvents();
      if (cold) SolveOtherDeal();  // the worker is idle
      SelectedCard = RecordedCardToPlay(BridgeFile->DealRec);
      state.ResumeTiming();
      // what a card control does on a click
      QCoreApplication::postEvent(window->centralWidget(), new TCardPlayedEvent);
      QApplication::processEvents();
      Settle(window);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);  // the marks painted
    }
  }
}

void BM_BareSolvesOfTheSamePositions(benchmark::State& state, bool cold) {
  futureTricks fut;
  for (auto _ : state) {
    for (const TPlayPositions& p : Positions()) {
      state.PauseTiming();
      DDLib.SolveBoard(p.Lead, -1, BeforeEachPlaySolutions, 1, &fut, 0);  // as the window met the lead
      state.ResumeTiming();
      if (cold) SolveOtherDeal();
      benchmark::DoNotOptimize(DDLib.SolveBoard(p.AfterLead, -1, BeforeEachPlaySolutions, 1, &fut, 0));
    }
  }
}

// The time is the longest gap between two 10 ms ticks on the window thread while the opening lead
// of a slow deal is solved.
void BM_LongestStallDuringSlowSolve(benchmark::State& state) {
  TVortanix* window = Window();
  // the slow deal stands last in the file
  static const std::string slowId = BridgeFile->Connection.Select("SELECT MAX(ID) FROM Game", {}).Field(0);
  for (auto _ : state) {
    DDAnswers.Clear();
    SolveOtherDeal();  // the window is idle between iterations
    BridgeFile->DealRec.ID = slowId;
    window->ProcessDeal(false);
    TStallMeter stalls;
    Settle(window);
    state.counters["solve_ms"] = double(stalls.Elapsed());
    state.SetIterationTime(double(stalls.Longest()) / 1e3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path robots = fs::path(VORTANIX_TESTDATA) / "pbn/collection/AlsNat4-Final_excerpt.pbn";
  if (!fs::exists(robots)) {
    std::cerr << "test data folder absent: " << VORTANIX_TESTDATA << "\n";
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string home = MakeBenchHome();
  QApplication app(argc, argv);
  TVortanix* window = Window();
  OpenCollection("robots.pbn", ReadFile(robots) + "\n" + SlowDealPbn());
  Positions();
  for (bool cold : {false, true})
    for (auto [name, function] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&, bool)>>{
             {"BM_CardClickToMarksThroughWindow", BM_CardClickToMarksThroughWindow},
             {"BM_BareSolvesOfTheSamePositions", BM_BareSolvesOfTheSamePositions}})
      benchmark::RegisterBenchmark((std::string(name) + (cold ? "Cold" : "")).c_str(), function, cold)
          ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_LongestStallDuringSlowSolve", BM_LongestStallDuringSlowSolve)
      ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
  RunBenchmarksWithRatios(argc, argv,
                          {{"BM_CardClickToMarksThroughWindow", "BM_BareSolvesOfTheSamePositions",
                            "20 cards clicked to their marks painted, through the window / bare library", "1.1"},
                           {"BM_CardClickToMarksThroughWindowCold", "BM_BareSolvesOfTheSamePositionsCold",
                            "the same, each position met cold by the library", "1.1"}},
                          {}, {{"BM_LongestStallDuringSlowSolve", "longest window-thread stall during a slow solve", "50"}});
  delete window;
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  fs::remove_all(home, ignored);
  EndProcess(0);  // the library crashes in its own finaliser at a normal exit
}
