// The endless carousel on virtual time: timer steps, drags, taps, page counts that change under it,
// the views it takes from its data source, and the dots.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

// Every offset in these tests is a multiple of this page width: the three slots start at 0, 375
// and 750, so the centre slot is in view at offset 375.
constexpr int kWidth = 375;
constexpr int kHeight = 180;
// Passed to the constructor as seconds (3000 / 1000.0 = 3.0), while the virtual clock counts
// milliseconds.
constexpr qint64 kPeriodMs = 3000;
// Long enough for the strip's scrolling animation or deceleration to end.
constexpr qint64 kStripSettleMs = 500;

// The shared set-up: a visible carousel whose data source and tap block write down what they are
// asked. `screen` has to be declared before `carousel`, because the carousel's initialiser takes
// its parent from the screen's window.
struct Carousel : testing::Test {
  ScreenFixture screen;
  NMCycleScrollView* carousel = new NMCycleScrollView(QRect(0, 0, kWidth, kHeight), kPeriodMs / 1000.0,
                                                      screen.window().contentHost());
  QList<int> fetched;
  QList<int> taps;
  QList<QPointer<QWidget>> madeViews;

  // No page count is given here, so a test decides itself when the pages arrive and from which
  // moment the first period is measured.
  Carousel() {
    carousel->setFetchContentViewAtIndex([this](int page) { return makePage(page); });
    carousel->setTapActionBlock([this](int page) { taps << page; });
    carousel->show();
  }

  // Answers a request with a new view that carries its page number as object name, which
  // slotPages() reads back. The view has no parent yet, and the QPointer kept in `madeViews` turns
  // null when it is deleted, so a test can count the survivors.
  QWidget* makePage(int page) {
    fetched << page;
    auto* view = new QWidget;
    view->setObjectName(QString::number(page));
    view->resize(kWidth, kHeight);
    madeViews << view;
    return view;
  }

  // The block captures `count` by value, so it can still be asked after this function has
  // returned.
  void setCount(int count) {
    carousel->setTotalPagesCount([count] { return count; });
  }

  // The page each slot shows, previous, current, next; "-" for an empty slot.
  QStringList slotPages() const {
    QStringList pages;
    for (QWidget* view : carousel->contentViews()) pages << (view ? view->objectName() : QString("-"));
    return pages;
  }

  // Runs the timer's steps that fall due in `periods` periods, with their animations.
  void runPeriods(int periods) { screen.advance(periods * kPeriodMs); }

  // deleteLater() only posts an event; a view released that way stays alive until this delivers
  // it. The null receiver means the deletes of all objects.
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Checks the three things that must agree once a page turn has ended: the page index, the dots
  // and the strip's offset. Call it only after the animation has had time to finish, or the offset
  // is still between two slots.
  void expectRestingOn(int page) {
    EXPECT_EQ(carousel->currentPageIndex(), page);
    EXPECT_EQ(carousel->pageControl()->currentPage(), page) << "the dots follow the page";
    EXPECT_EQ(carousel->scrollView()->contentOffset(), QPointF(kWidth, 0)) << "the strip rests on the centre slot";
  }
};

// `slotsAtStart` lists previous, current and next page right after the count is set. The first
// entry of `pagesAfterEachStep` is the page after the first step, not the starting page.
struct CountCase {
  int count;
  QStringList slotsAtStart;
  QList<int> pagesAfterEachStep;
};

// Carousel is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct CarouselCounts : Carousel, testing::WithParamInterface<CountCase> {};

