#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

// A heap whose free resident bytes the test sets; a release takes them down to `leftAfterRelease`
// at once and is remembered with its time. What moves on the screen is what the client's release
// waits for.
class ScreenLeftHeapReleaseTest : public ::testing::Test {
 protected:
  ScreenFixture screen;
  qint64 freeResident = 0;
  qint64 leftAfterRelease = 2 * kMiB;
  std::vector<qint64> releasedAtMs;
  ScreenLeftHeapRelease release{{[this] { return freeResident; },
                                 [this](auto done) {
                                   releasedAtMs.push_back(screen.clock().nowMs());
                                   freeResident = leftAfterRelease;
                                   done(freeResident);
                                 }},
                                ScreenLeftHeapRelease::screenMoves};
  qint64 startMs = screen.clock().nowMs();
  ScreenLeftHeapReleaseTest() { release.setEnabled(true); }
};

TEST_F(ScreenLeftHeapReleaseTest, ReleasesOnceTheClientHasSettledAfterAScreenLeft) {
  freeResident = 40 * kMiB;
  release.screenLeft();
  screen.advance(ScreenLeftHeapRelease::kSettleMs - 1);
  EXPECT_TRUE(releasedAtMs.empty()) << "released before the client settled";
  // Another screen leaving puts it off again.
  release.screenLeft();
  screen.advance(ScreenLeftHeapRelease::kSettleMs - 1);
  EXPECT_TRUE(releasedAtMs.empty());
  screen.advance(1);
  ASSERT_EQ(releasedAtMs.size(), 1u);
  EXPECT_EQ(releasedAtMs[0] - startMs, 2 * ScreenLeftHeapRelease::kSettleMs - 1);
  screen.advance(60000);
  EXPECT_EQ(releasedAtMs.size(), 1u) << "released again with nothing more left";
}

// Nothing is given back while a scroll or a transition that started as the client was settling
// still moves (started two frames before, so that it is on its way when the release is
// considered); the release follows soon after the motion ends.
TEST_F(ScreenLeftHeapReleaseTest, GivesNothingBackDuringAScrollOrATransition) {
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  auto* scroll = new ScrollView(navigation->topViewController()->view());
  scroll->setGeometry(0, 0, 300, 300);
  scroll->setContentSize(QSizeF(300, 3000));
  screen.advance(0);
  struct Motion {
    const char* what;
    std::function<void()> start;
    std::function<bool()> moving;
  };
  const Motion motions[] = {
      {"a scroll", [scroll] { scroll->setContentOffset(QPointF(0, scroll->contentOffset().y() > 0 ? 0 : 2000), true); },
       [scroll] { return scroll->contentOffset().y() != 0 && scroll->contentOffset().y() != 2000; }},
      {"a push", [navigation] { navigation->pushViewController(new ViewController, true); },
       [navigation] { return navigation->isTransitioning(); }},
      {"a pop", [navigation] { navigation->popViewControllerAnimated(true); }, [navigation] { return navigation->isTransitioning(); }},
      {"a presentation", [navigation] { navigation->presentViewController(new ViewController, true); },
       [navigation] { return navigation->isTransitioning(); }},
  };
  for (const Motion& motion : motions) {
    freeResident += 40 * kMiB;
    const std::size_t before = releasedAtMs.size();
    release.screenLeft();
    screen.advance(ScreenLeftHeapRelease::kSettleMs - 2 * Animation::kFrameMs);
    motion.start();
    screen.advance(Animation::kFrameMs);
    ASSERT_TRUE(motion.moving()) << motion.what << " did not move";
    while (motion.moving()) {
      EXPECT_EQ(releasedAtMs.size(), before) << "released during " << motion.what;
      screen.advance(Animation::kFrameMs);
    }
    screen.advance(ScreenLeftHeapRelease::kRetryMs);
    EXPECT_EQ(releasedAtMs.size(), before + 1) << "no release after " << motion.what;
    screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
  }
}

