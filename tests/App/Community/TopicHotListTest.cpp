// The hot-topic list over a scripted transport, with the list cache wired as start-up wires it:
// paging by offset from the footer, the overlay's two loaded flags, the snap of the search row after
// a drag, the four row kinds and their taps, and the follow button with its login gate.

#include "CommunityAnswers.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Community/SearchTableViewCell.h"
#include "App/Community/TopicHotListContentTableViewCell.h"
#include "App/Community/TopicHotListTilteTableViewCell.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/ViewModels/TopicHotListViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace CommunityAnswers;

class TopicHotList : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer).useListCache();
  }
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // Shows a new hot list in a navigation controller; what was scripted before answers its first
  // requests in order (the topics, then the banners).
  void open() {
    if (navigation) {
      screen.window().setRootViewController(nullptr);
      screen.clock().runPending();
    }
    hotList = new TopicHotListViewController;
    navigation = new NavigationController(hotList);
    screen.window().setRootViewController(navigation);
    screen.advance(500);
  }
  void script(const QByteArray& body) { netLayer->enqueueAnswer(ScriptedNetLayer::body(body)); }
  // The first topic's row (after the search row, the banner and the title); nullptr when it is not one.
  TopicHotListContentTableViewCell* firstTopicRow() const {
    return qobject_cast<TopicHotListContentTableViewCell*>(
        hotList->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(3, 0)));
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  QList<qint64> topicOffsets() const {
    QList<qint64> offsets;
    for (const auto& request : netLayer->sentRequests()) {
      if (!request.urlString.endsWith(QStringLiteral("/topiclist"))) continue;
      offsets << request.httpParams.value(QStringLiteral("offset")).toLongLong();
      EXPECT_EQ(request.httpParams.value(QStringLiteral("limit")).toLongLong(), 20);
      EXPECT_EQ(request.httpParams.value(QStringLiteral("sortType")).toLongLong(), 1);
      EXPECT_FALSE(request.httpParams.contains(QStringLiteral("topicType")));
    }
    return offsets;
  }
  int sent(const QString& path) const {
    int count = 0;
    for (const auto& request : netLayer->sentRequests()) count += request.urlString.endsWith("/" + path);
    return count;
  }
  int overlay() { return hotList->preloadViewController()->type(); }
  int rows() const { return hotList->tableView()->numberOfRowsInSection(0); }
  void pullFooter() {
    hotList->loadMoreFooter()->beginRefreshing();
    screen.advance(100);
  }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  TopicHotListViewController* hotList = nullptr;
  NavigationController* navigation = nullptr;
};

TEST_F(TopicHotList, PagesByTheNumberOfCachedTopicsFromTheFooter) {
  script(topicsPage(0, 20, false));
  script(banners(3));
  open();
  EXPECT_EQ(rows(), 23);
  EXPECT_EQ(sent("banners"), 1);
  EXPECT_FALSE(hotList->loadMoreFooter()->isHidden());
  pullFooter();
  answer(topicsPage(20, 20, false));
  pullFooter();
  answer(topicsPage(40, 5, true));
  EXPECT_EQ(topicOffsets(), (QList<qint64>{0, 20, 40}));
  EXPECT_EQ(rows(), 45 + 3);
  EXPECT_EQ(hotList->viewModel()->topicList().value(44)->name(), "话题45");
  // The last page hides the footer once a topic row is built again.
  hotList->tableView()->scrollToRowAtIndexPath(IndexPath::indexPathForRow(47, 0), TableViewScrollPositionBottom, false);
  screen.advance(100);
  EXPECT_TRUE(hotList->loadMoreFooter()->isHidden());
  // Banners are asked for once per view load, never from the footer.
  EXPECT_EQ(sent("banners"), 1);
}

// What the two requests of a view load get, and the overlay they leave.
struct OverlayCase {
  const char* name;
  std::optional<QByteArray> topics;   // none: the topic request is still under way
  std::optional<QByteArray> banners;  // none: the banner request is still under way
  bool topicsCachedBefore;            // an earlier showing cached a page of topics
  int overlay;
  int rows;
};

// Far beyond what a test waits: an answer still under way.
constexpr qint64 kNeverMs = 1000LL * 3600 * 24;

