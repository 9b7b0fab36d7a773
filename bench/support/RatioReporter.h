#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// Prints the usual table and keeps each run's time per iteration, so a benchmark's main can print
// ratios against a baseline measured in the same run. Times are in each benchmark's own unit; a
// run that did not happen answers 0, which no ratio accepts.
//
// A repetition that ended in an error (SkipWithError: a job left undone) spoils everything measured
// with it: Google Benchmark drops it and takes the median of the rest, which would judge a side on
// the repetitions that happened to work. So every figure of a benchmark with a failed repetition
// answers 0, and so does a median whose repetitions this reporter was not shown (a registration
// with ReportAggregatesOnly or DisplayAggregatesOnly hides them, and a failure with them). It shows
// a repeated benchmark by its aggregates alone, and every failed repetition with its message.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0;
    double cpu = 0;
  };

  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string instance = run.run_name.str();
      if (run.run_type == Run::RT_Iteration) {
        repetitionsSeen_.insert(instance);
        if (run.error_occurred) spoil(run);
      } else if (!repetitionsSeen_.count(instance)) {
        spoil(run);
      }
      if (run.error_occurred) continue;
      const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      byName_[run.benchmark_name()] = {instance, times};
      if (run.run_type == Run::RT_Iteration) {
        byFunction_[run.run_name.function_name] = times;
      } else if (run.aggregate_name == "median") {
        medianByFunction_[run.run_name.function_name] = times;
      }
    }
    ConsoleReporter::ReportRuns(shownOf(runs));
  }

  // By the name the table shows, arguments and options included ("BM_DrawRow/1/iterations:300", or
  // an aggregate's "..._median"); 0 when a repetition of that benchmark failed.
  Times timesOfRun(const std::string& benchmarkName) const {
    const auto found = byName_.find(benchmarkName);
    if (found == byName_.end() || spoiledInstances_.count(found->second.first)) return {};
    return found->second.second;
  }
  // By the function alone ("BM_AppPath"), whatever options it was registered with; the last run.
  Times timesOf(const std::string& functionName) const { return find(byFunction_, functionName); }
  // The median over the repetitions of a function, which shrugs off a busy moment of a shared machine.
  Times medianOf(const std::string& functionName) const { return find(medianByFunction_, functionName); }

 private:
  // What the table shows of one report: a batch of repetitions that aggregates will stand for
  // (two or more that worked) shows only those that failed.
  static std::vector<Run> shownOf(const std::vector<Run>& runs) {
    const auto worked = std::count_if(runs.begin(), runs.end(), [](const Run& run) {
      return run.run_type == Run::RT_Iteration && !run.error_occurred;
    });
    if (worked < 2) return runs;
    std::vector<Run> shown;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(shown),
                 [](const Run& run) { return run.run_type != Run::RT_Iteration || run.error_occurred; });
    return shown;
  }

  void spoil(const Run& run) {
    spoiledInstances_.insert(run.run_name.str());
    spoiledFunctions_.insert(run.run_name.function_name);
  }

  Times find(const std::map<std::string, Times>& times, const std::string& functionName) const {
    const auto found = times.find(functionName);
    return found == times.end() || spoiledFunctions_.count(functionName) ? Times{} : found->second;
  }

  std::map<std::string, std::pair<std::string, Times>> byName_;  // the instance each name belongs to, its times
  std::map<std::string, Times> byFunction_;
  std::map<std::string, Times> medianByFunction_;
  std::set<std::string> repetitionsSeen_;
  std::set<std::string> spoiledInstances_;
  std::set<std::string> spoiledFunctions_;
};