// Only when much has been freed since the last release (or since the start): the free memory a
// release cannot take (thread stacks, other allocators) is not counted again and again.
TEST_F(ScreenLeftHeapReleaseTest, ReleasesOnlyWhenMuchMoreIsFreeThanAfterTheLastRelease) {
  struct Case {
    const char* what;
    qint64 freeWhenLeft;
    bool released;
  };
  // Each case a while after the one before, past the shortest interval between releases.
  const Case cases[] = {
      {"little free at the start", ScreenLeftHeapRelease::kMuchFreeBytes - 1, false},
      {"much free", 40 * kMiB, true},
      {"little more than after the release", leftAfterRelease + ScreenLeftHeapRelease::kMuchFreeBytes - 1, false},
      {"much more than after the release", leftAfterRelease + ScreenLeftHeapRelease::kMuchFreeBytes, true},
  };
  for (const Case& c : cases) {
    const std::size_t before = releasedAtMs.size();
    freeResident = c.freeWhenLeft;
    release.screenLeft();
    screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
    EXPECT_EQ(releasedAtMs.size() - before, c.released ? 1u : 0u) << c.what;
  }
}

// Off, as it is until the application turns it on, a screen left leads to nothing; turned off, what
// was pending is dropped.
TEST_F(ScreenLeftHeapReleaseTest, ReleasesNothingWhileOff) {
  freeResident = 40 * kMiB;
  release.setEnabled(false);
  release.screenLeft();
  screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
  EXPECT_TRUE(releasedAtMs.empty()) << "released while off";
  release.setEnabled(true);
  release.screenLeft();
  release.setEnabled(false);
  screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
  EXPECT_TRUE(releasedAtMs.empty()) << "released what was pending when turned off";
}

// Screens that go one after another, each freeing much, share one release in each interval: eight
// over 16 s are three releases, at the first settling and then an interval apart each.
TEST_F(ScreenLeftHeapReleaseTest, ReleasesAtMostOnceInEachInterval) {
  for (int screenGone = 0; screenGone < 8; ++screenGone) {
    freeResident += 40 * kMiB;
    release.screenLeft();
    screen.advance(2 * ScreenLeftHeapRelease::kSettleMs);
  }
  screen.advance(2 * ScreenLeftHeapRelease::kMinIntervalMs);
  ASSERT_EQ(releasedAtMs.size(), 3u);
  EXPECT_EQ(releasedAtMs[0] - startMs, ScreenLeftHeapRelease::kSettleMs);
  EXPECT_EQ(releasedAtMs[1] - releasedAtMs[0], ScreenLeftHeapRelease::kMinIntervalMs);
  EXPECT_EQ(releasedAtMs[2] - releasedAtMs[1], ScreenLeftHeapRelease::kMinIntervalMs);
}

// The process's release, told by the navigation and the presentation of screens themselves: a
// screen popped or dismissed with much free leads to one release, none while a scroll started
// during the settling moves, and a screen that leaves while that release still runs (queued
// behind other work on the pool) to one more once it ends. The heap is a fake: a release is
// recorded and finishes when the test says.
class ScreenLeftSharedHeapReleaseTest : public ::testing::Test {
 protected:
  ScreenFixture screen;
  qint64 freeResident = 0;
  std::vector<qint64> releasedAtMs;
  std::function<void(qint64)> running;
  ScreenLeftHeapRelease& release = ScreenLeftHeapRelease::shared();
  NavigationController* navigation = new NavigationController(new ViewController);
  ScrollView* scroll = nullptr;

  ScreenLeftSharedHeapReleaseTest() {
    release.setHeap({[this] { return freeResident; },
                     [this](auto done) {
                       releasedAtMs.push_back(screen.clock().nowMs());
                       running = std::move(done);
                     }});
    release.setEnabled(true);
    screen.window().setRootViewController(navigation);
    scroll = new ScrollView(navigation->topViewController()->view());
    scroll->setGeometry(0, 0, 300, 300);
    scroll->setContentSize(QSizeF(300, 3000));
    screen.advance(0);
  }
  ~ScreenLeftSharedHeapReleaseTest() override {
    release.setEnabled(false);
    release.setHeap(ScreenLeftHeapRelease::processHeap());
  }

