/*
 * Checks how wheels and touchpads work on a paging ScrollView that holds vertical lists. The
 * events are aimed at a point over a list, and the direction of each decides whether that list
 * scrolls or the pager turns. Notches turn whole pages, while touchpad strokes move the pages with
 * the fingers and then settle. The tests read the resting offsets of the pager and the lists, and
 * a journal counts the drag and deceleration callbacks that a stroke or a page turn shares with a
 * finger's swipe.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPagerPage = 320;
constexpr int kPagerHeight = 440;

struct PagerJournal : ScrollViewDelegate {
  int beganDragging = 0, endedDragging = 0, endedDecelerating = 0;
  void scrollViewWillBeginDragging(ScrollView*) override { ++beganDragging; }
  void scrollViewDidEndDragging(ScrollView*, bool) override { ++endedDragging; }
  void scrollViewDidEndDecelerating(ScrollView*) override { ++endedDecelerating; }
};

struct ListOfRows : TableViewDataSource {
  int tableViewNumberOfRowsInSection(TableView*, int) override { return 40; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    // Works only because the fixture registers a class under "row" before it loads the table.
    return table->dequeueReusableCellWithIdentifier("row", path);
  }
};

// Three pages side by side, each a vertical list of 40 rows, as the home pager holds its feeds.
struct TablesInAPager : testing::Test {
  ScreenFixture screen;
  ScrollView* pager = new ScrollView(screen.window().contentHost());
  ListOfRows rows;
  QList<TableView*> tables;
  PagerJournal journal;
  // Each page fills the pager, so this point is over the list of whichever page is showing.
  const QPoint overTheList{100, 200};

  TablesInAPager() {
    pager->setGeometry(0, 0, kPagerPage, kPagerHeight);
    pager->setPagingEnabled(true);
    pager->setBounces(false);
    // Three pages of 320 points, so the pager rests at 0, 320 or 640.
    pager->setContentSize(QSizeF(3 * kPagerPage, kPagerHeight));
    pager->setDelegate(&journal);
    for (int i = 0; i < 3; ++i) {
      auto* table = new TableView(pager->contentView());
      table->setGeometry(i * kPagerPage, 0, kPagerPage, kPagerHeight);
      table->setRowHeight(44);
      table->registerClass("row", [] { return new TableViewCell("row"); });
      table->setDataSource(&rows);
      // Comes after the row height, the cell class and the data source, which loading the rows
      // relies on.
      table->reloadData();
      tables.append(table);
    }
    pager->show();
  }
  qreal pagerX() const { return pager->contentOffset().x(); }
  // One event of a touchpad that marks its strokes, sideways by `dx` points.
  bool stroke(Qt::ScrollPhase phase, int dx, int dy = 0) {
    // Carries both deltas, as a touchpad does. The angle is three times the points, so a test that
    // expects the point distance would fail if the angle were used.
    const bool taken = screen.wheel(pager, overTheList, QPoint(dx, dy) * 3, QPoint(dx, dy), Qt::NoModifier, phase);
    screen.advance(16);
    return taken;
  }
};

TEST_F(TablesInAPager, AWheelNotchScrollsTheListUpAndDownAndTurnsWholePagesSideways) {
  struct Case {
    const char* what;
    int startPage;
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    bool taken;
    qreal pagerAfter;
    qreal listAfter;  // the list of the page the wheel started on
  };
  // The larger direction decides: (-30, -120) stays with the list. A page turn does not grow with
  // the angle, so -360 turns one page just as -120 does. At the first and last page an outward
  // notch is not taken and moves nothing.
  const Case cases[] = {
      {"an up-down notch scrolls the list", 0, {0, -120}, Qt::NoModifier, true, 0, ScrollView::kWheelNotch},
      {"a notch tilted a little stays with the list", 0, {-30, -120}, Qt::NoModifier, true, 0, ScrollView::kWheelNotch},
      {"a sideways notch turns to the next page", 0, {-120, 0}, Qt::NoModifier, true, kPagerPage, 0},
      {"shift turns an up-down notch sideways", 0, {0, -120}, Qt::ShiftModifier, true, kPagerPage, 0},
      {"shift and the other way turns back", 1, {0, 120}, Qt::ShiftModifier, true, 0, 0},
      {"a sideways notch back turns to the previous page", 2, {120, 0}, Qt::NoModifier, true, kPagerPage, 0},
      {"a fast turn of three notches turns one page", 1, {-360, 0}, Qt::NoModifier, true, 2 * kPagerPage, 0},
      {"past the last page the notch goes on below", 2, {-120, 0}, Qt::NoModifier, false, 2 * kPagerPage, 0},
      {"before the first page the notch goes on below", 0, {120, 0}, Qt::NoModifier, false, 0, 0},
  };
  for (const Case& c : cases) {
    pager->setContentOffset(QPointF(c.startPage * kPagerPage, 0));
    // A case may have scrolled a list, so the lists go back to the top along with the pager's
    // start page.
    for (TableView* table : tables) table->setContentOffset(QPointF(0, 0));
    journal = {};
    EXPECT_EQ(screen.wheel(pager, overTheList, c.angle, {}, c.modifiers), c.taken) << c.what;
    screen.advance(1000);
    EXPECT_EQ(pagerX(), c.pagerAfter) << c.what << ": the pager rests exactly on a page";
    EXPECT_EQ(tables[c.startPage]->contentOffset(), QPointF(0, c.listAfter)) << c.what;
    // A notch that leaves the pager on its page must not report the end of a deceleration.
    EXPECT_EQ(journal.endedDecelerating, c.pagerAfter != c.startPage * kPagerPage ? 1 : 0)
        << c.what << ": the page turn ends as a swipe's does";
  }
}

TEST_F(TablesInAPager, NotchesWhileThePageSlidesAreSwallowed) {
  // The first notch starts the slide, the second falls into it and is taken without adding a page,
  // and the third comes after the rest. Three notches therefore turn two pages.
  EXPECT_TRUE(screen.wheel(pager, overTheList, {-120, 0}));
  screen.advance(100);
  EXPECT_GT(pagerX(), 0);
  EXPECT_LT(pagerX(), kPagerPage) << "the page slides";
  EXPECT_TRUE(screen.wheel(pager, overTheList, {-120, 0})) << "taken, so nothing below moves";
  screen.advance(1000);
  EXPECT_EQ(pagerX(), kPagerPage);
  EXPECT_TRUE(screen.wheel(pager, overTheList, {-120, 0}));
  screen.advance(1000);
  EXPECT_EQ(pagerX(), 2 * kPagerPage) << "once it rests, the next notch turns the next page";
}

// A touchpad that marks its strokes (begin, updates, end, then a glide): the pages follow the
// fingers and settle on the next page when the stroke ends; the glide turns nothing more.
TEST_F(TablesInAPager, AMarkedTouchpadStrokeFollowsTheFingersAndSettlesOnAPage) {
  stroke(Qt::ScrollBegin, 0);
  // Ten updates of 12 points move the pager by exactly 120. That is less than half of 320, yet the
  // stroke settles on the next page and does not spring back.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(stroke(Qt::ScrollUpdate, -12));
  EXPECT_EQ(pagerX(), 120) << "the pages follow the fingers";
  EXPECT_EQ(journal.beganDragging, 1);
  stroke(Qt::ScrollEnd, 0);
  EXPECT_EQ(journal.endedDragging, 1);
  // The glide adds up to another 40 points, but its events are taken without starting a new drag
  // or turning a second page.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(stroke(Qt::ScrollMomentum, -4)) << "the glide is the stroke's own";
  screen.advance(1000);
  EXPECT_EQ(pagerX(), kPagerPage);
  EXPECT_EQ(journal.endedDecelerating, 1);

  struct Case {
    const char* what;
    int dx, dy, updates;
    qreal pagerAfter;
    qreal listAfter;
  };
  // The cases build on one another and start with the pager on page 1. Six points back spring to
  // 320; ten updates of 60 make 600 points, nearly two pages, but stop at 640; and three vertical
  // updates of 20 scroll the list of page 2 by 60.
  const Case cases[] = {
      {"a short stroke springs back", 6, 0, 1, kPagerPage, 0},
      {"a stroke longer than a page turns one page", -60, 0, 10, 2 * kPagerPage, 0},
      {"an up-down stroke scrolls the list", 0, -20, 3, 2 * kPagerPage, 60},
  };
  for (const Case& c : cases) {
    stroke(Qt::ScrollBegin, 0);
    for (int i = 0; i < c.updates; ++i) stroke(Qt::ScrollUpdate, c.dx, c.dy);
    stroke(Qt::ScrollEnd, 0);
    screen.advance(1000);
    EXPECT_EQ(pagerX(), c.pagerAfter) << c.what;
    EXPECT_EQ(tables[int(c.pagerAfter) / kPagerPage]->contentOffset().y(), c.listAfter) << c.what;
  }
}

// A touchpad without stroke marks: its stroke ends when it has been still for a moment.
TEST_F(TablesInAPager, AnUnmarkedTouchpadStrokeSettlesOnAPageWhenItGoesStill) {
  // No phase is given, so nothing marks the end of the stroke. The pauses of 16 milliseconds are
  // short enough for the five events to count as one, and 5 x 20 points give the 100 expected
  // below.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(screen.wheel(pager, overTheList, {-60, 0}, {-20, 0}));
    screen.advance(16);
  }
  EXPECT_EQ(pagerX(), 100) << "the pages follow the fingers";
  // The stroke ends only after kWheelStrokeEndMs without an event; the extra second lets the page
  // slide to its rest.
  screen.advance(ScrollView::kWheelStrokeEndMs + 1000);
  EXPECT_EQ(pagerX(), kPagerPage);

  EXPECT_TRUE(screen.wheel(pager, overTheList, {15, 0}, {5, 0}));
  screen.advance(ScrollView::kWheelStrokeEndMs + 1000);
  EXPECT_EQ(pagerX(), kPagerPage) << "a short stroke springs back";
}

TEST(ScrollsToTop, IsOnUntilAScreenSwitchesItOff) {
  ScrollView view;
  EXPECT_TRUE(view.scrollsToTop());
  view.setScrollsToTop(false);
  EXPECT_FALSE(view.scrollsToTop());
}

}  // namespace
