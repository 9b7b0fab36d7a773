#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

namespace {

struct Journal : ScrollViewDelegate {
  QStringList events;
  QList<QPointF> offsets;
  void scrollViewDidScroll(ScrollView* s) override {
    if (events.isEmpty() || events.last() != "scroll") events.append("scroll");
    offsets.append(s->contentOffset());
  }
  void scrollViewWillBeginDragging(ScrollView*) override { events.append("beginDrag"); }
  void scrollViewDidEndDragging(ScrollView*, bool decelerate) override {
    events.append(decelerate ? "endDrag(decelerate)" : "endDrag");
  }
  void scrollViewWillBeginDecelerating(ScrollView*) override { events.append("beginDecelerate"); }
  void scrollViewDidEndDecelerating(ScrollView*) override { events.append("endDecelerate"); }
  void scrollViewDidEndScrollingAnimation(ScrollView*) override { events.append("endAnimation"); }
};

struct Scrolling : testing::Test {
  ScreenFixture screen;
  ScrollView* view = new ScrollView(screen.window().contentHost());
  Journal journal;
  Scrolling() {
    view->setGeometry(0, 0, 300, 400);
    view->setContentSize(QSizeF(300, 2000));
    view->setDelegate(&journal);
    view->show();
  }
};

TEST_F(Scrolling, OffsetsSetInCodeAreReportedAndAnimatedOnesOnEveryStep) {
  view->setContentOffset(QPointF(0, 120));
  EXPECT_EQ(journal.offsets, QList<QPointF>{QPointF(0, 120)});
  EXPECT_EQ(view->contentView()->y(), -120);

  journal = {};
  view->setContentOffset(QPointF(0, 420), true);
  screen.advance(1000);
  EXPECT_GT(journal.offsets.size(), 5);
  EXPECT_EQ(journal.offsets.last(), QPointF(0, 420));
  EXPECT_EQ(journal.events, (QStringList{"scroll", "endAnimation"}));
}

TEST_F(Scrolling, DragThenFlickReportsTheDraggingAndDecelerationMoments) {
  screen.drag(view, {150, 300}, {150, 100}, 10, 10);  // upward flick: the content scrolls down
  EXPECT_TRUE(view->isDecelerating());
  screen.advance(1000);
  EXPECT_EQ(journal.events,
            (QStringList{"beginDrag", "scroll", "endDrag(decelerate)", "beginDecelerate", "scroll", "endDecelerate"}));
  EXPECT_GT(view->contentOffset().y(), 200) << "the flick carried the content further than the finger";
}

TEST_F(Scrolling, DraggingPastTheTopBouncesBackWithHalfTheMovement) {
  screen.drag(view, {150, 100}, {150, 300}, 10, 16, false);
  EXPECT_DOUBLE_EQ(view->contentOffset().y(), -100) << "200 points of finger past the end move the content 100";
  screen.advance(500);
  screen.release(view, {150, 300});
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(journal.events.last(), "endDecelerate");

  view->setBounces(false);
  screen.drag(view, {150, 100}, {150, 300}, 10, 16, false);
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
  screen.release(view, {150, 300});
}

TEST_F(Scrolling, PagingStopsOnWholePages) {
  view->setContentSize(QSizeF(900, 400));
  view->setPagingEnabled(true);
  screen.drag(view, {250, 200}, {70, 200}, 30, 50);  // a slow drag over 60% of a page
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(300, 0));
  screen.drag(view, {200, 200}, {170, 200}, 3, 10);  // a short quick flick still turns the page
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(600, 0));
}

TEST_F(Scrolling, ContentThatFitsDoesNotScrollUnlessAskedToBounce) {
  view->setContentSize(QSizeF(300, 300));
  screen.drag(view, {150, 300}, {150, 100});
  screen.advance(1000);
  EXPECT_TRUE(journal.events.isEmpty());
  view->setAlwaysBounceVertical(true);
  screen.drag(view, {150, 300}, {150, 100});
  screen.advance(1000);
  EXPECT_EQ(journal.events.first(), "beginDrag");
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
}

TEST_F(Scrolling, ViewDeletedWhileDeceleratingLeavesNothingRunning) {
  screen.drag(view, {150, 300}, {150, 100}, 10, 10);
  ASSERT_TRUE(view->isDecelerating());
  delete view;
  screen.advance(1000);
  EXPECT_EQ(journal.events.last(), "beginDecelerate") << "nothing reaches the delegate of a deleted view";
}

}  // namespace