TEST_F(TopicHotList, TheOverlayWaitsForBothAnswersAndShowsRetryAfterAFailure) {
  const OverlayCase cases[] = {
      {"both answered", topicsPage(0, 20, false), banners(2), false, PreloadTypeEnumContent, 23},
      {"topics only", topicsPage(0, 20, false), std::nullopt, false, PreloadTypeEnumLoading, 23},
      {"banners only", std::nullopt, banners(2), false, PreloadTypeEnumLoading, 3},
      {"banners failed", topicsPage(0, 20, false), failed(), false, PreloadTypeEnumReload, 23},
      {"topics failed, nothing cached", failed(), banners(2), false, PreloadTypeEnumReload, 3},
      {"topics failed, topics cached", failed(), banners(2), true, PreloadTypeEnumContent, 23},
      {"topics failed with topics cached, banners under way", failed(), std::nullopt, true, PreloadTypeEnumLoading, 23},
      {"cached topics, both under way", std::nullopt, std::nullopt, true, PreloadTypeEnumContent, 23},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEngineSeams freshCache;
    freshCache.useListCache();
    if (c.topicsCachedBefore) {
      script(topicsPage(0, 20, false));
      script(banners(1));
      open();
      ASSERT_EQ(overlay(), PreloadTypeEnumContent);
    }
    // The topic request goes first, the banner request second.
    netLayer->enqueueAnswer(c.topics ? ScriptedNetLayer::body(*c.topics) : ScriptedNetLayer::body(ok(), kNeverMs));
    netLayer->enqueueAnswer(c.banners ? ScriptedNetLayer::body(*c.banners) : ScriptedNetLayer::body(ok(), kNeverMs));
    open();
    EXPECT_EQ(overlay(), c.overlay);
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(TopicHotList, RetryAsksForBothAgainAndTheAnswersShowTheList) {
  script(failed());
  script(failed());
  open();
  ASSERT_EQ(overlay(), PreloadTypeEnumReload);
  script(topicsPage(0, 20, false));
  script(banners(2));
  Button* retry = hotList->preloadViewController()->reloadButton();
  screen.tap(retry, retry->rect().center());
  screen.advance(500);
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(topicOffsets(), (QList<qint64>{0, 0}));
  EXPECT_EQ(sent("banners"), 2);
  EXPECT_EQ(rows(), 23);
}

struct SnapCase {
  qreal y;
  qreal dragStartY;
  std::optional<qreal> target;
};

TEST(TopicHotListSnap, ADragComingToRestNearTheTopShowsOrHidesTheWholeSearchRow) {
  const SnapCase cases[] = {
      {-10, 0, 0.0},  {0, 0, 0.0},    {15, 0, 0.0},   {15, 30, 0.0},  {20, 5, 38.0},  {20, 30, 0.0},
      {20, 20, 0.0},  {38.5, 0, 38.0}, {38.5, 50, 0.0}, {39, 0, std::nullopt}, {200, 0, std::nullopt},
  };
  for (const SnapCase& c : cases)
    EXPECT_EQ(TopicHotListViewController::settledOffsetY(c.y, c.dragStartY), c.target)
        << "y " << c.y << " from " << c.dragStartY;
}

TEST_F(TopicHotList, ReleasingADragSettlesTheSearchRow) {
  script(topicsPage(0, 20, false));
  script(banners(2));
  open();
  TableView* table = hotList->tableView();
  // Loading hid the search row: the banner sits at the top edge.
  EXPECT_EQ(table->contentOffset().y(), SearchTableViewCell::kHeight);
  // Slowly, so the table does not glide on: up from 5 to below 39, then down from 25.
  table->setContentOffset(QPointF(0, 5));
  screen.drag(table, QPoint(180, 300), QPoint(180, 275), 10, 100, true);
  screen.advance(1000);
  EXPECT_EQ(table->contentOffset().y(), SearchTableViewCell::kHeight);
  table->setContentOffset(QPointF(0, 25));
  screen.drag(table, QPoint(180, 300), QPoint(180, 310), 10, 100, true);
  screen.advance(1000);
  EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(TopicHotList, RowsInOrderAndWhatATapOnEachDoes) {
  script(topicsPage(0, 2, true));
  script(banners(2));
  open();
  TableView* table = hotList->tableView();
  table->setContentOffset(QPointF(0, 0));
  screen.advance(100);
  ASSERT_EQ(rows(), 5);
  EXPECT_NE(qobject_cast<SearchTableViewCell*>(table->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0))), nullptr);
  auto* banner = qobject_cast<IndexADTableViewCell*>(table->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner, hotList->adCell());
  EXPECT_EQ(banner->imageUrls().size(), 2);
  EXPECT_EQ(banner->signinEnum(), SigninEnumHidden);
  EXPECT_NE(qobject_cast<TopicHotListTilteTableViewCell*>(table->cellForRowAtIndexPath(IndexPath::indexPathForRow(2, 0))),
            nullptr);
  TopicHotListContentTableViewCell* first = firstTopicRow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleLabel()->text(), "话题1");
  EXPECT_EQ(first->contentLable()->text(), "话题1的简介");

  int searches = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, SearchViewNotification::SHOW_SEARCH_VIEW_NOTIFICATION, nullptr,
                                                  [&](const Notification& n) {
                                                    EXPECT_TRUE(n.userInfo.isEmpty());
                                                    ++searches;
                                                  });
  for (int row : {0, 1, 2, 0}) {
    table->selectRowAtIndexPath(IndexPath::indexPathForRow(row, 0), false, TableViewScrollPositionNone);
    hotList->tableViewDidSelectRowAtIndexPath(table, IndexPath::indexPathForRow(row, 0));
  }
  screen.advance(1000);
  EXPECT_EQ(searches, 2);
  EXPECT_EQ(navigation->topViewController(), hotList) << "the banner and title rows open nothing";

  hotList->tableViewDidSelectRowAtIndexPath(table, IndexPath::indexPathForRow(4, 0));
  screen.advance(1000);
  auto* feed = qobject_cast<TopicViewController*>(navigation->topViewController());
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->topicPostsID(), "t2");
  EXPECT_EQ(feed->topicPostsName(), "话题2");
  EXPECT_EQ(feed->topicType(), 1);
}