TEST_P(CarouselCounts, EachSlotGetsItsOwnViewAndTheTimerStepsOnePagePerPeriodWrappingAtTheEnd) {
  const CountCase& c = GetParam();
  // Nine seconds go by without a count, enough for three steps if the timer were running.
  runPeriods(3);
  EXPECT_TRUE(fetched.isEmpty()) << "nothing is asked before the count";
  EXPECT_EQ(carousel->currentPageIndex(), 0) << "the timer is held back until there are pages";

  setCount(c.count);
  EXPECT_EQ(slotPages(), c.slotsAtStart);
  // The checks below go through the slots by geometry: slot 0 at x = 0, slot 1 at 375, slot 2 at
  // 750, each a full page in size.
  const QList<QWidget*> views = carousel->contentViews();
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_NE(views[slot], nullptr);
    EXPECT_EQ(views[slot]->parentWidget(), carousel->scrollView()->contentView());
    EXPECT_TRUE(views[slot]->isVisible()) << "slot " << slot;
    EXPECT_EQ(views[slot]->geometry(), QRect(slot * kWidth, 0, kWidth, kHeight));
  }
  EXPECT_EQ(carousel->pageControl()->numberOfPages(), c.count);
  expectRestingOn(0);

  // Stops at 2999 ms, one short of the step. The next advance goes to 3500 ms, so the step at 3000
  // has happened and its animation has had 500 ms to end.
  screen.advance(kPeriodMs - 1);
  EXPECT_EQ(carousel->currentPageIndex(), 0) << "the first step comes one full period after the count";
  screen.advance(1 + kStripSettleMs);
  for (int step = 0; step < c.pagesAfterEachStep.size(); ++step) {
    SCOPED_TRACE(step);
    // The first step was already taken above. Each further period goes from 500 ms after one step
    // to 500 ms after the next, so the strip is at rest at every check.
    if (step > 0) runPeriods(1);
    expectRestingOn(c.pagesAfterEachStep[step]);
    const int page = c.pagesAfterEachStep[step];
    EXPECT_EQ(slotPages()[1], QString::number(page));
  }

  // Every fill asks for three new views. With 5 pages and five steps that makes 18, of which 15
  // must be gone once the deferred deletes have run.
  flushDeletes();
  int alive = 0;
  for (const QPointer<QWidget>& view : madeViews) alive += view ? 1 : 0;
  EXPECT_EQ(alive, 3) << "views of earlier fills are deleted; only the three in the slots remain";
}

// With 1 page all three slots show page 0, and with 2 pages the previous and the next slot both
// show page 1, so the same page is asked for more than once in a fill. The step lists run past the
// last page to include the wrap, as 1, 2, 0, 1 does for 3 pages.
INSTANTIATE_TEST_SUITE_P(
    PageCounts, CarouselCounts,
    testing::Values(CountCase{1, {"0", "0", "0"}, {0, 0, 0}}, CountCase{2, {"1", "0", "1"}, {1, 0, 1}},
                    CountCase{3, {"2", "0", "1"}, {1, 2, 0, 1}}, CountCase{5, {"4", "0", "1"}, {1, 2, 3, 4, 0}}));

// The second count comes 2000 ms into the first period. Had the old countdown run on, a step would
// have come 1000 ms later, well inside the 2999 ms that must pass without one.
TEST_F(Carousel, ANewCountRestartsTheCountdownFromAFullPeriod) {
  setCount(4);
  screen.advance(2000);
  setCount(4);
  screen.advance(kPeriodMs - 1);
  EXPECT_EQ(carousel->currentPageIndex(), 0);
  screen.advance(1 + kStripSettleMs);
  EXPECT_EQ(carousel->currentPageIndex(), 1);
}

TEST_F(Carousel, AFingerOnTheStripHoldsTheTimerBackUntilOnePeriodAfterItLifts) {
  setCount(5);
  screen.advance(1000);
  // The last argument keeps the finger down. It has moved 200 to the left, so the offset is held
  // at 375 + 200 = 575 while five periods go by.
  screen.drag(carousel, {300, 90}, {100, 90}, 10, 16, false);
  screen.advance(5 * kPeriodMs);
  EXPECT_EQ(carousel->currentPageIndex(), 0) << "no timer step while the finger is down";
  EXPECT_NEAR(carousel->scrollView()->contentOffset().x(), kWidth + 200, 1);

  screen.release(carousel, {100, 90});
  screen.advance(kStripSettleMs);
  expectRestingOn(1);  // more than half a page: the strip turned on
  // The period runs from the release, not from the end of the strip's movement: 500 ms of it went
  // into settling, 2499 more make 2999, and the step comes with the next millisecond.
  screen.advance(kPeriodMs - kStripSettleMs - 1);
  EXPECT_EQ(carousel->currentPageIndex(), 1) << "no step before a full period after the release";
  screen.advance(1 + kStripSettleMs);
  expectRestingOn(2);
}

