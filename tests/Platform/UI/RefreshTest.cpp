#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

namespace {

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
  screen.release(list, {160, 250});
  screen.advance(1000);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_EQ(list->contentOffset().y(), -RefreshHeader::kHeight) << "the header stays in view while refreshing";

  header->endRefreshing();
  screen.advance(1000);
  EXPECT_EQ(list->contentOffset().y(), 0);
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
  EXPECT_EQ(header->geometry().bottom() + 1, 54) << "the header lies just above the content";
}

TEST_F(Refreshing, AnAnswerQuickerThanTheRevealLeavesTheHeaderOutOfView) {
  auto* header = new RefreshHeader(list, [this] { ++refreshes; });
  header->beginRefreshing();
  // The answer comes before the move that reveals the header has drawn a frame.
  ASSERT_EQ(list->contentOffset().y(), 0);
  header->endRefreshing();
  screen.advance(1000);
  EXPECT_EQ(list->contentOffset().y(), 0);
  EXPECT_EQ(list->contentInset().top(), 0);
}

TEST_F(Refreshing, FooterLoadsWhenScrolledIntoViewAndStopsAfterTheLastPage) {
  auto* footer = new LoadMoreFooter(list, [this] { ++loads; });
  EXPECT_EQ(list->contentInset().bottom(), LoadMoreFooter::kHeight);
  list->setContentOffset(QPointF(0, 1000 - 400));  // in code: never loads
  EXPECT_EQ(loads, 0);
  screen.drag(list, {160, 300}, {160, 100}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(footer->isRefreshing());

  footer->endRefreshing();
  footer->noticeNoMoreData();
  list->setContentOffset(QPointF(0, 0));
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->stateText(), "没有更多了");

  footer->resetNoMoreData();
  footer->setHidden(true);
  EXPECT_EQ(list->contentInset().bottom(), 0);
  list->setContentOffset(QPointF(0, 0));
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.drag(list, {160, 300}, {160, 0}, 10, 16);
  screen.advance(1000);
  EXPECT_EQ(loads, 1) << "a hidden footer never loads";
}

}  // namespace
