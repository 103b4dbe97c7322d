#pragma once
// Times a pass through the program against the bare library calls it makes, in turns, for the
// benchmarks of solver work.
#include <benchmark/benchmark.h>

#include <ctime>

#include "core/dd_library.h"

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
inline void SolveOtherDeal() {
  futureTricks fut;
  DDLib.SolveBoard(OtherDeal(), -1, 1, 1, &fut, 0);
}

// Times the binding and the bare calls in turns, part by part, so that a change of load on the
// machine falls on both; which goes first alternates. The time is the process's processor time, all
// solver threads together, which other work on the machine disturbs far less than the clock.
class PairedTimes {
 public:
  template <class Binding, class Bare>
  void Part(Binding binding, Bare bare) {
    if (turn++ % 2 == 0) {
      bindingSeconds += Timed(binding);
      bareSeconds += Timed(bare);
    } else {
      bareSeconds += Timed(bare);
      bindingSeconds += Timed(binding);
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["binding_cpu_s"] = bindingSeconds;
    state.counters["bare_cpu_s"] = bareSeconds;
    state.counters["ratio"] = bindingSeconds / bareSeconds;
  }
  double bindingSeconds = 0, bareSeconds = 0;

 private:
  int turn = 0;

  template <class F>
  static double Timed(F f) {
    SolveOtherDeal();
    timespec start, end;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    f();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + 1e-9 * double(end.tv_nsec - start.tv_nsec);
  }
};
