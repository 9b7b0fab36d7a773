// The waits on real work (a server's answers) that run a screen on the virtual clock move that clock
// by no more than the real time they took: a condition that stays false over many quick turns never
// carries the clock past a time-out set on it before that much real time has passed.

#include "support/LoadingInSight/LoadingInSight.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ActivityIndicatorView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Quick turns: each handles nothing, so together they take a few milliseconds of real time.
constexpr int kTurnsUntilDone = 2000;

struct RealWorkWait {
  const char* name;
  // Waits on `screen` until the work it waits for is done, after `turns` turns; true when it was.
  std::function<bool(ScreenFixture& screen, SampleServer& server, int turns)> wait;
};

void PrintTo(const RealWorkWait& wait, std::ostream* os) { *os << wait.name; }

class WaitsOnRealWork : public SampleServerFixture, public testing::WithParamInterface<RealWorkWait> {
 public:
  using SampleServerFixture::settle;

 protected:
  ScreenFixture screen;
};

// A condition that holds from its `turns`-th question on.
std::function<bool()> trueAfter(int turns) {
  return [asked = 0, turns]() mutable { return ++asked >= turns; };
}

const RealWorkWait kRealWorkWaits[] = {
    {"waitTurn",
     [](ScreenFixture& screen, SampleServer&, int turns) {
       const std::function<bool()> done = trueAfter(turns);
       QElapsedTimer pace;
       pace.start();
       while (!done()) screen.waitTurn(pace);
       return true;
     }},
    {"settle", [](ScreenFixture& screen, SampleServer&, int turns) { return WaitsOnRealWork::settle(screen, trueAfter(turns)); }},
    {"settleUntilNothingLoads",
     [](ScreenFixture& screen, SampleServer& server, int turns) {
       // A spinner in sight until the work is done.
       auto* spinner = new ActivityIndicatorView(ActivityIndicatorViewStyleGray, screen.window().contentHost());
       spinner->show();
       spinner->startAnimating();
       const std::function<bool()> done = trueAfter(turns);
       const QString loading = settleUntilNothingLoads(screen, server, 0, TestEnvironment::kHungAfterMs, [&] {
         if (done()) spinner->stopAnimating();
       });
       delete spinner;
       return loading.isEmpty();
     }},
};

TEST_P(WaitsOnRealWork, MoveTheClockByNoMoreThanTheRealTimeTheyTook) {
  const qint64 before = screen.clock().nowMs();
  QElapsedTimer wall;
  wall.start();
  ASSERT_TRUE(GetParam().wait(screen, server(), kTurnsUntilDone));
  const qint64 wallMs = wall.elapsed();
  EXPECT_LE(screen.clock().nowMs() - before, wallMs) << "the clock ran ahead of the real time the wait took";
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitsOnRealWork, testing::ValuesIn(kRealWorkWaits),
                         [](const testing::TestParamInfo<RealWorkWait>& info) { return std::string(info.param.name); });

}  // namespace