  void finishRelease(qint64 freeAfter) {
    ASSERT_TRUE(running) << "no release runs";
    freeResident = freeAfter;
    std::exchange(running, {})(freeAfter);
  }

  struct Leaving {
    const char* how;
    std::function<void()> showAndLeave;
  };
  // A screen shown and left again, each way a screen goes.
  std::vector<Leaving> leavings() {
    return {
        {"popped",
         [this] {
           navigation->pushViewController(new ViewController, false);
           screen.advance(0);
           navigation->popViewControllerAnimated(true);
         }},
        {"dismissed",
         [this] {
           navigation->presentViewController(new ViewController, false);
           screen.advance(0);
           navigation->dismissViewControllerAnimated(true);
         }},
    };
  }
};

TEST_F(ScreenLeftSharedHeapReleaseTest, AScreenLeftWithMuchFreeLeadsToOneReleaseNoneWhileAScrollMoves) {
  for (const Leaving& leaving : leavings()) {
    const std::size_t before = releasedAtMs.size();
    freeResident += 40 * kMiB;
    leaving.showAndLeave();
    // The screen has gone once its transition ends; a scroll starts two frames before the client
    // would have settled, so that it is on its way when the release is considered.
    while (ViewController::isAnyTransitioning()) screen.advance(Animation::kFrameMs);
    screen.advance(ScreenLeftHeapRelease::kSettleMs - 2 * Animation::kFrameMs);
    EXPECT_EQ(releasedAtMs.size(), before) << "released before the client settled, the screen " << leaving.how;
    scroll->setContentOffset(QPointF(0, scroll->contentOffset().y() > 0 ? 0 : 2000), true);
    screen.advance(Animation::kFrameMs);
    ASSERT_TRUE(ScrollView::isAnyMoving()) << "the scroll did not move";
    while (ScrollView::isAnyMoving()) {
      EXPECT_EQ(releasedAtMs.size(), before) << "released during a scroll, the screen " << leaving.how;
      screen.advance(Animation::kFrameMs);
    }
    screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
    EXPECT_EQ(releasedAtMs.size(), before + 1) << "the screen " << leaving.how;
    if (running) finishRelease(2 * kMiB);
    screen.advance(ScreenLeftHeapRelease::kMinIntervalMs);
    EXPECT_EQ(releasedAtMs.size(), before + 1) << "released again with nothing more left, the screen " << leaving.how;
  }
}

TEST_F(ScreenLeftSharedHeapReleaseTest, AScreenLeftWhileAReleaseRunsLeadsToOneMoreOnceItEnds) {
  const std::vector<Leaving> ways = leavings();
  freeResident = 40 * kMiB;
  ways[0].showAndLeave();
  screen.advance(2 * ScreenLeftHeapRelease::kSettleMs);
  ASSERT_EQ(releasedAtMs.size(), 1u);
  // Another screen goes, freeing as much again, while the first release is still queued.
  freeResident += 40 * kMiB;
  ways[1].showAndLeave();
  screen.advance(2 * ScreenLeftHeapRelease::kSettleMs);
  EXPECT_EQ(releasedAtMs.size(), 1u) << "a second release while the first ran";
  finishRelease(42 * kMiB);
  screen.advance(2 * ScreenLeftHeapRelease::kMinIntervalMs);
  ASSERT_EQ(releasedAtMs.size(), 2u) << "the screen left during the release was not considered again";
  EXPECT_EQ(releasedAtMs[1] - releasedAtMs[0], ScreenLeftHeapRelease::kMinIntervalMs);
  finishRelease(2 * kMiB);
  screen.advance(2 * ScreenLeftHeapRelease::kMinIntervalMs);
  EXPECT_EQ(releasedAtMs.size(), 2u);
}

}  // namespace