// A topic's follow state, set after the row shows the topic, and what the button then shows.
struct FollowStateCase {
  bool isFollowed;  // when the row is given the topic
  int state;        // then set
  bool showsFollowed;
  bool takesTaps;
};

TEST(TopicHotListFollowButton, FollowsTheTopicsFollowState) {
  ScreenFixture screen;
  const FollowStateCase cases[] = {
      {false, TopicFollowStateEnumUnknown, false, true},    {true, TopicFollowStateEnumUnknown, true, false},
      {false, TopicFollowStateEnumFollowed, true, false},   {true, TopicFollowStateEnumNotFollowed, false, true},
      {false, TopicFollowStateEnumRequesting, false, true}, {true, TopicFollowStateEnumRequesting, true, false},
      {false, 7, false, true},
  };
  for (const FollowStateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "followed " << c.isFollowed << " state " << c.state);
    TopicHotListContentTableViewCell cell;
    auto topic = std::make_shared<Topic>();
    topic->setTopicId(QStringLiteral("7"));
    topic->setIsFollowed(c.isFollowed);
    cell.setTopic(topic);
    EXPECT_EQ(cell.showsFollowed(), c.isFollowed);
    topic->setTopicFollowStateEnum(TopicFollowStateEnum(c.state));
    EXPECT_EQ(cell.showsFollowed(), c.showsFollowed);
    EXPECT_EQ(View::isUserInteractionEnabled(cell.followButton()), c.takesTaps);
  }
  for (int state = -1; state <= 4; ++state)
    EXPECT_EQ(TopicHotListContentTableViewCell::followedLookForState(state),
              state == 1 ? std::optional<bool>(true) : state == 2 ? std::optional<bool>(false) : std::nullopt)
        << state;
}

TEST(TopicHotListFollowButton, ARowGivenAnotherTopicStopsFollowingThePreviousOne) {
  ScreenFixture screen;
  TopicHotListContentTableViewCell cell;
  auto first = std::make_shared<Topic>();
  auto second = std::make_shared<Topic>();
  cell.setTopic(first);
  cell.setTopic(second);
  first->setTopicFollowStateEnum(TopicFollowStateEnumFollowed);
  EXPECT_FALSE(cell.showsFollowed());
  second->setTopicFollowStateEnum(TopicFollowStateEnumFollowed);
  EXPECT_TRUE(cell.showsFollowed());
}

TEST_F(TopicHotList, WithNobodyLoggedInTheFollowButtonOpensTheLoginGuideAndSendsNothing) {
  script(topicsPage(0, 2, true));
  script(banners(1));
  open();
  TopicHotListContentTableViewCell* row = firstTopicRow();
  ASSERT_NE(row, nullptr);
  Button* follow = row->followButton();
  screen.tap(follow, follow->rect().center());
  screen.advance(1000);
  EXPECT_NE(qobject_cast<LoginGuideViewController*>(screen.window().topMostViewController()), nullptr);
  EXPECT_EQ(sent("followtopic"), 0);
  EXPECT_FALSE(row->showsFollowed());
}

// A double click on "+ 关注" follows once and opens no feed: the follow is confirmed between the
// clicks, the button takes no more taps, and the second click, which would land on the row under
// it, belongs to the button or to nothing.
TEST_F(TopicHotList, ADoubleClickOnTheFollowButtonFollowsOnceAndOpensNoFeed) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(QStringLiteral("me"));
  user->setUserType(UserTypeEnumNormal);
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  script(topicsPage(0, 2, true));
  script(banners(1));
  open();
  TopicHotListContentTableViewCell* row = firstTopicRow();
  ASSERT_NE(row, nullptr);
  Button* follow = row->followButton();
  netLayer->enqueueAnswer(ScriptedNetLayer::body(ok(), 20));
  screen.doubleClick(follow, follow->rect().center(), 50);
  screen.advance(1000);
  EXPECT_TRUE(row->showsFollowed());
  EXPECT_FALSE(View::isUserInteractionEnabled(follow)) << "the follow was confirmed between the clicks";
  EXPECT_EQ(sent("followtopic"), 1);
  EXPECT_EQ(navigation->topViewController(), hotList) << "no feed opened";
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
}

}  // namespace
