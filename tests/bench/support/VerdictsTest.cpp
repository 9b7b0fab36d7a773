#include "bench/support/Verdicts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

enum class Outcome { Met, Missed, NotMeasured };

// The row a check printed and whether it counted as missed.
struct Judged {
  std::string row;
  int missed = 0;
};

template <class Check>
Judged judged(Check check) {
  Verdicts verdicts("SomeBench");
  testing::internal::CaptureStdout();
  check(verdicts);
  return {testing::internal::GetCapturedStdout(), verdicts.missed()};
}

void expectOutcome(const Judged& judged, Outcome outcome) {
  EXPECT_EQ(judged.missed, outcome == Outcome::Met ? 0 : 1) << judged.row;
  const bool notMeasured = judged.row.find("not measured") != std::string::npos;
  EXPECT_EQ(notMeasured, outcome == Outcome::NotMeasured) << judged.row;
  if (outcome != Outcome::NotMeasured) {
    EXPECT_NE(judged.row.find(outcome == Outcome::Met ? "| met |" : "| missed |"), std::string::npos) << judged.row;
  }
}

struct Case {
  const char* what;
  double value;
  double bound;
  Outcome outcome;
};

}  // namespace

// A time, a memory or a ratio of two is above 0 whenever it was taken: 0 or below is a side that
// measured nothing, and must not pass a bound it is below.
TEST(Verdicts, AMeasureAtOrBelowZeroIsNotMeasuredWhateverItsBound) {
  const Case atMostCases[] = {
      {"within", 0.8, 1.5, Outcome::Met},
      {"on the bound", 1.5, 1.5, Outcome::Met},
      {"over", 1.6, 1.5, Outcome::Missed},
      {"zero", 0, 1.5, Outcome::NotMeasured},
      {"negative", -0.4, 1.5, Outcome::NotMeasured},
      {"not a number", NAN, 1.5, Outcome::NotMeasured},
      {"infinite", INFINITY, 1.5, Outcome::NotMeasured},
  };
  for (const Case& c : atMostCases) {
    SCOPED_TRACE(c.what);
    expectOutcome(judged([&](Verdicts& v) { v.atMost("ratio", c.value, c.bound); }), c.outcome);
  }
  const Case atLeastCases[] = {
      {"over", 1.2, 0.9, Outcome::Met},
      {"under", 0.5, 0.9, Outcome::Missed},
      {"zero", 0, 0.9, Outcome::NotMeasured},
      {"not a number", NAN, 0.9, Outcome::NotMeasured},
  };
  for (const Case& c : atLeastCases) {
    SCOPED_TRACE(c.what);
    expectOutcome(judged([&](Verdicts& v) { v.atLeast("speed", c.value, c.bound); }), c.outcome);
  }
}

// A count of faults or a difference of two measures may rightly be 0 or below; such a figure counts
// only when it was handed over.
TEST(Verdicts, AFigureThatMayBeZeroCountsOnlyWhenHandedOver) {
  struct CountCase {
    const char* what;
    std::optional<double> value;
    double most;
    Outcome outcome;
  };
  const CountCase cases[] = {
      {"none counted", 0.0, 0, Outcome::Met},
      {"a difference below zero", -0.3, 1, Outcome::Met},
      {"one too many", 1.0, 0, Outcome::Missed},
      {"nothing handed over", std::nullopt, 0, Outcome::NotMeasured},
      {"not a number", NAN, 1, Outcome::NotMeasured},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectOutcome(judged([&](Verdicts& v) { v.atMostWhenMeasured("timers", c.value, c.most, ""); }), c.outcome);
  }
}
