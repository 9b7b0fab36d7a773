/*
 * Tests pull-to-refresh at the top of a scroll view and loading of further pages at its end. A
 * header or footer is attached to a list in a test window, gestures or direct calls move the list,
 * and the fixture's clock is advanced so that animations settle before counters, offsets and
 * insets are read. The block given to the header or footer only counts its runs; the test itself
 * plays the answer by calling endRefreshing.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A fresh fixture is built for each test, so both counters start at 0. Content of 1000 points in a
// view of 400 leaves 600 points to scroll.
struct Refreshing : testing::Test {
  ScreenFixture screen;
  ScrollView* list = new ScrollView(screen.window().contentHost());
  int refreshes = 0;
  int loads = 0;
  Refreshing() {
    list->setGeometry(0, 0, 320, 400);
    list->setContentSize(QSizeF(320, 1000));
    list->show();
  }
};

TEST_F(Refreshing, PullingPastTheHeaderAndLettingGoRefreshesOnce) {
  auto* header = new RefreshHeader(list, [this] { ++refreshes; });
  screen.drag(list, {160, 50}, {160, 100}, 5, 16, false);  // 25 points of pull: not enough
  EXPECT_EQ(header->state(), RefreshStateIdle);
  screen.drag(list, {160, 100}, {160, 250}, 5, 100, false);
  EXPECT_EQ(header->state(), RefreshStatePulling);
  EXPECT_EQ(header->stateText(), "松开即可刷新");
  // The drags above end without letting go, which is why the header could be seen waiting in its
  // pulling state; only this release starts the refresh.
  screen.release(list, {160, 250});
  screen.advance(1000);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_EQ(list->contentOffset().y(), -RefreshHeader::kHeight) << "the header stays in view while refreshing";

  header->endRefreshing();
  screen.advance(1000);
  EXPECT_EQ(list->contentOffset().y(), 0);
  // An inset left behind would let the list rest with an empty strip above its content.
  EXPECT_EQ(list->contentInset().top(), 0);
  EXPECT_EQ(header->state(), RefreshStateIdle);
}

TEST_F(Refreshing, BeginRefreshingInCodeShowsTheHeaderAndRunsTheBlock) {
  auto* header = new RefreshHeader(list, [this] { ++refreshes; });
  header->beginRefreshing();
  header->beginRefreshing();  // already refreshing
  screen.advance(1000);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(list->contentOffset().y(), -RefreshHeader::kHeight);
  // QRect's bottom() is top + height - 1, hence the + 1 to get the edge where the content begins.
  EXPECT_EQ(header->geometry().bottom() + 1, 54) << "the header lies just above the content";
}

TEST_F(Refreshing, AnAnswerQuickerThanTheRevealLeavesTheHeaderOutOfView) {
  auto* header = new RefreshHeader(list, [this] { ++refreshes; });
  header->beginRefreshing();
  // The answer comes before the move that reveals the header has drawn a frame.
  ASSERT_EQ(list->contentOffset().y(), 0);
  // Ending has to call off the reveal as well: a move still running during the next second would
  // leave the list scrolled down with no refresh under way.
  header->endRefreshing();
  screen.advance(1000);
  EXPECT_EQ(list->contentOffset().y(), 0);
  EXPECT_EQ(list->contentInset().top(), 0);
}

TEST_F(Refreshing, FooterLoadsWhenScrolledIntoViewAndStopsAfterTheLastPage) {
  auto* footer = new LoadMoreFooter(list, [this] { ++loads; });
  // The footer makes room for itself through the bottom inset, so the list can scroll past its
  // content's end by the footer's height.
  EXPECT_EQ(list->contentInset().bottom(), LoadMoreFooter::kHeight);
  list->setContentOffset(QPointF(0, 1000 - 400));  // the content's end, the footer still below
  EXPECT_EQ(loads, 0);
  screen.drag(list, {160, 300}, {160, 100}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(footer->isRefreshing());

  footer->endRefreshing();
  footer->noticeNoMoreData();
  // Back at the top the content's end is 600 points away, twice the 300 points a finger travels in
  // one drag, hence two drags.
  list->setContentOffset(QPointF(0, 0));
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->stateText(), "没有更多了");

  // The no-more-data state is lifted first, so that being hidden is the only thing left to keep
  // the footer from loading.
  footer->resetNoMoreData();
  footer->setHidden(true);
  EXPECT_EQ(list->contentInset().bottom(), 0);
  list->setContentOffset(QPointF(0, 0));
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1) << "a hidden footer never loads";
}

// However the list reaches its end, the footer loads once for that page, and again only after the
// page has come and the list moved on to its new end.
struct FooterReachedBy {
  const char* name;
  std::function<void(ScreenFixture&, ScrollView*)> scrollToTheEnd;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const FooterReachedBy& c, std::ostream* os) { *os << c.name; }

class FooterLoads : public testing::TestWithParam<FooterReachedBy> {};

TEST_P(FooterLoads, OncePerPageWhenTheEndComesIntoView) {
  ScreenFixture screen;
  auto* list = new ScrollView(screen.window().contentHost());
  list->setGeometry(0, 0, 320, 400);
  list->setContentSize(QSizeF(320, 1000));
  list->show();
  int loads = 0;
  auto* footer = new LoadMoreFooter(list, [&] { ++loads; });

  GetParam().scrollToTheEnd(screen, list);
  screen.advance(1000);
  EXPECT_EQ(loads, 1);
  GetParam().scrollToTheEnd(screen, list);  // at the end already, or loading: nothing more
  screen.advance(1000);
  EXPECT_EQ(loads, 1);

  // The content grows before the refresh ends: the end moves from offset 600 to 1600, so the
  // footer is already out of view when it may load again. In the other order it could load a
  // second time at the old end.
  list->setContentSize(QSizeF(320, 2000));  // the next page came
  footer->endRefreshing();
  GetParam().scrollToTheEnd(screen, list);
  screen.advance(1000);
  EXPECT_EQ(loads, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FooterLoads,
    testing::Values(
        FooterReachedBy{"Drag", [](ScreenFixture& s, ScrollView* l) {
                          // Eight drags of 300 points give 2400 points of finger travel, enough
                          // for the 600 points of the first page and the 1600 after the second has
                          // come.
                          for (int i = 0; i < 8; ++i) s.drag(l, {160, 350}, {160, 50}, 10, 16);
                        }},
        FooterReachedBy{"Wheel", [](ScreenFixture& s, ScrollView* l) {
                          // A negative vertical delta turns the wheel towards the list's end.
                          for (int i = 0; i < 40; ++i) s.wheel(l, {160, 200}, {0, -120});
                        }},
        FooterReachedBy{"Keys", [](ScreenFixture& s, ScrollView*) {
                          for (int i = 0; i < 10; ++i) s.pressKey(Qt::Key_PageDown);
                        }},
        FooterReachedBy{"Code", [](ScreenFixture&, ScrollView* l) { l->setContentOffset(l->maximumOffset()); }}),
    [](const testing::TestParamInfo<FooterReachedBy>& info) { return std::string(info.param.name); });

}  // namespace
