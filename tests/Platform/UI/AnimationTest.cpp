/*
 * Runs Animation::animate and Animation::crossFade on a clock the fixture controls, so no real
 * time passes between checks. A test starts an animation, moves the clock with screen.advance,
 * then checks what was applied and whether the completion ran. Midway values are compared with a
 * tolerance and end values exactly. The completion's bool tells a full run (true) from an early
 * stop (false).
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace {

TEST(Animation, MovesValuesOverItsDurationAndCompletesAtTheEnd) {
  ScreenFixture screen;
  QWidget box(&screen.window());
  box.setGeometry(0, 0, 100, 100);
  View::setBackgroundColor(&box, QColor(0, 0, 0, 0));
  // Optional, so that a completion not yet called can be told from one called with false.
  std::optional<bool> finished;
  qreal constant = 10;
  Animation::animate(0.3,
                     {Tween::alpha(&box, 0.0), Tween::frame(&box, QRect(100, 200, 50, 50)),
                      Tween::backgroundColor(&box, QColor(255, 255, 255, 255)),
                      Tween::number(&box, [&] { return constant; }, 110, [&](qreal v) { constant = v; })},
                     [&](bool done) { finished = done; }, AnimationCurve::Linear);
  // Half of 300 ms on a linear curve: alpha goes 1 to 0 and reads 0.5, x goes 0 to 100 and reads
  // 50, constant goes 10 to 110 and reads 60. The tolerance is 6% of each range.
  screen.advance(150);
  EXPECT_NEAR(View::alpha(&box), 0.5, 0.06);
  EXPECT_NEAR(box.x(), 50, 6);
  EXPECT_NEAR(constant, 60, 6);
  EXPECT_FALSE(finished.has_value());
  screen.advance(150);
  ASSERT_TRUE(finished.has_value());
  EXPECT_TRUE(*finished);
  EXPECT_EQ(View::alpha(&box), 0.0);
  EXPECT_EQ(box.geometry(), QRect(100, 200, 50, 50));
  EXPECT_EQ(View::backgroundColor(&box), QColor(255, 255, 255, 255));
  EXPECT_EQ(constant, 110);
}

TEST(Animation, StoppedEarlyLandsOnTheEndValuesAndSaysItDidNotFinish) {
  ScreenFixture screen;
  QWidget box(&screen.window());
  std::optional<bool> finished;
  AnimationHandle handle = Animation::animate(1.0, {Tween::alpha(&box, 0.2)}, [&](bool done) { finished = done; });
  screen.advance(100);
  // The clock does not move after this, so stop itself must set the end value and run the
  // completion before it returns.
  handle.stop();
  EXPECT_EQ(finished, std::optional<bool>(false));
  EXPECT_DOUBLE_EQ(View::alpha(&box), 0.2);
  EXPECT_FALSE(handle.isRunning());
}

// A scroll delegate that sets the offset from did-scroll ends the animation that is moving it.
TEST(Animation, AStepThatStopsItsOwnAnimationLeavesTheEndValuesStanding) {
  ScreenFixture screen;
  QObject owner;
  // Declared before the call because the setter below captures it by reference and stops through
  // it on a later frame. The v < 1.0 guard keeps the setter from calling stop again when stop
  // hands it the end value.
  AnimationHandle handle;
  qreal first = 0, second = 0;
  std::optional<bool> finished;
  handle = Animation::animate(
      0.3,
      {Tween::number(&owner, [] { return 0.0; }, 1.0,
                     [&](qreal v) {
                       first = v;
                       if (v > 0.5 && v < 1.0) handle.stop();
                     }),
       Tween::number(&owner, [] { return 0.0; }, 1.0, [&](qreal v) { second = v; })},
      [&](bool done) { finished = done; }, AnimationCurve::Linear);
  screen.advance(1000);
  EXPECT_EQ(finished, std::optional<bool>(false));
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(second, 1.0) << "the frame that stopped it does not overwrite the end values";
}

TEST(Animation, ViewDeletedMidwayIsSkippedAndTheCompletionStillRuns) {
  ScreenFixture screen;
  auto* box = new QWidget(&screen.window());
  bool completed = false;
  Animation::animate(0.3, {Tween::frame(box, QRect(0, 0, 10, 10))}, [&](bool) { completed = true; });
  screen.advance(100);
  delete box;
  screen.advance(300);
  EXPECT_TRUE(completed);
}

TEST(Animation, ZeroDurationAppliesAtOnceAndCompletesOnTheNextTurn) {
  ScreenFixture screen;
  QWidget box(&screen.window());
  bool completed = false;
  Animation::animate(0, {Tween::alpha(&box, 0.0)}, [&](bool) { completed = true; });
  // The value is set inside animate, but the completion waits for the clock: advance(0) runs it
  // without any time passing.
  EXPECT_EQ(View::alpha(&box), 0.0);
  EXPECT_FALSE(completed);
  screen.advance(0);
  EXPECT_TRUE(completed);
}

TEST(Animation, CrossFadeShowsTheOldPictureFadingOverTheNewLook) {
  ScreenFixture screen;
  QWidget box(&screen.window());
  box.setGeometry(0, 0, 40, 40);
  box.show();
  View::setBackgroundColor(&box, Qt::red);
  bool completed = false;
  Animation::crossFade(&box, 0.2, [&] { View::setBackgroundColor(&box, Qt::blue); }, [&](bool) { completed = true; });
  EXPECT_EQ(View::backgroundColor(&box), QColor(Qt::blue));
  EXPECT_EQ(box.findChildren<QWidget*>().size(), 1) << "the snapshot lies over the view";
  screen.advance(200);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(box.findChildren<QWidget*>().isEmpty());
}

}  // namespace
