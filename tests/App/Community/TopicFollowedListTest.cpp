// The followed topics list over a scripted transport, with the list cache wired as start-up wires
// it: emptied on every opening, paged by offset from the footer, shrinking after an unfollow made
// elsewhere, and its overlay after an answer or a failure.

#include "CommunityAnswers.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Community/TopicFollowedListTableViewCell.h"
#include "App/Community/TopicFollowedListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/ViewModels/TopicFollowedListViewModel.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

namespace {

using namespace CommunityAnswers;

// Drives the screen from both ends: open() shows it in a navigation controller, pullFooter() makes
// it ask for more, and answer() delivers the reply. A request stays pending until answer() is
// called, so a test can check the loading state in between.
class TopicFollowedList : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    // The seams go in before any controller exists, because open() already sends the first request
    // through them.
    seams.useTransport(netLayer).useListCache();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the screen is dropped and the work left
    // on the clock is run while the transport and the seams still exist.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  void open() {
    // A second opening in one test drops the old screen and runs its pending work first, so that
    // what follows comes from the new controller. On the first opening the pointer is null and
    // this is skipped.
    if (navigation) {
      screen.window().setRootViewController(nullptr);
      screen.clock().runPending();
    }
    list = new TopicFollowedListViewController;
    navigation = new NavigationController(list);
    screen.window().setRootViewController(navigation);
    screen.advance(500);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  void pullFooter() {
    list->binder()->loadMoreFooter()->beginRefreshing();
    // Long enough for the footer's request to go out; the page itself comes with the next
    // answer().
    screen.advance(100);
  }
  QList<qint64> offsets() const {
    QList<qint64> sent;
    // Keeps the list requests in sending order and skips others, such as the unfollow. The
    // expectations in the loop check the sort type and page size of each one whenever a test reads
    // the offsets.
    for (const auto& request : netLayer->sentRequests()) {
      if (!request.urlString.endsWith(QStringLiteral("/topiclist"))) continue;
      sent << request.httpParams.value(QStringLiteral("offset")).toLongLong();
      EXPECT_EQ(request.httpParams.value(QStringLiteral("sortType")).toLongLong(), 2);
      EXPECT_EQ(request.httpParams.value(QStringLiteral("limit")).toLongLong(), 20);
    }
    return sent;
  }
  int rows() const { return list->tableView()->numberOfRowsInSection(0); }
  int overlay() const { return list->preloadViewController()->type(); }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  TopicFollowedListViewController* list = nullptr;
  NavigationController* navigation = nullptr;
};

TEST_F(TopicFollowedList, PagesFromOffsetZeroEachOpeningAndHidesTheFooterOnTheLastPage) {
  open();
  EXPECT_EQ(list->navigationItem()->title(), "关注的话题");
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  EXPECT_EQ(list->binder()->refreshHeader(), nullptr);
  answer(topicsPage(0, 20, false));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_FALSE(list->binder()->loadMoreFooter()->isHidden());
  pullFooter();
  answer(topicsPage(20, 20, false));
  pullFooter();
  answer(topicsPage(40, 5, true));
  // 20 + 20 + 5 topics, the last page being a short one.
  EXPECT_EQ(rows(), 45);
  EXPECT_TRUE(list->binder()->loadMoreFooter()->isHidden());
  auto* first = qobject_cast<TopicFollowedListTableViewCell*>(
      list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleLable()->text(), "话题1");
  EXPECT_TRUE(first->contentLable()->isHidden());

  // Opened again: the list starts empty and asks from 0.
  open();
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // Each footer request starts at the number of rows already held, 20 and then 40. The reopened
  // screen starts at 0 again, not at 45.
  EXPECT_EQ(offsets(), (QList<qint64>{0, 20, 40, 0}));
}

TEST_F(TopicFollowedList, NoFollowedTopicShowsTheEmptyView) {
  open();
  answer(topicsPage(0, 0, true));
  // A successful answer without topics gets its own overlay, distinct from the retry view of a
  // failure.
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
}

TEST_F(TopicFollowedList, AFailureShowsRetryWhileTheListIsEmptyAndTheRowsOtherwise) {
  open();
  answer(failed());
  EXPECT_EQ(overlay(), PreloadTypeEnumReload);
  list->binder()->reload();
  screen.advance(100);
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  answer(topicsPage(0, 20, false));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  pullFooter();
  answer(failed());
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 20);
  // The retry repeats offset 0, since the failed request added no rows. The footer then asks from
  // 20, and its failure leaves those 20 rows in place.
  EXPECT_EQ(offsets(), (QList<qint64>{0, 0, 20}));
}

TEST_F(TopicFollowedList, ATopicUnfollowedFromItsFeedHasLeftTheListWhenTheScreenComesBack) {
  open();
  answer(topicsPage(0, 3, true, true));
  ASSERT_EQ(rows(), 3);
  // There is no heading row here, so row 1 is the second topic; ids and names count from one,
  // hence t2 and 话题2.
  list->tableViewDidSelectRowAtIndexPath(list->tableView(), IndexPath::indexPathForRow(1, 0));
  screen.advance(1000);
  auto* feed = qobject_cast<TopicViewController*>(navigation->topViewController());
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->topicPostsID(), "t2");
  EXPECT_EQ(feed->topicPostsName(), "话题2");

  // On the feed, the user unfollows the topic.
  const std::shared_ptr<Topic> shown = list->viewModel()->topics().value(1);
  // The pointer shares the Topic object held by the list's view model, so this changes the
  // followed state without going through a button on either screen.
  shown->unfollow();
  answer(ok());
  navigation->popViewControllerAnimated(true);
  screen.advance(1000);
  // Three topics less one: 话题3 moves up to index 1.
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(list->viewModel()->topics().value(1)->name(), "话题3");
  EXPECT_EQ(offsets(), QList<qint64>{0}) << "no new request";
}

}  // namespace
