#pragma once
// Times a pass through the program against the bare library calls it makes, in turns, for the
// benchmarks of solver work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>

#include "core/dd_library.h"
#include "ratio_reporter.h"

// The boards and the tables of batches asked of the library so far, on whichever thread.
inline std::atomic<long long> LibrarySolves{0};

// From now on the library's boards and batches are counted in LibrarySolves as they are asked. Once
// the library is open on the thread that calls it, since the opening sets the entry points.
inline void CountLibrarySolves() {
  static const auto solveBoard = DDLib.SolveBoard;
  static const auto calcAllTables = DDLib.CalcAllTablesPBN;
  DDLib.SolveBoard = [](deal dl, int target, int solutions, int mode, futureTricks* future, int thread) {
    ++LibrarySolves;
    return solveBoard(dl, target, solutions, mode, future, thread);
  };
  DDLib.CalcAllTablesPBN = [](ddTableDealsPBN* deals, int mode, int* filter, ddTablesRes* results, allParResults* pars) {
    LibrarySolves += deals->noOfTables;
    return calcAllTables(deals, mode, filter, results, pars);
  };
}

// A small position of another deal, solved outside the timing so that each timed run starts on a
// new deal: the library keeps what it learnt of the deal it solved last.
inline const deal& OtherDeal() {
  static const deal other = [] {
    deal d{};
    d.trump = 4;
    for (int hand = 0; hand < 4; ++hand) d.remainCards[hand][hand] = 1u << 14;
    return d;
  }();
  return other;
}
// The solves asked of the library while f ran.
template <class F>
long long SolvesOf(F f) {
  const long long before = LibrarySolves;
  f();
  return LibrarySolves - before;
}

inline void SolveOtherDeal() {
  futureTricks fut;
  DDLib.SolveBoard(OtherDeal(), -1, 1, 1, &fut, 0);
}

// Times the binding and the bare calls in turns, part by part, so that a change of load on the
// machine falls on both; which goes first alternates. The time is the process's processor time, all
// solver threads together, which other work on the machine disturbs far less than the clock. The
// work of each side is the solves it asked of the library (CountLibrarySolves).
class PairedTimes {
 public:
  template <class Binding, class Bare>
  void Part(Binding binding, Bare bare) {
    if (turn++ % 2 == 0) {
      bindingSeconds += Timed(binding, bindingSolves);
      bareSeconds += Timed(bare, bareSolves);
    } else {
      bareSeconds += Timed(bare, bareSolves);
      bindingSeconds += Timed(binding, bindingSolves);
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["binding_cpu_s"] = bindingSeconds;
    state.counters["bare_cpu_s"] = bareSeconds;
    state.counters["ratio"] = bindingSeconds / bareSeconds;
    CountWork(state, double(bindingSolves), double(bareSolves));
  }
  double bindingSeconds = 0, bareSeconds = 0;
  long long bindingSolves = 0, bareSolves = 0;

 private:
  int turn = 0;

  template <class F>
  static double Timed(F f, long long& solves) {
    SolveOtherDeal();
    timespec start, end;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    solves += SolvesOf(f);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + 1e-9 * double(end.tv_nsec - start.tv_nsec);
  }
};
