/*
 * Drives a FeedViewController whose subclass adds little beyond a declaration, and checks its
 * rows, overlay, paging and taps. The pages are scripted: a test calls answer or fail itself, then
 * advances the screen's clock before it looks at the result. An answer ends up in
 * ScriptedFeedList, which rebuilds its rows, and DeclaredFeed hands these to the base class
 * through feedRows. DeclaredFeed also records the hooks the base class calls, so the tests can
 * compare counts before and after a step.
 */
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedPages/ScriptedPages.h"

#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/FeedViewController.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"

#include <gtest/gtest.h>

namespace {

// The star's rows over the scripted list, made as they are first asked for.
class ScriptedFeedList : public CachedListViewModel {
 public:
  explicit ScriptedFeedList(ScriptedPages& pages) : CachedListViewModel(pages.pageRequest(), pages.cachedList()) {}
  // rows is replaced as a whole after the base class has run, so it covers the full list: 10 posts
  // and then 5 more make 15 rows.
  void transformViewModel() override {
    CachedListViewModel::transformViewModel();
    rows = DynamicDetailedlyViewModelList(listOf<Posts>(), DynamicTypeEnumStar);
  }
  DynamicDetailedlyViewModelList rows;
};

// A feed that is only its declaration: it counts where its publish button was placed and which
// details it opened.
class DeclaredFeed : public FeedViewController {
 public:
  DeclaredFeed(Declaration declaration, ScriptedPages& pages)
      : FeedViewController(std::move(declaration), nullptr), list(new ScriptedFeedList(pages)) {
    // As a child of the feed, the list is deleted together with it.
    list->setParent(this);
  }
  void viewDidLoad() override {
    FeedViewController::viewDidLoad();
    // The order matters: the base class loads the view, the list is bound to it, and then the
    // binder is started.
    bindCachedList(list);
    binder()->start();
  }
  ScriptedFeedList* list;
  int placements = 0;
  QList<PostActions::Item> opened;
  QList<bool> failures;

 protected:
  DynamicDetailedlyViewModelList feedRows() const override { return list->rows; }
  DetailViewController* openDetail(const PostActions::Item& item, bool showCommentView) override {
    // Openings with the comment view are left out, so an item in opened also proves that the input
    // was not asked for.
    if (!showCommentView) opened << item;
    return nullptr;
  }
  void placePublishButton() override { ++placements; }
  void feedFailed(const ErrorBean& error, bool showsRetry) override {
    // The flag is noted before the base class runs, which still has to handle the failure for the
    // overlay to change.
    failures << showsRetry;
    FeedViewController::feedFailed(error, showsRetry);
  }
};

FeedViewController::Declaration commentShareFeed() {
  FeedViewController::Declaration feed;
  feed.textBar = DynamicDetailedlyTypeEnumCommentShare;
  return feed;
}

struct FeedBase : testing::Test {
  ScreenFixture screen;
  ScriptedPages pages;
  DeclaredFeed* feed = nullptr;

  FeedBase() {
    // Set before the feed exists, so its posts suit the DynamicTableViewCell the first test casts
    // to.
    pages.topicType = TopicTypeEnumTextAndPicture;
    feed = new DeclaredFeed(commentShareFeed(), pages);
    screen.window().setRootViewController(feed);
    screen.advance(100);
  }
  ~FeedBase() override {
    // The feed leaves the window while pages and screen still exist, since members are destroyed
    // after this body; runPending then runs what is still queued on the clock.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  int overlay() const { return feed->preloadViewController()->type(); }
};

TEST_F(FeedBase, AnAnswerShowsItsRowsInTheDeclaredCellsMakingOnlyThoseNearTheScreen) {
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading) << "nothing cached: the spinner";
  // Layout may place the button more than once, so the tests compare with an earlier count, not a
  // fixed number.
  const int placedBefore = feed->placements;
  EXPECT_GT(placedBefore, 0) << "laid out with the page";
  pages.answer(300, false);
  screen.advance(100);
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_GT(feed->placements, placedBefore) << "placed again after the answer";
  EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 300);
  EXPECT_LT(feed->list->rows.madeCount(), 50) << "rows are made as they come near, not all 300";
  auto* cell = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->dynamicDetailedlyType(), DynamicDetailedlyTypeEnumCommentShare) << "the declared bar";
  EXPECT_EQ(cell->viewModel(), feed->list->rows.at(0));
}

TEST_F(FeedBase, TheEndLoadsMoreAndATapOpensTheRowsDetailWithoutTheInput) {
  pages.answer(10, false);
  screen.advance(100);
  ASSERT_FALSE(feed->binder()->loadMoreFooter()->isHidden());
  feed->binder()->loadMoreFooter()->beginRefreshing();
  EXPECT_EQ(pages.directions.last(), ListRequestDirectionEnumMore);
  pages.answer(5, true);
  screen.advance(100);
  EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 15);
  EXPECT_TRUE(feed->binder()->loadMoreFooter()->isHidden()) << "the last page";

  TableViewCell* row = feed->tableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_NE(row, nullptr);
  screen.tap(row, QPoint(200, row->height() / 2));
  screen.advance(1000);
  ASSERT_EQ(feed->opened.size(), 1);
  EXPECT_EQ(feed->opened.first(), feed->list->rows.at(1));

  feed->doubleTapAction();
  EXPECT_EQ(pages.directions.last(), ListRequestDirectionEnumRefresh) << "a double tap pulls the header";
}

TEST_F(FeedBase, AnEmptyAnswerShowsTheEmptyViewAndAFailureOverNothingTheRetryView) {
  pages.answer(0, true);
  screen.advance(100);
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
  const int placed = feed->placements;
  // The list is still empty when this refresh fails, which is the case that asks for a retry.
  feed->binder()->refreshHeader()->beginRefreshing();
  pages.fail(-1);
  screen.advance(100);
  EXPECT_EQ(overlay(), PreloadTypeEnumReload);
  EXPECT_EQ(feed->failures, QList<bool>{true});
  EXPECT_GT(feed->placements, placed) << "placed again after the failure";
}

}  // namespace
