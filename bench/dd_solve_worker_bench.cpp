// Positions of a recorded play solved through the solve worker, each request answered and applied to
// the marks on the window thread, beside bare library calls of the same positions in the same run;
// and the longest the window thread waits between two timer ticks while a slow solve runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <iostream>
#include <optional>

#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "dds_testdata.h"
#include "paired_times.h"
#include "display/dd_solve_worker.h"
#include "ratio_reporter.h"
#include "stall_meter.h"

namespace {

constexpr int PositionCount = 20;

TDDSolveWorker* Worker = nullptr;

// The first recorded play of the regression list long enough.
const ddsdata::Hand& Play() {
  static const ddsdata::Hand play = [] {
    for (const ddsdata::Hand& h : ddsdata::ReadHands("list100.txt"))
      if (h.play.size() >= PositionCount) return h;
    throw std::runtime_error("no recorded play of 20 cards");
  }();
  return play;
}

TFillRecord& SeatPlay() {
  static TFillRecord rec;
  const ddsdata::Hand& h = Play();
  THand first;
  PbnToDeal(h.deal, first, rec.CardMasks);
  DealToLiveHands(rec.CardMasks);
  rec.Trump = h.Strain();
  rec.DeclarerSeat = h.Declarer();
  rec.Level = 1;
  rec.Valid = true;
  ResetPlayState();
  SeatToPlay = TrickLeader = THand(h.leader);
  DealCardMarks();
  return rec;
}

// Walks the first positions of the play; at each the solve is made by solve(rec), then the recorded card is played.
template <class Solve>
void WalkPositions(Solve solve) {
  TFillRecord& rec = SeatPlay();
  for (int i = 0; i < PositionCount; ++i) {
    solve(rec);
    SelectedCard = Play().play[i];
    if (!PlaySelectedCard(rec)) throw std::runtime_error("a recorded card is not held");
  }
}

const std::vector<deal>& PositionDeals() {
  static const std::vector<deal> deals = [] {
    std::vector<deal> found;
    WalkPositions([&](TFillRecord& rec) { found.push_back(PositionToSolve(rec.Trump)); });
    return found;
  }();
  return deals;
}

// One request through the worker, the window thread's events run until its answer is back.
TDDWorkerAnswer SolveThroughWorker(const deal& position, int solutions);

// The other deal solved by the thread that solves the timed positions, as the bare side does.
void SolveOtherDealOnWorker() { SolveThroughWorker(OtherDeal(), 1); }

TDDWorkerAnswer SolveThroughWorker(const deal& position, int solutions) {
  std::optional<TDDWorkerAnswer> answer;
  QEventLoop loop;
  auto connection = QObject::connect(Worker, &TDDSolveWorker::Solved, [&](const TDDWorkerAnswer& a) {
    answer = a;
    loop.quit();
  });
  Worker->Request(position, solutions);
  if (!answer) loop.exec();
  QObject::disconnect(connection);
  return *answer;
}

// Times run, each time after the thread that solves in it has solved another deal; the solves of an
// iteration are its work.
template <class Run>
void TimedSolves(benchmark::State& state, void (*solveOtherDeal)(), Run run) {
  long long solves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    solveOtherDeal();
    state.ResumeTiming();
    solves += SolvesOf(run);
  }
  CountWork(state, double(solves) / double(state.iterations()));
}

void BM_PositionsThroughWorker(benchmark::State& state) {
  TimedSolves(state, SolveOtherDealOnWorker, [] {
    WalkPositions([](TFillRecord& rec) {
      if (!PrepareBeforeEachPlay(rec)) throw std::runtime_error("no solve");
      const TDDWorkerAnswer answer = SolveThroughWorker(PositionToSolve(rec.Trump), BeforeEachPlaySolutions);
      FinishBeforeEachPlay(rec, TPreselect::BestCard, &answer.Solve);
    });
  });
}

// The same walk solved in place on the window thread: what the worker's hand-over costs beyond it.
void BM_PositionsBlocking(benchmark::State& state) {
  TimedSolves(state, SolveOtherDeal, [] { WalkPositions([](TFillRecord& rec) { BeforeEachPlay(rec, TPreselect::BestCard); }); });
}

void BM_PositionsBare(benchmark::State& state) {
  TimedSolves(state, SolveOtherDeal, [] {
    futureTricks fut;
    for (const deal& d : PositionDeals()) benchmark::DoNotOptimize(DDLib.SolveBoard(d, -1, BeforeEachPlaySolutions, 1, &fut, 0));
  });
}

// A position of one card in each hand, through the worker and bare: the time of a request's round
// trip beyond its solve.
void BM_OneTrickThroughWorker(benchmark::State& state) {
  long long solves = 0;
  for (auto _ : state) solves += SolvesOf([] { SolveThroughWorker(OtherDeal(), 1); });
  CountWork(state, double(solves) / double(state.iterations()));
}

void BM_OneTrickBare(benchmark::State& state) {
  long long solves = 0;
  for (auto _ : state) solves += SolvesOf(SolveOtherDeal);
  CountWork(state, double(solves) / double(state.iterations()));
}

// The time is the longest gap between two 10 ms ticks on the window thread during the opening lead's
// solve of a slow deal.
void BM_LongestStallDuringSlowSolve(benchmark::State& state) {
  static const deal lead = ddsdata::OpeningLeadPosition(ddsdata::ReadHands("thomas1.txt").at(0));
  for (auto _ : state) {
    SolveOtherDealOnWorker();
    TStallMeter stalls;
    const long long solves = SolvesOf([] { SolveThroughWorker(lead, BeforeEachPlaySolutions); });
    state.counters["solve_ms"] = double(stalls.Elapsed());
    state.SetIterationTime(double(stalls.Longest()) / 1e3);
    CountWork(state, double(solves));
  }
}

BENCHMARK(BM_PositionsThroughWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(7);
BENCHMARK(BM_PositionsBlocking)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(7);
BENCHMARK(BM_PositionsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(7);
BENCHMARK(BM_OneTrickThroughWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_OneTrickBare)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_LongestStallDuringSlowSolve)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (!std::filesystem::exists(ddsdata::Folder())) {
    std::cerr << "test data folder absent: " << ddsdata::Folder() << "\n";
    EndProcess(1);
  }
  QCoreApplication app(argc, argv);
  if (LoadDDLibrary() != 0) EndProcess(1);
  CountLibrarySolves();
  CreateSeats();
  int status = 0;
  {
    TDDSolveWorker worker;
    Worker = &worker;
    PositionDeals();
    SolveThroughWorker(PositionDeals()[0], 1);  // the worker's first call, outside the timing
    status = RunBenchmarksWithRatios(argc, argv,
                            {{"BM_PositionsThroughWorker", "BM_PositionsBare",
                              "20 positions through the solve worker, answers applied / bare library", "1.1"},
                             {"BM_PositionsBlocking", "BM_PositionsBare",
                              "the same solved in place on the window thread / bare library", ""}},
                            {}, {{"BM_LongestStallDuringSlowSolve", "longest window-thread stall during a slow solve", "50"}},
                            {{"BM_OneTrickThroughWorker", "BM_OneTrickBare",
                              "a request's round trip through the worker beyond its solve (one trick)", ""}});
    Worker = nullptr;
  }
  FreeSeats();
  EndProcess(status);  // the library crashes in its own finaliser at a normal exit
}
