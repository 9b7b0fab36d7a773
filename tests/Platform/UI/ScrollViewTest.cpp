/*
 * Drives a ScrollView with offsets set in code, finger drags, wheel turns and keys, and checks
 * where the content ends up and what its delegate hears. The tests share one view of 300 x 400
 * points and a journal that records the callbacks in order. Motion runs on the fixture's clock, so
 * a test starts it, advances the time and then reads the resting offset. The later tests cover
 * content that shifts or a view that is deleted in mid-motion, nested scroll views, and the
 * indicators that show while a person scrolls.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ScrollIndicator.h"
#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Records the delegate calls as a list of moments, with the offset at each did-scroll kept apart
// in its own list.
struct ScrollJournal : ScrollViewDelegate {
  QStringList events;
  QList<QPointF> offsets;
  void scrollViewDidScroll(ScrollView* s) override {
    // A run of did-scroll calls becomes one entry, so the expected event lists do not depend on
    // how many steps a motion takes. Another event in between starts a new entry.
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

// The content is 2000 points tall in a view of 400, so without insets the vertical offset runs
// from 0 to 1600. There is nothing to scroll sideways.
struct Scrolling : testing::Test {
  ScreenFixture screen;
  ScrollView* view = new ScrollView(screen.window().contentHost());
  ScrollJournal journal;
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
  // Scrolling moves the content view the opposite way: an offset of 120 puts its top at -120.
  EXPECT_EQ(view->contentView()->y(), -120);

  // Assigning a fresh value clears the records but keeps the same object, so the delegate pointer
  // held by the view stays good.
  journal = {};
  view->setContentOffset(QPointF(0, 420), true);
  screen.advance(1000);
  EXPECT_GT(journal.offsets.size(), 5);
  EXPECT_EQ(journal.offsets.last(), QPointF(0, 420));
  // The many steps collapse to one "scroll", and the end of the animation must come after the last
  // of them.
  EXPECT_EQ(journal.events, (QStringList{"scroll", "endAnimation"}));
}

TEST_F(Scrolling, RectsScrollIntoTheAreaInsideTheInsets) {
  struct Case {
    const char* name;
    QMargins inset;
    qreal startY;
    QRectF rect;
    qreal expectedY;
  };
  // The expected offsets are the smallest moves that show the rect between the insets. With 100 at
  // the bottom, points 0 to 300 show, and a rect ending at 370 needs 370 - 300 = 70. With 64 at
  // the top, the rect starting at 120 needs 120 - 64 = 56. A rect of 400 does not fit in 300, so
  // its top at 500 wins.
  const std::vector<Case> cases = {
      {"under the bottom inset", QMargins(0, 0, 0, 100), 0, QRectF(0, 350, 10, 20), 70},
      {"inside the insets: no move", QMargins(0, 0, 0, 100), 0, QRectF(0, 200, 10, 20), 0},
      {"under the top inset", QMargins(0, 64, 0, 0), 100, QRectF(0, 120, 10, 20), 56},
      {"taller than the area: its top shows", QMargins(0, 0, 0, 100), 0, QRectF(0, 500, 10, 400), 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->setContentInset(c.inset);
    // The offset is set after the inset, so each case starts from its own position whatever the
    // previous one left.
    view->setContentOffset(QPointF(0, c.startY));
    view->scrollRectToVisible(c.rect, false);
    EXPECT_EQ(view->contentOffset(), QPointF(0, c.expectedY));
  }
}

TEST_F(Scrolling, DragThenFlickReportsTheDraggingAndDecelerationMoments) {
  screen.drag(view, {150, 300}, {150, 100}, 10, 10);  // upward flick: the content scrolls down
  EXPECT_TRUE(view->isDecelerating());
  screen.advance(1000);
  // "scroll" appears twice because the end of the drag and the start of the deceleration separate
  // the two runs: one under the finger, one carried by the flick.
  EXPECT_EQ(journal.events,
            (QStringList{"beginDrag", "scroll", "endDrag(decelerate)", "beginDecelerate", "scroll", "endDecelerate"}));
  EXPECT_GT(view->contentOffset().y(), 200) << "the flick carried the content further than the finger";
}

TEST_F(Scrolling, DraggingPastTheTopBouncesBackWithHalfTheMovement) {
  // The last argument keeps the finger down, so the stretched offset can be read before the
  // release further on.
  screen.drag(view, {150, 100}, {150, 300}, 10, 16, false);
  EXPECT_DOUBLE_EQ(view->contentOffset().y(), -100) << "200 points of finger past the end move the content 100";
  screen.advance(500);
  screen.release(view, {150, 300});
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
  // The way back from beyond the end is reported as a deceleration, so a delegate waiting for the
  // content to rest hears of it.
  EXPECT_EQ(journal.events.last(), "endDecelerate");

  // Without bouncing, the same drag cannot leave the top at all, even while the finger is still
  // down.
  view->setBounces(false);
  screen.drag(view, {150, 100}, {150, 300}, 10, 16, false);
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
  screen.release(view, {150, 300});
}

TEST_F(Scrolling, PagingStopsOnWholePages) {
  // Three pages of the view's width, 300 points each, so the content rests at 0, 300 or 600.
  view->setContentSize(QSizeF(900, 400));
  view->setPagingEnabled(true);
  screen.drag(view, {250, 200}, {70, 200}, 30, 50);  // a slow drag over 60% of a page
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(300, 0));
  // The finger covers only 30 of 300 points, far less than half a page, so here the speed decides
  // and not the distance.
  screen.drag(view, {200, 200}, {170, 200}, 3, 10);  // a short quick flick still turns the page
  screen.advance(1000);
  EXPECT_EQ(view->contentOffset(), QPointF(600, 0));
}

TEST_F(Scrolling, ContentThatFitsDoesNotScrollUnlessAskedToBounce) {
  // Content of 300 points in a view of 400 leaves no range to scroll; the drag must not even
  // begin.
  view->setContentSize(QSizeF(300, 300));
  screen.drag(view, {150, 300}, {150, 100});
  screen.advance(1000);
  EXPECT_TRUE(journal.events.isEmpty());
  view->setAlwaysBounceVertical(true);
  screen.drag(view, {150, 300}, {150, 100});
  screen.advance(1000);
  EXPECT_EQ(journal.events.first(), "beginDrag");
  // With bouncing forced on, the drag is reported, but the only place to rest is still the top.
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
}

// A list whose rows above the screen grow while it moves (rows measured late).
class GrowingAboveScrollView : public ScrollView {
 public:
  using ScrollView::ScrollView;
  using ScrollView::shiftContentOffset;
};

// The same flick is made on two equal views, one left alone and one whose content is shifted on
// the way. Comparing the two resting offsets shows that the target of the motion moves along with
// its current position.
TEST_F(Scrolling, ContentShiftedDuringADecelerationCarriesTheDecelerationWithIt) {
  screen.drag(view, {150, 300}, {150, 100}, 10, 10);
  screen.advance(1000);
  const qreal plainEnd = view->contentOffset().y();

  auto* growing = new GrowingAboveScrollView(screen.window().contentHost());
  growing->setGeometry(0, 0, 300, 400);
  growing->setContentSize(QSizeF(300, 2000));
  growing->show();
  // Both views cover the same area of the window, so the first is hidden before the second is
  // dragged.
  view->hide();
  screen.drag(growing, {150, 300}, {150, 100}, 10, 10);
  screen.advance(100);
  ASSERT_TRUE(growing->isDecelerating());
  const qreal before = growing->contentOffset().y();
  // Stands for 120 points of rows growing above the visible part: the offset rises by as much, so
  // the same rows stay in view.
  growing->shiftContentOffset(QPointF(0, 120));
  EXPECT_EQ(growing->contentOffset().y(), before + 120);
  EXPECT_TRUE(growing->isDecelerating()) << "the shift does not stop the motion";
  // 100 + 900 gives this view the same 1000 milliseconds that the plain one had to come to rest.
  screen.advance(900);
  EXPECT_EQ(growing->contentOffset().y(), plainEnd + 120) << "the deceleration ends the same distance further on";
}

TEST_F(Scrolling, ViewDeletedWhileDeceleratingLeavesNothingRunning) {
  screen.drag(view, {150, 300}, {150, 100}, 10, 10);
  ASSERT_TRUE(view->isDecelerating());
  // The test deletes the view itself; Qt then takes it out of its parent, so the window does not
  // delete it again. The fixture's pointer must not be used after this line.
  delete view;
  screen.advance(1000);
  EXPECT_EQ(journal.events.last(), "beginDecelerate") << "nothing reaches the delegate of a deleted view";
}

TEST_F(Scrolling, WheelAndTouchpadMoveTheContentWithinItsEnds) {
  struct Case {
    const char* what;
    QSizeF content;
    QPointF start;
    QPoint angle, pixels;
    QPointF expected;
  };
  // The tall content scrolls down to 2000 - 400 = 1600, the wide one sideways to 900 - 300 = 600.
  // In the cases a negative delta raises the offset: -25 touchpad points from 300 give 325, while
  // +60, half of a 120 notch, goes back by half a step.
  const QSizeF tall(300, 2000), wide(900, 400);
  const Case cases[] = {
      {"one notch down", tall, {0, 0}, {0, -120}, {}, {0, ScrollView::kWheelNotch}},
      {"a fast turn of three notches", tall, {0, 300}, {0, -360}, {}, {0, 300 + 3 * ScrollView::kWheelNotch}},
      {"half a notch of a fine wheel", tall, {0, 300}, {0, 60}, {}, {0, 300 - ScrollView::kWheelNotch / 2}},
      {"a touchpad's points win over its angle", tall, {0, 300}, {0, -120}, {0, -25}, {0, 325}},
      {"stops at the bottom", tall, {0, 1580}, {0, -120}, {}, {0, 1600}},
      {"stops at the top", tall, {0, 20}, {0, 240}, {}, {0, 0}},
      {"a touchpad swipe sideways on tall content", tall, {0, 300}, {-40, 0}, {-40, 0}, {0, 300}},
      {"sideways content takes a vertical wheel sideways", wide, {100, 0}, {0, -120}, {}, {100 + ScrollView::kWheelNotch, 0}},
      {"a touchpad swipe sideways on wide content", wide, {100, 0}, {-40, 0}, {-40, 0}, {140, 0}},
  };
  for (const Case& c : cases) {
    view->setContentSize(c.content);
    view->setContentOffset(c.start);
    // Offsets set in code reach the delegate too, so the journal is cleared once the case is set
    // up.
    journal = {};
    screen.wheel(view, {150, 200}, c.angle, c.pixels);
    EXPECT_EQ(view->contentOffset(), c.expected) << c.what;
    if (c.expected != c.start) {
      // One wheel event must give exactly one did-scroll that already carries the final offset:
      // the wheel moves the content at once, not by an animation.
      EXPECT_EQ(journal.offsets, QList<QPointF>{c.expected}) << c.what << ": reported as did-scroll";
    } else {
      EXPECT_TRUE(journal.offsets.isEmpty()) << c.what;
    }
  }
}

TEST_F(Scrolling, AWheelThatMovesNothingGoesToTheScrollViewBelow) {
  // The inner view lies in the outer one's content and has its own range of 500 - 200 = 300
  // points.
  auto* inner = new ScrollView(view->contentView());
  inner->setGeometry(0, 0, 300, 200);
  inner->setContentSize(QSizeF(300, 500));
  inner->show();
  EXPECT_TRUE(screen.wheel(inner, {150, 100}, {0, -120}));
  EXPECT_EQ(inner->contentOffset().y(), ScrollView::kWheelNotch);
  EXPECT_EQ(view->contentOffset().y(), 0) << "the inner view took it";

  inner->setContentOffset(QPointF(0, 300));  // at its end
  // The event still counts as taken, since the outer view moves in place of the inner one.
  EXPECT_TRUE(screen.wheel(inner, {150, 100}, {0, -120}));
  EXPECT_EQ(inner->contentOffset().y(), 300);
  EXPECT_EQ(view->contentOffset().y(), ScrollView::kWheelNotch);

  view->setContentOffset(QPointF(0, 1600));
  EXPECT_FALSE(screen.wheel(view, {150, 300}, {0, -120})) << "both at their ends";
}

// The keys that reach the window move its only list: a line, a page of what shows inside the insets
// less the overlap, or to an end, never past the ends.
TEST_F(Scrolling, KeysMoveTheContentByALineAPageOrToAnEndWithinItsEnds) {
  const qreal line = ScrollView::kKeyLine;
  const qreal page = 400 - ScrollView::kKeyPageOverlap;
  // Bars of 64 and 50 points leave 286 of the 400 visible, and a page step is that height less the
  // overlap.
  const qreal barredPage = 400 - 64 - 50 - ScrollView::kKeyPageOverlap;
  // The insets widen the range at both ends: Home under a top bar of 64 goes to -64, and End above
  // a bottom inset of 50 goes to 2000 - 400 + 50 = 1650. The rows with Ctrl, Alt or a letter
  // expect no movement.
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QMargins inset;
    qreal startY;
    qreal expectedY;
  } cases[] = {
      {"Down", Qt::Key_Down, Qt::NoModifier, {}, 100, 100 + line},
      {"Up", Qt::Key_Up, Qt::NoModifier, {}, 100, 100 - line},
      {"Up stops at the top", Qt::Key_Up, Qt::NoModifier, {}, 10, 0},
      {"Down from the keypad", Qt::Key_Down, Qt::KeypadModifier, {}, 0, line},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier, {}, 100, 100 + page},
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier, {}, 1000, 1000 - page},
      {"Space", Qt::Key_Space, Qt::NoModifier, {}, 100, 100 + page},
      {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, {}, 1000, 1000 - page},
      {"PageDown stops at the bottom", Qt::Key_PageDown, Qt::NoModifier, {}, 1500, 1600},
      {"a page inside the bars", Qt::Key_PageDown, Qt::NoModifier, {0, 64, 0, 50}, 100, 100 + barredPage},
      {"Home", Qt::Key_Home, Qt::NoModifier, {}, 900, 0},
      {"Home under a bar", Qt::Key_Home, Qt::NoModifier, {0, 64, 0, 0}, 900, -64},
      {"End", Qt::Key_End, Qt::NoModifier, {}, 300, 1600},
      {"End above a bottom inset", Qt::Key_End, Qt::NoModifier, {0, 0, 0, 50}, 300, 1650},
      {"Ctrl+End is no scrolling key", Qt::Key_End, Qt::ControlModifier, {}, 300, 300},
      {"Alt+Down neither", Qt::Key_Down, Qt::AltModifier, {}, 300, 300},
      {"a letter neither", Qt::Key_J, Qt::NoModifier, {}, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->setContentInset(c.inset);
    view->setContentOffset(QPointF(0, c.startY));
    journal = {};
    // The key is pressed on the screen, not sent to the view, so this also covers the way from the
    // window to its list.
    const bool taken = screen.pressKey(c.key, c.modifiers);
    EXPECT_EQ(view->contentOffset(), QPointF(0, c.expectedY));
    // In these cases a key is taken exactly when it moves the content; one that does nothing is
    // left for others.
    EXPECT_EQ(taken, c.expectedY != c.startY);
    EXPECT_EQ(journal.offsets.size(), c.expectedY != c.startY ? 1 : 0) << "reported as did-scroll";
  }
  view->setContentInset({});
  view->setContentOffset(QPointF(0, 300));
  // The cases above have made the indicator show, so it must first run through its hold and its
  // fade; otherwise the check after the key would prove nothing.
  screen.advance(ScrollIndicator::kHoldMs + 1000);
  ScrollIndicator* bar = view->verticalScrollIndicator();
  ASSERT_FALSE(bar->isVisible());
  screen.pressKey(Qt::Key_Down);
  EXPECT_TRUE(bar->isVisible()) << "keys scroll as a person does: the indicator shows";

  // A view that pages, or does not scroll by hand, is no list for the keys.
  for (const auto& [what, prepare] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"paging", [&] { view->setPagingEnabled(true); }},
           {"scrolling off", [&] { view->setScrollEnabled(false); }},
           {"content that fits", [&] { view->setContentSize(QSizeF(300, 400)); }}}) {
    SCOPED_TRACE(what);
    // The settings are put back before each case, because the previous one has left its own change
    // on the shared view.
    view->setPagingEnabled(false);
    view->setScrollEnabled(true);
    view->setContentSize(QSizeF(300, 2000));
    view->setContentOffset(QPointF(0, 0));
    prepare();
    EXPECT_FALSE(screen.pressKey(Qt::Key_PageDown));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
  }
}

TEST_F(Scrolling, IndicatorsShowWhileScrollingAndFadeAfter) {
  // The indicator's life is followed in time: hidden, shown by a movement, held for kHoldMs after
  // the latest one, faded, then hidden again.
  ScrollIndicator* bar = view->verticalScrollIndicator();
  view->setContentOffset(QPointF(0, 800));
  EXPECT_FALSE(bar->isVisible()) << "an offset set in code is not scrolling";

  screen.wheel(view, {150, 200}, {0, -120});
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->opacity(), 1.0);
  EXPECT_FALSE(view->horizontalScrollIndicator()->isVisible()) << "the content does not scroll sideways";
  EXPECT_NEAR(bar->geometry().right() + 1, 300 - ScrollIndicator::kInset, 1) << "along the right edge";
  // The track is the view's height less an inset at each end and the thickness. The bar takes 400
  // / 2000, a fifth of it, and the rest of the track stands for the 1600 points of range. The
  // position uses 860, the 800 set above plus a notch of 60.
  const qreal track = 400 - 2 * ScrollIndicator::kInset - ScrollIndicator::kThickness;
  EXPECT_NEAR(bar->height(), track * 400 / 2000, 1.5) << "as long as the visible share of the content";
  EXPECT_NEAR(bar->y(), ScrollIndicator::kInset + (track - bar->height()) * 860 / 1600, 1.5) << "where the view is";

  screen.advance(ScrollIndicator::kHoldMs - 20);
  EXPECT_EQ(bar->opacity(), 1.0) << "held while scrolling may go on";
  // The second notch comes 20 milliseconds before the hold runs out. Without a restart the bar
  // would already be fading at the next check.
  screen.wheel(view, {150, 200}, {0, -120});
  screen.advance(ScrollIndicator::kHoldMs - 20);
  EXPECT_EQ(bar->opacity(), 1.0) << "each movement holds it again";
  // The first 20 milliseconds use up the hold and the next 100 fall within the fade, so the
  // opacity is strictly between 0 and 1.
  screen.advance(20 + 100);
  EXPECT_GT(bar->opacity(), 0.0);
  EXPECT_LT(bar->opacity(), 1.0) << "fading";
  screen.wheel(view, {150, 200}, {0, 120});
  EXPECT_EQ(bar->opacity(), 1.0) << "scrolling during the fade brings it back";
  screen.advance(ScrollIndicator::kHoldMs + 1000);
  EXPECT_FALSE(bar->isVisible());

  screen.drag(view, {150, 300}, {150, 250}, 5, 16, false);
  EXPECT_TRUE(bar->isVisible()) << "a finger scrolling shows it too";
  screen.release(view, {150, 250});
  screen.advance(3000);
  EXPECT_FALSE(bar->isVisible());

  view->setShowsVerticalScrollIndicator(false);
  screen.wheel(view, {150, 200}, {0, -120});
  EXPECT_FALSE(bar->isVisible());
}

}  // namespace
