// A card played at the table through the main window beside bare library calls of the same
// positions in the same run: every card of 20 whole recorded plays as a player feels it (the window
// thread's own work per card, and the wait from the click to the marks painted beyond the bare solve
// of the position); the card after the opening lead, met warm and cold by the library; and the
// longest the window thread waits between two timer ticks while a slow opening lead is solved.
#include <QApplication>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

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
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "paired_times.h"
#include "ratio_reporter.h"
#include "stall_meter.h"
#include "window_bench.h"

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
  while (window->CardPlay->PlayBusy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

std::string SlowDealPbn() {  // the opening lead of the solver's slow regression deal
  const ddsdata::Hand h = ddsdata::ReadHands("thomas1.txt").at(0);
  const std::string strain = std::string("SHDCN").substr(h.trump, 1);
  return "[Event \"Slow\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Deal \"" + h.deal +
         "\"]\n[Declarer \"" + SeatLetterConst[h.Declarer()] + "\"]\n[Contract \"1" + (strain == "N" ? "NT" : strain) +
         "\"]\n[Result \"7\"]\n";
}

// Every solve the window asks of the library passes through here, on the solve worker, so that the
// bare twins make the very same calls and a benchmark knows which calls each click made.
struct TLibraryCall {
  deal Position;
  int Target, Solutions, Mode, Thread;
};
using SolveBoardEntry = int (*)(deal, int, int, int, futureTricks*, int);
SolveBoardEntry LibrarySolveBoard = nullptr;
std::mutex CallsMutex;
std::vector<TLibraryCall> Calls;

int RecordedSolveBoard(deal dl, int target, int solutions, int mode, futureTricks* future, int thread) {
  {
    std::lock_guard<std::mutex> lock(CallsMutex);
    Calls.push_back({dl, target, solutions, mode, thread});
  }
  return LibrarySolveBoard(dl, target, solutions, mode, future, thread);
}

// The worker sets the entry points when it opens the library on its own thread, after the window's
// first paint, so the recorder goes in once the library is open and set up.
void RecordLibraryCalls(TVortanix* window) {
  if (LibrarySolveBoard) return;
  if (window->SolveWorker->Opened() != 0) throw std::runtime_error("the solver library did not open");
  while (!window->SolveWorker->Idle()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  LibrarySolveBoard = DDLib.SolveBoard;
  DDLib.SolveBoard = RecordedSolveBoard;
}

// The calls made since the last take.
std::vector<TLibraryCall> TakeCalls() {
  std::lock_guard<std::mutex> lock(CallsMutex);
  return std::exchange(Calls, {});
}

// The calls made, their number.
size_t BareCalls(const std::vector<TLibraryCall>& calls) {
  futureTricks future;
  for (const TLibraryCall& c : calls)
    benchmark::DoNotOptimize(LibrarySolveBoard(c.Position, c.Target, c.Solutions, c.Mode, &future, c.Thread));
  return calls.size();
}

// made, which has to be the calls expected, their number.
size_t CheckSameCalls(const std::vector<TLibraryCall>& expected, const std::vector<TLibraryCall>& made) {
  auto same = [](const TLibraryCall& a, const TLibraryCall& b) {
    return PositionKey(a.Position) == PositionKey(b.Position) && a.Target == b.Target &&
           a.Solutions == b.Solutions && a.Mode == b.Mode && a.Thread == b.Thread;
  };
  if (!std::equal(expected.begin(), expected.end(), made.begin(), made.end(), same))
    throw std::runtime_error("the window made other library calls than its bare twin: " +
                             IntToStr(int(made.size())) + " for " + IntToStr(int(expected.size())));
  return made.size();
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return 1e3 * double(now.tv_sec) + 1e-6 * double(now.tv_nsec);
}

// The library comes from another deal through the window's solve worker, as the program's calls all
// go: a solve on the window thread in between made the worker's next one some 5 ms slower.
void SolveOtherDealOnWorker(TVortanix* window) {
  window->SolveWorker->Request(OtherDeal(), 1);
  while (!window->SolveWorker->Idle()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// What the window has marked for painting is painted, as its loop does once no event waits.
void PaintPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

struct TCardTimes {
  double OwnMs;           // the window thread's processor time
  double ClickToPaintMs;  // the wall time a player waits
};

// The recorded card clicked, as a card control does, to the marks of the next position painted.
TCardTimes ClickRecordedCard(TVortanix* window) {
  SelectedCard = RecordedCardToPlay(BridgeFile->DealRec);
  const double wall = WallMs(), own = ThreadCpuMs();
  // a card tells the client area, which holds the cards, that it was played
  QCoreApplication::postEvent(window->findChild<QWidget*>("ClientArea"), new TCardPlayedEvent);
  QApplication::processEvents();
  Settle(window);
  PaintPending();
  return {ThreadCpuMs() - own, WallMs() - wall};
}

// A recorded play as the window meets it: the library calls of the deal shown, then those of each
// card clicked (none after the last one).
struct TPlayCalls {
  std::string Id;
  std::vector<TLibraryCall> Shown;
  std::vector<std::vector<TLibraryCall>> Cards;
};

// The deal shown as a user meets it, the library coming from another deal, and every card of its
// recorded play clicked in turn; the times of each card when asked.
TPlayCalls PlayThroughWindow(const std::string& id, std::vector<TCardTimes>* times = nullptr) {
  TVortanix* window = Window();
  TPlayCalls play{id, {}, {}};
  DDAnswers.Clear();
  SolveOtherDealOnWorker(window);
  TakeCalls();
  ShowDeal(window, id);
  PaintPending();
  play.Shown = TakeCalls();
  while (RecordedCardToPlay(BridgeFile->DealRec) != 0) {
    const int played = CardsPlayed;
    const TCardTimes t = ClickRecordedCard(window);
    if (CardsPlayed != played + 1) throw std::runtime_error("deal " + id + ": a recorded card was refused");
    if (times) times->push_back(t);
    play.Cards.push_back(TakeCalls());
  }
  return play;
}

// The same calls made bare, in the same order from the same start, counted in made; the wall ms of
// each card's calls.
std::vector<double> BarePlay(const TPlayCalls& play, size_t& made) {
  SolveOtherDeal();
  made += BareCalls(play.Shown);
  std::vector<double> ms;
  for (const std::vector<TLibraryCall>& calls : play.Cards) {
    const double start = WallMs();
    made += BareCalls(calls);
    ms.push_back(WallMs() - start);
  }
  return ms;
}

const std::vector<TPlayCalls>& Plays() {
  static const std::vector<TPlayCalls> plays = [] {
    RecordLibraryCalls(Window());
    std::vector<TPlayCalls> found;
    for (const std::string& id : PlayIds()) found.push_back(PlayThroughWindow(id));
    return found;
  }();
  return plays;
}

// The first card of every play asks the library for the marks of its position: without a call
// recorded, the bare arms would time nothing.
bool CallsRecorded(benchmark::State& state) {
  for (const TPlayCalls& play : Plays())
    if (play.Cards.at(0).empty()) {
      state.SkipWithError(("deal " + play.Id + ": no library call recorded for its first card").c_str());
      return false;
    }
  return true;
}

// Nearest rank.
double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const size_t rank = size_t(std::ceil(share * double(values.size())));
  return values.at(std::clamp<size_t>(rank, 1, values.size()) - 1);
}

// Every card of the 20 plays, the window's run and the bare one of each play taking turns: per card
// the window thread's own work and the wait beyond the bare solve of its position, and the ratio of
// the whole plays. The time is the window's, from each click to its marks painted.
void BM_WholePlaysThroughWindow(benchmark::State& state) {
  static int turn = 0;
  if (!CallsRecorded(state)) return;
  for (auto _ : state) {
    std::vector<double> own, beyondSolve;
    double windowMs = 0, bareMs = 0;
    size_t windowCalls = 0, bareCalls = 0;
    for (const TPlayCalls& play : Plays()) {
      std::vector<TCardTimes> times;
      std::vector<double> bare;
      const bool windowFirst = turn++ % 2 == 0;
      if (!windowFirst) bare = BarePlay(play, bareCalls);
      const TPlayCalls met = PlayThroughWindow(play.Id, &times);
      if (windowFirst) bare = BarePlay(play, bareCalls);
      windowCalls += CheckSameCalls(play.Shown, met.Shown);
      if (met.Cards.size() != play.Cards.size()) throw std::runtime_error("deal " + play.Id + ": another play");
      for (size_t i = 0; i < play.Cards.size(); ++i) {
        windowCalls += CheckSameCalls(play.Cards[i], met.Cards[i]);
        own.push_back(times[i].OwnMs);
        beyondSolve.push_back(times[i].ClickToPaintMs - bare[i]);
        windowMs += times[i].ClickToPaintMs;
        bareMs += bare[i];
      }
    }
    state.SetIterationTime(windowMs / 1e3);
    state.counters["cards"] = double(own.size());
    state.counters["own_p95_ms"] = Percentile(own, 0.95);
    state.counters["own_max_ms"] = *std::max_element(own.begin(), own.end());
    state.counters["wait_p95_ms"] = Percentile(beyondSolve, 0.95);
    state.counters["bare_s"] = bareMs / 1e3;
    state.counters["ratio"] = windowMs / bareMs;
    CountWork(state, double(windowCalls), double(bareCalls));
  }
}

// The card after the opening lead. Warm: the library has just solved the opening lead of the deal,
// as at the table; cold: it comes to the position from another deal.
void BM_CardClickToMarksThroughWindow(benchmark::State& state, bool cold) {
  TVortanix* window = Window();
  if (!CallsRecorded(state)) return;
  size_t calls = 0;
  for (auto _ : state) {
    for (const TPlayCalls& play : Plays()) {
      state.PauseTiming();
      DDAnswers.Clear();  // the opening lead solved by the library, as a user meets it
      TakeCalls();
      ShowDeal(window, play.Id);
      window->repaint();  // the deal's own drawing done before the click
      QApplication::processEvents();
      CheckSameCalls(play.Shown, TakeCalls());
      if (cold) {
        SolveOtherDealOnWorker(window);
        TakeCalls();
      }
      state.ResumeTiming();
      ClickRecordedCard(window);
      state.PauseTiming();
      calls += CheckSameCalls(play.Cards.at(0), TakeCalls());
      state.ResumeTiming();
    }
  }
  CountWork(state, double(calls) / double(state.iterations()));
}

void BM_BareSolvesOfTheSamePositions(benchmark::State& state, bool cold) {
  if (!CallsRecorded(state)) return;
  size_t calls = 0;
  for (auto _ : state) {
    for (const TPlayCalls& play : Plays()) {
      state.PauseTiming();
      BareCalls(play.Shown);
      if (cold) SolveOtherDeal();
      state.ResumeTiming();
      calls += BareCalls(play.Cards.at(0));
    }
  }
  CountWork(state, double(calls) / double(state.iterations()));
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
    TakeCalls();
    BridgeFile->DealRec.ID = slowId;
    window->ProcessDeal(false);
    TStallMeter stalls;
    Settle(window);
    state.counters["solve_ms"] = double(stalls.Elapsed());
    state.SetIterationTime(double(stalls.Longest()) / 1e3);
    CountWork(state, double(TakeCalls().size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path robots = fs::path(VORTANIX_TESTDATA) / "pbn/collection/AlsNat4-Final_excerpt.pbn";
  if (!fs::exists(robots)) {
    std::cerr << "test data folder absent: " << VORTANIX_TESTDATA << "\n";
    return 1;
  }
  TWindowBench bench(argc, argv);
  TVortanix* window = Window();
  OpenCollection("robots.pbn", ReadFile(robots) + "\n" + SlowDealPbn());
  Plays();
  for (bool cold : {false, true})
    for (auto [name, function] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&, bool)>>{
             {"BM_CardClickToMarksThroughWindow", BM_CardClickToMarksThroughWindow},
             {"BM_BareSolvesOfTheSamePositions", BM_BareSolvesOfTheSamePositions}})
      RegisterMedians(std::string(name) + (cold ? "Cold" : ""), 5, function, cold)->Iterations(2);
  benchmark::RegisterBenchmark("BM_WholePlaysThroughWindow", BM_WholePlaysThroughWindow)
      ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
  benchmark::RegisterBenchmark("BM_LongestStallDuringSlowSolve", BM_LongestStallDuringSlowSolve)
      ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
  const std::string whole = "BM_WholePlaysThroughWindow";
  int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_CardClickToMarksThroughWindow", "BM_BareSolvesOfTheSamePositions",
                            "the card after the opening lead clicked to its marks painted, through the window / bare "
                            "library, 20 deals", ""},
                           {"BM_CardClickToMarksThroughWindowCold", "BM_BareSolvesOfTheSamePositionsCold",
                            "the same, each position met cold by the library", ""}},
                          {}, {{"BM_LongestStallDuringSlowSolve", "longest window-thread stall during a slow solve", "50"}},
                          {},
                          {{whole, "own_p95_ms", "every card of 20 whole plays: the window thread's own work, p95", "ms", "4"},
                           {whole, "own_max_ms", "the same, the longest", "ms", "16.7"},
                           {whole, "wait_p95_ms", "click to marks painted beyond the bare solve of the position, p95",
                            "ms", "16.7"},
                           {whole, "ratio", "the whole plays clicked to their marks painted, through the window / bare "
                            "library", "", ""}});
  delete window;
  BridgeFile.reset();
  std::error_code ignored;
  fs::remove_all(Folder, ignored);
  bench.End(status);
}
