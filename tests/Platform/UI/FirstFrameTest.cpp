#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/FirstFrame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

namespace {

// A window covered whole by one child, as the app's window is by its screens.
struct CoveredWindow {
  CoveredWindow() : cover(new QWidget(&window)) {
    window.resize(100, 100);
    cover->setGeometry(0, 0, 100, 100);
    cover->setAutoFillBackground(true);
  }
  QWidget window;
  QWidget* cover;
};

// Delivers the windows' exposures and paint passes, then the main queue's work.
void deliverFrames() {
  QCoreApplication::processEvents();
  MainQueue::drain();
}

void forgetWatchersGone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST(FirstFrame, RunsOnceAfterTheFirstFrameOfItsWindowOnly) {
  CoveredWindow window, other;
  int runs = 0;
  FirstFrame::afterDrawn(&window.window, [&runs] { ++runs; });
  deliverFrames();
  EXPECT_EQ(runs, 0) << "ran before anything was drawn";

  other.window.show();
  deliverFrames();
  EXPECT_EQ(runs, 0) << "ran on another window's frame";

  window.window.show();
  deliverFrames();
  EXPECT_EQ(runs, 1);

  window.cover->update();
  deliverFrames();
  EXPECT_EQ(runs, 1) << "ran again on a later frame";
  forgetWatchersGone();
}

TEST(FirstFrame, NothingRunsForAWindowThatWentBeforeItWasDrawn) {
  int runs = 0;
  {
    CoveredWindow gone;
    FirstFrame::afterDrawn(&gone.window, [&runs] { ++runs; });
  }
  CoveredWindow next;
  next.window.show();
  deliverFrames();
  EXPECT_EQ(runs, 0);
  forgetWatchersGone();
}
