#pragma once

#include <cmath>
#include <cstdio>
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

  // `value` must stay at or below `most` (a ratio against a baseline by default).
  void atMost(const std::string& figure, double value, double most, const char* unit = "x") {
    judge(figure, value, "at most", most, unit, std::isfinite(value) && value <= most);
  }
  // `value` must reach at least `least`.
  void atLeast(const std::string& figure, double value, double least, const char* unit = "x") {
    judge(figure, value, "at least", least, unit, std::isfinite(value) && value >= least);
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
  void judge(const std::string& figure, double value, const char* bound, double limit, const char* unit, bool met) {
    if (!std::isfinite(value)) {
      notMeasured(figure, "a side measured nothing");
      return;
    }
    std::printf("verdict: | %s | %s | %.3g%s | %s %.3g%s | %s |\n", benchmark_.c_str(), figure.c_str(), value, unit,
                bound, limit, unit, met ? "met" : "missed");
    if (!met) ++missed_;
  }

  std::string benchmark_;
  int missed_ = 0;
};
