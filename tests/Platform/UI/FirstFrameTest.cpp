/*
 * Checks when work handed to FirstFrame::afterDrawn runs, on real widgets but with a virtual
 * clock. Each test registers a counter, shows or destroys windows, lets deliverFrames carry the
 * paints through, then advances the clock. Painting and time move separately, so each wait is
 * exact to the millisecond. The scheduler is declared before the windows and so outlives them.
 */
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "Platform/UI/FirstFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

namespace FirstFrameTest {

// A window covered whole by one child, as the app's window is by its screens.
struct CoveredWindow {
  CoveredWindow() : cover(new QWidget(&window)) {
    window.resize(100, 100);
    cover->setGeometry(0, 0, 100, 100);
    // A filled background makes the cover opaque, so Qt can skip painting the window beneath it.
    cover->setAutoFillBackground(true);
  }
  // Must stay declared before cover, which is built with it as parent and deleted by it.
  QWidget window;
  QWidget* cover;
};

// Delivers the windows' exposures and paint passes, then the main queue's work.
void deliverFrames() {
  QCoreApplication::processEvents();
  MainQueue::drain();
}

// processEvents alone leaves deleteLater objects pending when no event loop is running, so they
// are asked for by type.
void forgetWatchersGone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(FirstFrame, RunsOnceTheWindowsFirstFrameHasSettled) {
  ScopedVirtualScheduler clock;
  CoveredWindow window, other;
  int runs = 0;
  FirstFrame::afterDrawn(&window.window, [&runs] { ++runs; });
  clock.advance(FirstFrame::kLatestMs);
  EXPECT_EQ(runs, 0) << "ran before anything was drawn";

  other.window.show();
  deliverFrames();
  clock.advance(FirstFrame::kLatestMs);
  EXPECT_EQ(runs, 0) << "ran on another window's frame";

  window.window.show();
  deliverFrames();
  clock.advance(FirstFrame::kSettleMs / 2);
  window.cover->update();  // the first screen's next frame
  deliverFrames();
  // One and a half settle times less 1 ms have now passed since the first frame, so only a wait
  // restarted by the second paint still holds the work back.
  clock.advance(FirstFrame::kSettleMs - 1);
  EXPECT_EQ(runs, 0) << "ran before the window had gone a while without painting";
  clock.advance(1);
  EXPECT_EQ(runs, 1);

  window.cover->update();
  deliverFrames();
  clock.advance(FirstFrame::kLatestMs);
  EXPECT_EQ(runs, 1) << "ran again on a later frame";
  forgetWatchersGone();
}

TEST(FirstFrame, AWindowThatKeepsPaintingGetsTheWorkAtTheLatest) {
  ScopedVirtualScheduler clock;
  CoveredWindow window;
  int runs = 0;
  FirstFrame::afterDrawn(&window.window, [&runs] { ++runs; });
  window.window.show();
  deliverFrames();
  const qint64 frameMs = FirstFrame::kSettleMs / 3;  // an animation that never pauses long enough
  // Elapsed stays below kLatestMs in every pass, so the assertion never meets the deadline itself.
  for (qint64 elapsed = frameMs; elapsed < FirstFrame::kLatestMs; elapsed += frameMs) {
    clock.advance(frameMs);
    ASSERT_EQ(runs, 0) << elapsed << " ms after the first frame";
    window.cover->update();
    deliverFrames();
  }
  clock.advance(FirstFrame::kLatestMs);
  EXPECT_EQ(runs, 1);
  forgetWatchersGone();
}

TEST(FirstFrame, NothingRunsForAWindowThatWentBeforeItsWorkRan) {
  ScopedVirtualScheduler clock;
  int runs = 0;
  {
    CoveredWindow gone;
    FirstFrame::afterDrawn(&gone.window, [&runs] { ++runs; });
  }
  {
    CoveredWindow drawnThenGone;
    FirstFrame::afterDrawn(&drawnThenGone.window, [&runs] { ++runs; });
    drawnThenGone.window.show();
    deliverFrames();
  }
  // A later window's frame must not set off work left by the two that are gone.
  CoveredWindow next;
  next.window.show();
  deliverFrames();
  clock.advance(FirstFrame::kLatestMs);
  EXPECT_EQ(runs, 0);
  forgetWatchersGone();
}

}  // namespace FirstFrameTest