// Here the strip is back where it began when the finger lifts, so no deceleration follows. The
// timer must resume on the release itself and not depend on a deceleration coming to an end.
TEST_F(Carousel, AFingerThatLiftsWhereItStartedAlsoResumesTheTimerAfterAPeriod) {
  setCount(3);
  screen.drag(carousel, {200, 90}, {150, 90}, 5, 16, false);
  // Takes the finger back from 150 to 200 in five moves of 10, undoing the drag.
  for (int x = 160; x <= 200; x += 10) {
    screen.move(carousel, {x, 90});
    screen.advance(16);
  }
  // The finger rests for two periods before it lifts, so no speed from the moves is left to carry
  // the strip on.
  screen.advance(2 * kPeriodMs);
  screen.release(carousel, {200, 90});
  EXPECT_FALSE(carousel->scrollView()->isDecelerating());
  expectRestingOn(0);
  screen.advance(kPeriodMs + kStripSettleMs);
  expectRestingOn(1);
}

// Out of sight the carousel must not keep turning pages (and refilling its slots) for nobody: a
// tab switched away or a screen pushed over hides the screen that holds it.
struct OutOfSightCase {
  const char* name;
  bool screenHidden;       // the screen holding the carousel hides, not the carousel itself
  bool countWhileHidden;   // the pages arrive while it is out of sight
};

struct CarouselOutOfSight : Carousel, testing::WithParamInterface<OutOfSightCase> {};

