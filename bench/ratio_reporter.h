#pragma once
// Runs the benchmarks and tells the time of one against its baseline measured in the same run: the
// medians of benchmarks run with repetitions, since a busy machine makes single runs vary.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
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

// "label: time of measured - time of baseline ms (goal: at most goal ms)"; no goal for an empty one.
struct DifferenceLine {
  std::string measured, baseline, label, goal;
};

// "label: counter of benchmark unit (goal: at most goal unit)"; no goal for an empty one.
struct CounterLine {
  std::string benchmark, counter, label, unit, goal;
};

// "label: time of larger / time of smaller (linear: linear)": how a cost grows with its input, the
// two runs of one reading on inputs of two sizes. Their work differs by design, so it is not matched.
struct GrowthLine {
  std::string larger, smaller, label, linear;
};

// The work an arm did in one iteration (the rows it wrote, the calls it made, the deals it listed), so
// that the run fails when the two arms of a ratio did not do the same.
inline void CountWork(benchmark::State& state, double work) { state.counters["work"] = work; }
// The same for a benchmark that times both arms in each run.
inline void CountWork(benchmark::State& state, double work, double bareWork) {
  state.counters["work"] = work;
  state.counters["bare_work"] = bareWork;
}

// The status of a program whose benchmarks ran but one did no work it counts, or two arms of a ratio
// did other work.
inline constexpr int DifferentWorkStatus = 3;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A median comes after the repetitions it sums up, so it is the value kept.
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        seconds[name] = run.GetAdjustedRealTime() / Unit(run.time_unit);
        counters[name] = run.counters;
      }
      if (run.error_occurred) stopped.insert(name);
      // repetitions whose work varied do not all match the other arm, whatever their median; the
      // spread of work that did not vary is a few parts in 10^8 of it, the rounding of the statistics
      auto work = run.counters.find("work");
      if (run.aggregate_name == "stddev" && work != run.counters.end())
        spread[name] = work->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The arms of every ratio that ran did the same work, and some, and every benchmark counted work
  // and did some; else each fault on the error output.
  bool SameWork(const std::vector<RatioLine>& ratios, const std::vector<DifferenceLine>& differences) const {
    std::vector<std::string> faults;
    for (const auto& [name, stddev] : spread)
      if (counters.count(name) && stddev > 1e-6 * std::abs(Work(name, "work")))
        faults.push_back(name + ": its repetitions did different work");
    auto pair = [&](const std::string& measured, const std::string& baseline, const std::string& label) {
      if (!counters.count(measured) || !counters.count(baseline)) return;  // not run
      const double m = Work(measured, "work"), b = Work(baseline, "work");
      if (!(m > 0 && m == b))
        faults.push_back(label + ": " + measured + " did " + Told(m) + ", " + baseline + " " + Told(b));
    };
    for (const RatioLine& line : ratios) pair(line.measured, line.baseline, line.label);
    for (const DifferenceLine& line : differences) pair(line.measured, line.baseline, line.label);
    // an arm that did nothing, or that does not say what it did, and still took its time proves
    // nothing; one that stopped with an error says so itself
    for (const auto& [name, values] : counters)
      if (!values.count("work") && !stopped.count(name))
        faults.push_back(name + ": it counts no work");
      else if (values.count("work") && !(Work(name, "work") > 0))
        faults.push_back(name + ": it did no work");
    // a benchmark that times both arms itself tells its ratio
    for (const auto& [name, values] : counters)
      if (values.count("ratio") || values.count("bare_work")) {
        const double m = Work(name, "work"), b = Work(name, "bare_work");
        if (!(m > 0 && m == b)) faults.push_back(name + ": the program did " + Told(m) + ", the bare arm " + Told(b));
      }
    for (const std::string& fault : faults) std::cerr << "the work does not hold: " << fault << "\n";
    return faults.empty();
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
      std::cout << line.label << ": " << FloatToFixed((m->second - b->second) * 1e3, 3) << " ms"
                << (line.goal.empty() ? "" : " (goal: at most " + line.goal + " ms)") << "\n";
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

  void Print(const GrowthLine& line) const {
    auto m = seconds.find(line.larger), b = seconds.find(line.smaller);
    if (m != seconds.end() && b != seconds.end())
      std::cout << line.label << ": " << FloatToFixed(m->second / b->second, 2) << " (linear: " << line.linear << ")\n";
  }

  void Print(const TimeLine& line) const {
    auto m = seconds.find(line.benchmark);
    if (m != seconds.end())
      std::cout << line.label << ": " << FloatToFixed(m->second * 1e3, 2) << " ms (goal: at most " << line.goal << " ms)\n";
  }

 private:
  // NaN when the benchmark counts no such work.
  double Work(const std::string& name, const std::string& counter) const {
    auto c = counters.at(name).find(counter);
    return c == counters.at(name).end() ? std::nan("") : c->second.value;
  }
  static std::string Told(double work) { return std::isnan(work) ? "no work it counts" : FloatToFixed(work, 2); }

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
  std::map<std::string, double> spread;  // of the work of the repetitions
  std::set<std::string> stopped;  // with an error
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

// 0, or DifferentWorkStatus when a benchmark did no work it counts or two arms of a ratio did not
// do the same.
[[nodiscard]] inline int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<RatioLine>& ratios,
                                    const std::vector<RateLine>& rates = {}, const std::vector<TimeLine>& times = {},
                                    const std::vector<DifferenceLine>& differences = {},
                                    const std::vector<CounterLine>& counterLines = {},
                                    const std::vector<GrowthLine>& growths = {}) {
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
  std::cout << "figures against the baselines of the same run:\n";
  for (const RatioLine& line : ratios) reporter.Print(line);
  for (const RateLine& line : rates) reporter.Print(line);
  for (const TimeLine& line : times) reporter.Print(line);
  for (const DifferenceLine& line : differences) reporter.Print(line);
  for (const CounterLine& line : counterLines) reporter.Print(line);
  for (const GrowthLine& line : growths) reporter.Print(line);
  return reporter.SameWork(ratios, differences) ? 0 : DifferentWorkStatus;
}
