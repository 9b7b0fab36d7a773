#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each run's time per iteration, so a benchmark's main can print
// ratios against a baseline measured in the same run. Times are in each benchmark's own unit;
// a run that did not happen, or that ended in an error (a job left undone), answers 0.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0;
    double cpu = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      byName_[run.benchmark_name()] = times;
      if (run.run_type == Run::RT_Iteration) {
        byFunction_[run.run_name.function_name] = times;
      } else if (run.aggregate_name == "median") {
        medianByFunction_[run.run_name.function_name] = times;
      }
    }
  }

  // By the name the table shows, arguments and options included ("BM_DrawRow/1/iterations:300").
  Times timesOfRun(const std::string& benchmarkName) const { return find(byName_, benchmarkName); }
  // By the function alone ("BM_AppPath"), whatever options it was registered with; the last run.
  Times timesOf(const std::string& functionName) const { return find(byFunction_, functionName); }
  // The median over the repetitions of a function, which shrugs off a busy moment of a shared machine.
  Times medianOf(const std::string& functionName) const { return find(medianByFunction_, functionName); }

 private:
  static Times find(const std::map<std::string, Times>& times, const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? Times{} : found->second;
  }

  std::map<std::string, Times> byName_;
  std::map<std::string, Times> byFunction_;
  std::map<std::string, Times> medianByFunction_;
};