TEST_P(CarouselOutOfSight, HoldsItsTimerBackAndStepsAgainOnePeriodAfterItShows) {
  const OutOfSightCase& c = GetParam();
  auto* holder = new QWidget(screen.window().contentHost());
  holder->setGeometry(0, 0, kWidth, kHeight);
  // Qt hides a widget when it is given a new parent, so the carousel has to be shown again below.
  carousel->setParent(holder);
  holder->show();
  carousel->show();
  // Hiding the holder does not set the carousel's own hidden flag; the carousel is merely no
  // longer visible. The timer must therefore follow real visibility and not just calls of hide()
  // on the carousel.
  QWidget* hidden = c.screenHidden ? holder : static_cast<QWidget*>(carousel);

  if (!c.countWhileHidden) {
    setCount(4);
    screen.advance(1000);
  }
  hidden->hide();
  if (c.countWhileHidden) setCount(4);
  // Read after the count is set, so that a fill made by setCount() itself, even out of sight, is
  // not taken for a refill by the timer.
  const qsizetype fetchedBefore = fetched.size();
  runPeriods(5);
  EXPECT_EQ(carousel->currentPageIndex(), 0) << "no step out of sight";
  EXPECT_EQ(fetched.size(), fetchedBefore) << "no slot refilled out of sight";

  hidden->show();
  // Showing starts a whole new period. The 1000 ms that ran before the carousel was hidden do not
  // count: the step is due at 3000 ms after the show, not at 2000.
  screen.advance(kPeriodMs - 1);
  EXPECT_EQ(carousel->currentPageIndex(), 0) << "the first step comes one full period after it shows";
  screen.advance(1 + kStripSettleMs);
  expectRestingOn(1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CarouselOutOfSight,
                         testing::Values(OutOfSightCase{"ItsScreenHidden", true, false},
                                         OutOfSightCase{"ItselfHidden", false, false},
                                         OutOfSightCase{"PagesArrivingWhileHidden", true, true}),
                         [](const testing::TestParamInfo<OutOfSightCase>& info) { return std::string(info.param.name); });

// The finger moves 250 to the right, taking the offset from 375 to 125. That is past the halfway
// point of 187.5, so the strip turns back, and the page before 0 of 4 is 3.
TEST_F(Carousel, DraggingTowardsThePreviousPageFromTheFirstWrapsToTheLast) {
  setCount(4);
  screen.drag(carousel, {50, 90}, {300, 90});
  screen.advance(kStripSettleMs);
  expectRestingOn(3);
  EXPECT_EQ(slotPages(), (QStringList{"2", "3", "0"}));
}

TEST_F(Carousel, ADragLongerThanAPageTurnsOnePageAndNoMore) {
  setCount(6);
  // The finger travels 670, nearly two page widths of 375, and ends outside the window. Six
  // requests are two fills: one for the count and one for the single page turn.
  screen.drag(carousel, {370, 90}, {-300, 90}, 30, 50);
  screen.advance(kStripSettleMs);
  expectRestingOn(1);
  EXPECT_EQ(fetched.size(), 6) << "the strip re-centred mid-drag once, not on every move";
}

TEST_F(Carousel, ATouchpadStrokeOfAPageTurnsIt) {
  setCount(3);
  // The last argument is the stroke in pixels, exactly one page width to the left. The test
  // advances no time before its check, so the page must have turned when wheel() returns.
  EXPECT_TRUE(screen.wheel(carousel, {180, 90}, {-120, 0}, {-kWidth, 0}));
  expectRestingOn(1);
  EXPECT_TRUE(screen.wheel(carousel, {180, 90}, {120, 0}, {kWidth, 0}));
  expectRestingOn(0);
}

// The carousel sits inside a vertical list here, so the fixture is not used. The strip only
// scrolls sideways and must leave a vertical wheel movement to the list around it.
TEST(CarouselInAList, AnUpDownWheelOverTheBannerScrollsTheList) {
  ScreenFixture screen;
  auto* list = new ScrollView(screen.window().contentHost());
  list->setGeometry(0, 0, kWidth, 600);
  list->setContentSize(QSizeF(kWidth, 2000));
  auto* carousel = new NMCycleScrollView(QRect(0, 0, kWidth, kHeight), kPeriodMs / 1000.0, list->contentView());
  // No data source is set, since only the offsets matter here. The carousel needs no show() of its
  // own: it becomes visible with the list.
  carousel->setTotalPagesCount([] { return 3; });
  list->show();

  EXPECT_TRUE(screen.wheel(carousel, {180, 90}, {0, -120}));
  EXPECT_EQ(list->contentOffset(), QPointF(0, ScrollView::kWheelNotch));
  EXPECT_EQ(carousel->scrollView()->contentOffset(), QPointF(kWidth, 0)) << "the banner did not move";
}

// As the steps start from page 0 and stay below 5, `steps` is also the page the carousel is on
// when the new count arrives.
struct ShrinkCase {
  const char* name;
  int steps;  // timer steps taken on 5 pages before the new count
  int newCount;
  int expectedPage;
  QStringList expectedSlots;
};

struct CarouselShrink : Carousel, testing::WithParamInterface<ShrinkCase> {};

TEST_P(CarouselShrink, ANewCountKeepsThePageItStillHasAndOtherwiseStartsAgainAtTheFirst) {
  const ShrinkCase& c = GetParam();
  setCount(5);
  // Moves the checks 500 ms past each step: after 3 steps the clock is at 9500 ms, and the step of
  // 9000 ms has finished its animation.
  screen.advance(kStripSettleMs);
  runPeriods(c.steps);
  ASSERT_EQ(carousel->currentPageIndex(), c.steps);
  // From here on only the requests caused by the new count are recorded. They must already use the
  // corrected page: asking around page 3 after a shrink to 2 would request pages that no longer
  // exist.
  fetched.clear();

  setCount(c.newCount);
  EXPECT_EQ(slotPages(), c.expectedSlots);
  EXPECT_EQ(carousel->currentPageIndex(), c.expectedPage);
  EXPECT_EQ(carousel->pageControl()->numberOfPages(), c.newCount);
  EXPECT_EQ(carousel->pageControl()->currentPage(), c.expectedPage);
  for (int page : fetched) EXPECT_LT(page, c.newCount) << "the data source is only asked for pages it has";

  screen.advance(kPeriodMs + kStripSettleMs);
  // The empty case is handled apart, also because the remainder below cannot be taken with a count
  // of 0.
  if (c.newCount == 0) {
    EXPECT_TRUE(fetched.isEmpty()) << "no pages: nothing is asked and the timer is held back";
    EXPECT_EQ(carousel->scrollView()->contentOffset(), QPointF(kWidth, 0));
  } else {
    EXPECT_EQ(carousel->currentPageIndex(), (c.expectedPage + 1) % c.newCount);
  }
}

// "EqualToThePage" is the boundary: 3 pages are numbered 0 to 2, so page 3 is gone although the
// count equals it. With no pages the list of slots itself is empty, rather than holding three null
// entries.
INSTANTIATE_TEST_SUITE_P(Counts, CarouselShrink,
                         testing::Values(ShrinkCase{"BelowThePage", 3, 2, 0, {"1", "0", "1"}},
                                         ShrinkCase{"EqualToThePage", 3, 3, 0, {"2", "0", "1"}},
                                         ShrinkCase{"StillHoldingThePage", 1, 4, 1, {"0", "1", "2"}},
                                         ShrinkCase{"Empty", 2, 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carousel, ATapReportsThePageInTheCentreOnceAndADragReportsNone) {
  setCount(3);
  screen.tap(carousel, {180, 90});
  EXPECT_EQ(taps, QList<int>{0});
  // One timer step brings page 1 to the centre, so the second tap at the same point must report 1.
  screen.advance(kPeriodMs + kStripSettleMs);
  screen.tap(carousel, {180, 90});
  EXPECT_EQ(taps, (QList<int>{0, 1}));
  screen.drag(carousel, {300, 90}, {100, 90});
  screen.advance(kStripSettleMs);
  EXPECT_EQ(taps, (QList<int>{0, 1}));
}

TEST_F(Carousel, ATapBlockThatRefillsTheStripFromInsideTheTapIsSafe) {
  carousel->setTapActionBlock([this](int) { setCount(2); });
  setCount(3);
  // The block replaces this view while its own tap is still being handled, so its deletion has to
  // be deferred. The QPointer shows when it really goes: only the flush below makes it null.
  QPointer<QWidget> tapped = carousel->contentViews()[1];
  screen.tap(carousel, {180, 90});
  EXPECT_NE(carousel->contentViews()[1], tapped.data()) << "the strip was refilled";
  flushDeletes();
  EXPECT_TRUE(tapped.isNull()) << "the tapped view was deleted once its tap had ended";
}

// An empty function stands for a missing data source. The page index and the dots still advance
// with the count, but there is no page view to receive a tap, so the block is not called.
TEST_F(Carousel, WithoutADataSourceTheEmptyStripStillStepsAndTapsGoNowhere) {
  carousel->setFetchContentViewAtIndex({});
  setCount(3);
  EXPECT_TRUE(carousel->contentViews().isEmpty());
  screen.advance(kPeriodMs + kStripSettleMs);
  expectRestingOn(1);
  screen.tap(carousel, {180, 90});
  EXPECT_TRUE(taps.isEmpty());
}

// A widget can sit in one place only. With 1 page the source is asked three times and gives the
// same view each time: the first slot keeps it, the other two stay null, and each refusal writes
// one log line.
TEST_F(Carousel, ADataSourceThatAnswersOneViewForEverySlotFillsOneSlotAndSaysSo) {
  QWidget* shared = new QWidget;
  shared->resize(kWidth, kHeight);
  carousel->setFetchContentViewAtIndex([&](int) { return shared; });
  LogCapture log;
  setCount(1);
  EXPECT_EQ(carousel->contentViews(), (QList<QWidget*>{shared, nullptr, nullptr}));
  EXPECT_EQ(log.lines.size(), 2);
  EXPECT_TRUE(log.lines.value(0).contains("one view for two slots"));

  // A source may also answer null. The refill then empties all three slots and releases the shared
  // view, which `watch` sees deleted after the flush.
  carousel->setFetchContentViewAtIndex([](int) -> QWidget* { return nullptr; });
  QPointer<QWidget> watch = shared;
  setCount(1);
  EXPECT_EQ(carousel->contentViews(), (QList<QWidget*>{nullptr, nullptr, nullptr}));
  flushDeletes();
  EXPECT_TRUE(watch.isNull());
}

TEST_F(Carousel, ResetViewStepsBackToTheFirstPageOneAtATime) {
  setCount(5);
  screen.advance(kStripSettleMs);
  runPeriods(3);
  ASSERT_EQ(carousel->currentPageIndex(), 3);
  fetched.clear();
  carousel->resetView();
  expectRestingOn(0);
  // Three turns back, each refilling all slots as previous, current, next: 1, 2, 3 around page 2,
  // then 0, 1, 2 around page 1, then 4, 0, 1 around page 0. No time is advanced, so the turns are
  // not animated by the clock.
  EXPECT_EQ(fetched, (QList<int>{1, 2, 3, 0, 1, 2, 4, 0, 1}));

  fetched.clear();
  carousel->resetView();
  expectRestingOn(0);
  EXPECT_TRUE(fetched.isEmpty()) << "on the first page there is nothing to rewind";
}

TEST_F(Carousel, TheDisplayBlockHidesOrShowsTheDots) {
  // The block is asked as soon as it is set; no layout or clock step is needed before the dots
  // change.
  carousel->setDisplayPageControl([] { return false; });
  EXPECT_TRUE(carousel->pageControl()->isHidden());
  carousel->setDisplayPageControl([] { return true; });
  EXPECT_FALSE(carousel->pageControl()->isHidden());
  EXPECT_EQ(carousel->pageControl()->geometry(), QRect(0, kHeight - 20, kWidth, 10));
}

// `firstDotLeft` is the left edge of the first dot, measured in the page control, which spans the
// whole width of the carousel.
struct AlignmentCase {
  int answer;
  qreal firstDotLeft;
};

struct CarouselAlignment : Carousel, testing::WithParamInterface<AlignmentCase> {};

TEST_P(CarouselAlignment, TheAlignmentBlockMovesTheDotsToAnEdge) {
  setCount(5);
  carousel->setHorizontalAlignmentBlock([answer = GetParam().answer] { return answer; });
  // dotCentre() gives the middle of a dot, so half a diameter is taken off to reach its edge.
  const qreal radius = PageControl::kDotDiameter / 2;
  EXPECT_NEAR(carousel->pageControl()->dotCentre(0).x() - radius, GetParam().firstDotLeft, 0.01);
}

// The width of the row for the 5 pages set in the test: five dots with four gaps between them. On
// the right the row ends 15 before the edge; an answer of 0 centres it.
constexpr qreal kDotsWidth = 5 * PageControl::kDotDiameter + 4 * PageControl::kDotSpacing;
INSTANTIATE_TEST_SUITE_P(Answers, CarouselAlignment,
                         testing::Values(AlignmentCase{NMCycleScrollView::kPageControlAlignmentLeft, 15},
                                         AlignmentCase{NMCycleScrollView::kPageControlAlignmentRight,
                                                       kWidth - 15 - kDotsWidth},
                                         AlignmentCase{0, (kWidth - kDotsWidth) / 2}));

// A period of 0 means no timer object at all, not one that fires at once. Dragging 250 to the
// left, more than half a page, must still turn the page.
TEST(CarouselWithoutPeriod, HasNoTimerAndMovesOnlyWhenDragged) {
  ScreenFixture screen;
  auto* carousel = new NMCycleScrollView(QRect(0, 0, kWidth, kHeight), 0, screen.window().contentHost());
  carousel->setFetchContentViewAtIndex([](int page) {
    auto* view = new QWidget;
    view->setObjectName(QString::number(page));
    return view;
  });
  carousel->setTotalPagesCount([] { return 3; });
  carousel->show();
  EXPECT_EQ(carousel->animationTimer(), nullptr);
  screen.advance(10 * kPeriodMs);
  EXPECT_EQ(carousel->currentPageIndex(), 0);
  screen.drag(carousel, {300, 90}, {50, 90});
  screen.advance(kStripSettleMs);
  EXPECT_EQ(carousel->currentPageIndex(), 1);
}

TEST_F(Carousel, Screenshot) {
  const QStringList titles{"今日头条 明星见面会", "粉丝福利 限量签名照", "热门话题 一起来聊"};
  const QList<QColor> colours{QColor(0xE8, 0x5D, 0x75), QColor(0x4A, 0x90, 0xE2), QColor(0x50, 0xB8, 0x7A)};
  // The block holds both lists by reference, so it may only be asked while this test body is
  // running.
  carousel->setFetchContentViewAtIndex([&](int page) -> QWidget* {
    auto* view = new QWidget;
    view->resize(kWidth, kHeight);
    View::setBackgroundColor(view, colours.value(page));
    auto* title = new Label(titles.value(page), view);
    title->setFont(Font::system(20, QFont::Bold));
    title->setTextColor(Qt::white);
    title->setGeometry(16, 70, kWidth - 32, 30);
    return view;
  });
  carousel->move(0, 20);  // below the status strip
  carousel->setDisplayPageControl([] { return true; });
  setCount(3);
  carousel->setHorizontalAlignmentBlock([] { return NMCycleScrollView::kPageControlAlignmentRight; });
  screen.advance(kPeriodMs + kStripSettleMs);
  ASSERT_EQ(carousel->currentPageIndex(), 1);

  const QImage image(screen.saveScreenshot("kit-carousel"));
  ASSERT_EQ(image.size(), screen.window().size() * 2);
  const QPoint origin = carousel->mapTo(&screen.window(), QPoint());
  // Takes a point in the carousel's coordinates, moves it to the window's and doubles it, because
  // the image has two pixels to a point. The point (5, 5) lies clear of the title, which starts at
  // (16, 70), so the flat background can be compared exactly.
  auto at = [&](QPointF p) { return image.pixelColor(((p + origin) * 2).toPoint()); };
  EXPECT_EQ(at({5, 5}), colours[1]) << "the second banner fills the strip";
  const QPointF currentDot = carousel->pageControl()->mapTo(carousel, carousel->pageControl()->dotCentre(1));
  EXPECT_EQ(at(currentDot), QColor(Qt::white)) << "the current dot, at the right edge";
}

}  // namespace
