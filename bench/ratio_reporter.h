#pragma once
// Runs the benchmarks and tells the time of one against its baseline measured in the same run: the
// medians of benchmarks run with repetitions, since a busy machine makes single runs vary.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/numbers.h"

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A median comes after the repetitions it sums up, so it is the value kept.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "label: time (goal: at most goal ms)" when the benchmark ran, in its own unit (milliseconds).
  void PrintTime(const std::string& measured, const std::string& label, const std::string& goal) const {
    auto m = seconds.find(measured);
    if (m != seconds.end()) std::cout << label << ": " << FloatToFixed(m->second, 2) << " ms (goal: at most " << goal << " ms)\n";
  }

  // Prints "label: ratio (goal: at most goal)" when both benchmarks ran.
  void PrintRatio(const std::string& measured, const std::string& baseline, const std::string& label,
                  const std::string& goal) const {
    auto m = seconds.find(measured), b = seconds.find(baseline);
    if (m != seconds.end() && b != seconds.end())
      std::cout << label << ": " << FloatToFixed(m->second / b->second, 2) << " (goal: at most " << goal << ")\n";
  }

 private:
  std::map<std::string, double> seconds;
};

inline void RunBenchmarksWithRatio(int argc, char** argv, const std::string& measured, const std::string& label,
                                   const std::string& goal) {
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
  reporter.PrintRatio(measured, "BM_BareInsert", label, goal);
}
