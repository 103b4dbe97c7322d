#pragma once
// The most memory one run of a reading took beyond what the process held before it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "core/numbers.h"
#include "core/text_utils.h"

// The kilobytes of a line "VmRSS:" or "VmHWM:" of the process's status.
inline double StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field))
      return double(StrToIntDef(TrimControls(line.substr(field.size(), line.size() - field.size() - 2)), 0));
  return 0;
}

// Runs read once per iteration and counts the most memory one reading took beyond what was resident
// before it (the counter "peak_MB"); after, untimed, puts back what the reading changed.
inline void MeasurePeak(benchmark::State& state, const std::function<void()>& read,
                        const std::function<void()>& after = nullptr) {
  double peakMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);  // what the reading before freed leaves the process, else it hides this one's peak
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
    const double before = StatusKb("VmRSS:");
    state.ResumeTiming();
    read();
    state.PauseTiming();
    peakMb = std::max(peakMb, (StatusKb("VmHWM:") - before) / 1024);
    if (after) after();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peakMb;
}
