#pragma once
// Runs the benchmarks and tells the time of one against its baseline measured in the same run: the
// medians of benchmarks run with repetitions, since a busy machine makes single runs vary.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"

// "label: measured / baseline (goal: at most goal)"; no goal for an empty one.
struct RatioLine {
  std::string measured, baseline, label, goal;
};
// "label: count / time of benchmark deals/s (goal: at least goal)".
struct RateLine {
  std::string benchmark;
  double count;
  std::string label, goal;
};
// "label: time of benchmark ms (goal: at most goal ms)".
struct TimeLine {
  std::string benchmark, label, goal;
};

// "label: time of measured - time of baseline ms (goal: at most goal ms)".
struct DifferenceLine {
  std::string measured, baseline, label, goal;
};

// "label: counter of benchmark unit (goal: at most goal unit)"; no goal for an empty one.
struct CounterLine {
  std::string benchmark, counter, label, unit, goal;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A median comes after the repetitions it sums up, so it is the value kept.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / Unit(run.time_unit);
        counters[run.run_name.function_name] = run.counters;
      }
    ConsoleReporter::ReportRuns(runs);
  }

  void Print(const RatioLine& line) const {
    auto m = seconds.find(line.measured), b = seconds.find(line.baseline);
    if (m != seconds.end() && b != seconds.end())
      std::cout << line.label << ": " << FloatToFixed(m->second / b->second, 2)
                << (line.goal.empty() ? "" : " (goal: at most " + line.goal + ")") << "\n";
  }

  void Print(const RateLine& line) const {
    auto m = seconds.find(line.benchmark);
    if (m != seconds.end())
      std::cout << line.label << ": " << FloatToFixed(line.count / m->second, 0) << " deals/s (goal: at least "
                << line.goal << ")\n";
  }

  void Print(const DifferenceLine& line) const {
    auto m = seconds.find(line.measured), b = seconds.find(line.baseline);
    if (m != seconds.end() && b != seconds.end())
      std::cout << line.label << ": " << FloatToFixed((m->second - b->second) * 1e3, 2) << " ms (goal: at most "
                << line.goal << " ms)\n";
  }

  void Print(const CounterLine& line) const {
    auto m = counters.find(line.benchmark);
    if (m == counters.end()) return;
    auto c = m->second.find(line.counter);
    if (c == m->second.end()) return;
    const std::string unit = line.unit.empty() ? "" : " " + line.unit;
    std::cout << line.label << ": " << FloatToFixed(c->second.value, 2) << unit
              << (line.goal.empty() ? "" : " (goal: at most " + line.goal + unit + ")") << "\n";
  }

  void Print(const TimeLine& line) const {
    auto m = seconds.find(line.benchmark);
    if (m != seconds.end())
      std::cout << line.label << ": " << FloatToFixed(m->second * 1e3, 2) << " ms (goal: at most " << line.goal << " ms)\n";
  }

 private:
  static double Unit(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kMillisecond: return 1e3;
      case benchmark::kMicrosecond: return 1e6;
      case benchmark::kNanosecond: return 1e9;
      default: return 1;
    }
  }

  std::map<std::string, double> seconds;
  std::map<std::string, benchmark::UserCounters> counters;
};

// A benchmark timed in real time and told by the median of its repetitions, since a busy machine
// makes single runs vary.
template <class... TFunctionAndArgs>
benchmark::internal::Benchmark* RegisterMedians(const std::string& name, int repetitions,
                                                TFunctionAndArgs&&... function) {
  return benchmark::RegisterBenchmark(name.c_str(), std::forward<TFunctionAndArgs>(function)...)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(repetitions)
      ->ReportAggregatesOnly(true);
}

inline void RunBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioLine>& ratios,
                                    const std::vector<RateLine>& rates = {}, const std::vector<TimeLine>& times = {},
                                    const std::vector<DifferenceLine>& differences = {},
                                    const std::vector<CounterLine>& counterLines = {}) {
  // The repetitions of the benchmarks take turns, so that a slow spell of the machine falls on both
  // sides of a ratio.
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const RatioLine& line : ratios) reporter.Print(line);
  for (const RateLine& line : rates) reporter.Print(line);
  for (const TimeLine& line : times) reporter.Print(line);
  for (const DifferenceLine& line : differences) reporter.Print(line);
  for (const CounterLine& line : counterLines) reporter.Print(line);
}
