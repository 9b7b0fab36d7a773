#include "bench/support/RatioReporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// One run as Google Benchmark reports it: a repetition, or an aggregate over the repetitions.
Run runOf(const std::string& function, const std::string& args, int repetitions, double ms) {
  Run run;
  run.run_name.function_name = function;
  run.run_name.args = args;
  run.run_name.repetitions = "repeats:" + std::to_string(repetitions);
  run.family_index = 0;
  run.per_family_instance_index = 0;
  run.repetitions = repetitions;
  run.repetition_index = 0;
  run.statistics = nullptr;
  run.time_unit = benchmark::kMillisecond;
  run.iterations = 1;
  run.real_accumulated_time = ms / 1000;
  run.cpu_accumulated_time = ms / 2000;  // CPU time half the wall time, to tell the two apart
  return run;
}

// Reports one benchmark's repetitions as the library does: each repetition's time, or nothing for
// one that failed; then, when at least two worked, the aggregates of those that worked (unless
// `repetitionsShown` is false, as for a registration that reports its aggregates only).
void report(RatioReporter& reporter, const std::string& function, const std::vector<std::optional<double>>& repetitions,
            const std::string& args = "", bool repetitionsShown = true) {
  const int count = int(repetitions.size());
  std::vector<Run> runs;
  std::vector<double> worked;
  for (int i = 0; i < count; ++i) {
    Run run = runOf(function, args, count, repetitions[size_t(i)].value_or(0));
    run.repetition_index = i;
    if (repetitions[size_t(i)]) {
      worked.push_back(*repetitions[size_t(i)]);
    } else {
      run.error_occurred = true;
      run.error_message = "the job was not done";
    }
    runs.push_back(run);
  }
  const bool aggregated = worked.size() >= 2;
  if (repetitionsShown || !aggregated) reporter.ReportRuns(runs);
  if (!aggregated) return;
  std::sort(worked.begin(), worked.end());
  std::vector<Run> aggregates;
  for (const auto& [name, ms] : {std::pair{"mean", worked.front()}, std::pair{"median", worked[worked.size() / 2]}}) {
    Run aggregate = runOf(function, args, count, ms);
    aggregate.run_type = Run::RT_Aggregate;
    aggregate.aggregate_name = name;
    aggregate.repetition_index = Run::no_repetition_index;
    aggregates.push_back(aggregate);
  }
  reporter.ReportRuns(aggregates);
}

// A reporter that prints into a string, without colours.
struct QuietReporter {
  std::ostringstream table;
  RatioReporter reporter{benchmark::ConsoleReporter::OO_None};
  QuietReporter() {
    reporter.SetOutputStream(&table);
    reporter.SetErrorStream(&table);
  }
};

}  // namespace

// Google Benchmark drops a failed repetition and aggregates the rest; a side judged on the
// repetitions that happened to work would pass with its job not done.
TEST(RatioReporter, AnyFailedRepetitionLeavesItsBenchmarkUnmeasured) {
  struct Case {
    const char* what;
    std::vector<std::optional<double>> repetitions;
    double median;  // 0: not measured
  };
  const Case cases[] = {
      {"every repetition worked", {20, 30, 40}, 30},
      {"the first failed", {std::nullopt, 30, 40}, 0},
      {"one in the middle failed", {20, std::nullopt, 40}, 0},
      {"the last failed", {20, 30, std::nullopt}, 0},
      {"only one worked, no aggregates", {std::nullopt, 30, std::nullopt}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuietReporter quiet;
    report(quiet.reporter, "BM_Baseline", {10, 10, 10});
    report(quiet.reporter, "BM_AppPath", c.repetitions);
    EXPECT_DOUBLE_EQ(quiet.reporter.medianOf("BM_AppPath").real, c.median);
    EXPECT_DOUBLE_EQ(quiet.reporter.medianOf("BM_AppPath").cpu, c.median / 2);
    EXPECT_DOUBLE_EQ(quiet.reporter.timesOfRun("BM_AppPath/repeats:3_median").real, c.median);
    if (c.median == 0) {
      EXPECT_DOUBLE_EQ(quiet.reporter.timesOf("BM_AppPath").real, 0);
    }
    EXPECT_DOUBLE_EQ(quiet.reporter.medianOf("BM_Baseline").real, 10);
  }
}

// A registration that reports only its aggregates hides its repetitions, and a failed one with them.
TEST(RatioReporter, AMedianWhoseRepetitionsWereHiddenIsNotMeasured) {
  QuietReporter quiet;
  report(quiet.reporter, "BM_AppPath", {20, 30, 40}, "", false);
  EXPECT_DOUBLE_EQ(quiet.reporter.medianOf("BM_AppPath").real, 0);
  EXPECT_DOUBLE_EQ(quiet.reporter.timesOfRun("BM_AppPath/repeats:3_median").real, 0);
}

// A function run at several sizes: the size whose repetition failed is unmeasured, the others keep
// their medians, and the function as a whole is unmeasured.
TEST(RatioReporter, AFailedRepetitionAtOneSizeLeavesTheOtherSizesMeasured) {
  QuietReporter quiet;
  report(quiet.reporter, "BM_Merge", {1, 2, 3}, "100");
  report(quiet.reporter, "BM_Merge", {10, std::nullopt, 30}, "1000");
  EXPECT_DOUBLE_EQ(quiet.reporter.timesOfRun("BM_Merge/100/repeats:3_median").real, 2);
  EXPECT_DOUBLE_EQ(quiet.reporter.timesOfRun("BM_Merge/1000/repeats:3_median").real, 0);
  EXPECT_DOUBLE_EQ(quiet.reporter.medianOf("BM_Merge").real, 0);
}

// The table shows a repeated benchmark by its aggregates, and every repetition that failed, with why.
TEST(RatioReporter, TheTableShowsTheAggregatesAndEveryFailedRepetition) {
  QuietReporter quiet;
  report(quiet.reporter, "BM_AppPath", {20, std::nullopt, 40, 50});
  std::istringstream lines(quiet.table.str());
  int repetitionRows = 0;
  bool medianShown = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("BM_AppPath/repeats:4 ", 0) == 0) {
      ++repetitionRows;
      EXPECT_NE(line.find("the job was not done"), std::string::npos) << line;
    }
    medianShown = medianShown || line.rfind("BM_AppPath/repeats:4_median", 0) == 0;
  }
  EXPECT_EQ(repetitionRows, 1) << quiet.table.str();
  EXPECT_TRUE(medianShown) << quiet.table.str();
}
