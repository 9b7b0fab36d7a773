#pragma once

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

// The targets a benchmark is held to, and whether this run met them. Each check prints one row
//   verdict: | <benchmark> | <figure> | <value> | <target> | met |
// which scripts/bench.sh gathers from every benchmark into one table. A figure that could not be
// measured (a side that did not run, a job left undone) is a miss, never a pass. main returns
// exitCode(): non-zero when any target was missed.
class Verdicts {
 public:
  explicit Verdicts(std::string benchmark) : benchmark_(std::move(benchmark)) {}

  // `value` must stay at or below `most`. It is a measure that is above 0 whenever it was taken (a
  // time, a memory, a ratio of two such): 0 or below is what a side that measured nothing leaves.
  void atMost(const std::string& figure, double value, double most, const char* unit = "x") {
    if (!isMeasure(value)) return notMeasured(figure, "a side measured nothing");
    judge(figure, value, "at most", most, unit, value <= most);
  }
  // `value` must reach at least `least`; a measure as for atMost.
  void atLeast(const std::string& figure, double value, double least, const char* unit = "x") {
    if (!isMeasure(value)) return notMeasured(figure, "a side measured nothing");
    judge(figure, value, "at least", least, unit, value >= least);
  }
  // `value` must stay at or below `most`, for a figure that may rightly be 0 or below (a count of
  // faults, a difference of two measures), so that 0 cannot tell a measure from none: it counts
  // only when the benchmark hands one over.
  void atMostWhenMeasured(const std::string& figure, std::optional<double> value, double most, const char* unit = "x") {
    if (!value || !std::isfinite(*value)) return notMeasured(figure, "nothing was counted");
    judge(figure, *value, "at most", most, unit, *value <= most);
  }
  // A ratio whose baseline side measured nothing cannot be judged: a miss.
  static double ratio(double measured, double baseline) { return baseline > 0 && measured > 0 ? measured / baseline : NAN; }

  void notMeasured(const std::string& figure, const std::string& why) {
    std::printf("verdict: | %s | %s | not measured: %s | | missed |\n", benchmark_.c_str(), figure.c_str(), why.c_str());
    ++missed_;
  }

  int missed() const { return missed_; }
  int exitCode() const { return missed_ == 0 ? 0 : 1; }

 private:
  static bool isMeasure(double value) { return std::isfinite(value) && value > 0; }

  void judge(const std::string& figure, double value, const char* bound, double limit, const char* unit, bool met) {
    std::printf("verdict: | %s | %s | %.3g%s | %s %.3g%s | %s |\n", benchmark_.c_str(), figure.c_str(), value, unit,
                bound, limit, unit, met ? "met" : "missed");
    if (!met) ++missed_;
  }

  std::string benchmark_;
  int missed_ = 0;
};
