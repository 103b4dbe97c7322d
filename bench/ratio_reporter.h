#pragma once
// Runs the benchmarks and tells the time of one against its baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include "core/numbers.h"

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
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

inline void RunBenchmarksWithRatio(int& argc, char** argv, const std::string& measured, const std::string& label,
                                   const std::string& goal) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatio(measured, "BM_BareInsert/real_time", label, goal);
}
