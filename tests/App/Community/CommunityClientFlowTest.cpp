// The client as it runs, offscreen against the sample server: the community tab pages its hot
// topics, a guest's follow opens the login guide and a logged-in fan's follow lands on the server,
// the search finds an existing topic and offers to create a new one, and the Me tab's followed
// topics show the topic just followed. The hot list, the search overlay (results and create row)
// and the followed list are saved as screenshots.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/SearchTableViewCell.h"
#include "App/Community/SearchViewController.h"
#include "App/Community/TopicCreatedTableViewCell.h"
#include "App/Community/TopicFollowedListViewController.h"
#include "App/Community/TopicHotListContentTableViewCell.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "CoreLib/ViewModels/SearchViewModel.h"
#include "CoreLib/ViewModels/TopicFollowedListViewModel.h"
#include "CoreLib/ViewModels/TopicHotListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace {

class CommunityClientFlow : public RunningClientFlow {
 protected:

  TopicHotListViewController* hotList() {
    PostBarViewController* pager = client->root()->postBarViewController();
    return pager ? pager->topicHotListViewControllerl() : nullptr;
  }
  TopicHotListContentTableViewCell* topicRow(TopicHotListViewController* list, int index) {
    const IndexPath path = IndexPath::indexPathForRow(TopicHotListViewController::RowFirstTopic + index, 0);
    list->tableView()->scrollToRowAtIndexPath(path, TableViewScrollPositionNone, false);
    screen().advance(100);
    return qobject_cast<TopicHotListContentTableViewCell*>(list->tableView()->cellForRowAtIndexPath(path));
  }
  // Waits until the visible topic rows show their icons.
  bool iconsIn(TableView* table) {
    return waitUntil([table] {
      bool any = false;
      for (TableViewCell* cell : table->visibleCells()) {
        auto* row = qobject_cast<TopicTitleListTableViewCell*>(cell);
        if (!row) continue;
        any = true;
        if (row->iconImageView()->image().isNull()) return false;
      }
      return any;
    });
  }
  void search(SearchViewController* overlay, const QString& keyword) {
    TextField* field = overlay->searchTextField();
    field->setText(QString());
    field->becomeFirstResponder();
    QInputMethodEvent commit;
    commit.setCommitString(keyword);
    QApplication::sendEvent(field->editor(), &commit);
    QTest::keyClick(field->editor(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([overlay] { return !overlay->viewModel()->requestSearchCommand().executing().get(); }));
    screen().advance(1000);
  }
  QStringList followedOnServer(const QString& userId) {
    for (const QJsonValue& user : server().dataValue("users").toArray())
      if (user.toObject().value("id").toString() == userId) {
        QStringList ids;
        for (const QJsonValue& id : user.toObject().value("topicList").toArray()) ids << id.toString();
        return ids;
      }
    return {};
  }

};

TEST_F(CommunityClientFlow, HotTopicsFollowSearchAndTheFollowedList) {
  ASSERT_NE(client->root(), nullptr);
  client->tapTab(1);
  TopicHotListViewController* list = hotList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([list] { return list->hasLoadedTopicHotList() && list->hasLoadedBannerList(); }));
  screen().advance(1000);
  EXPECT_EQ(list->preloadViewController()->type(), PreloadTypeEnumContent);
  // The sample server holds 24 topics: a first page of 20, then the last 4 from the footer.
  EXPECT_EQ(list->viewModel()->topicList().size(), 20);
  ASSERT_TRUE(iconsIn(list->tableView()));
  screen().advance(1000);
  const QImage hotShot(screen().saveScreenshot(QStringLiteral("community-hot-list")));
  ASSERT_FALSE(hotShot.isNull());
  // The heading row's grey, read at the device scale.
  TableViewCell* heading =
      list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(TopicHotListViewController::RowTitle, 0));
  ASSERT_NE(heading, nullptr);
  const qreal scale = screen().window().devicePixelRatioF();
  const QPoint inHeading = heading->mapTo(&screen().window(), QPoint(300, 5));
  EXPECT_EQ(hotShot.pixelColor(inHeading * scale), QColor(0xF7, 0xF7, 0xF7));
  list->loadMoreFooter()->beginRefreshing();
  ASSERT_TRUE(waitUntil([list] { return list->viewModel()->topicList().size() == 24; }));
  EXPECT_TRUE(list->viewModel()->isLastPage());

  // A guest's follow opens the login guide and sends nothing.
  TopicHotListContentTableViewCell* row = topicRow(list, 1);
  ASSERT_NE(row, nullptr);
  const std::shared_ptr<Topic> topic = row->topic();
  ASSERT_FALSE(row->showsFollowed());
  client->tapCentre(row->followButton());
  screen().advance(1000);
  auto* guide = qobject_cast<LoginGuideViewController*>(screen().window().topMostViewController());
  ASSERT_NE(guide, nullptr) << "no login guide";
  guide->dismissViewControllerAnimated(false);
  screen().advance(1000);
  EXPECT_FALSE(topic->isFollowed());

  // A fan logs in: the topics the fan follows show followed; this one follows on a tap.
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  const QString fanId = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");
  EXPECT_TRUE(topicRow(list, 0)->showsFollowed()) << "the fan follows topic 1";
  row = topicRow(list, 1);
  ASSERT_EQ(row->topic(), topic);
  client->tapCentre(row->followButton());
  ASSERT_TRUE(waitUntil([&] { return row->showsFollowed(); }));
  EXPECT_TRUE(followedOnServer(fanId).contains(topic->topicId()));

  // The search row opens the overlay; an existing name lists its topic, a new one offers creation.
  list->tableView()->setContentOffset(QPointF(0, 0));
  screen().advance(100);
  TableViewCell* searchRow = list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
  ASSERT_NE(qobject_cast<SearchTableViewCell*>(searchRow), nullptr);
  client->tapCentre(searchRow);
  screen().advance(1000);
  auto* overlay = qobject_cast<SearchViewController*>(client->root()->searchViewController());
  ASSERT_NE(overlay, nullptr);
  search(overlay, QStringLiteral("舞台"));
  ASSERT_TRUE(overlay->viewModel()->showCreatTopic());
  ASSERT_GE(overlay->tableView()->numberOfRowsInSection(0), 2);
  auto* create = qobject_cast<TopicCreatedTableViewCell*>(
      overlay->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->topicTitle(), "舞台");
  iconsIn(overlay->tableView());
  screen().advance(1000);
  const QImage createShot(screen().saveScreenshot(QStringLiteral("community-search-create-row")));
  ASSERT_FALSE(createShot.isNull());
  // The search bar's grey beside the field, below the status strip.
  EXPECT_EQ(createShot.pixelColor(QPoint(4, 60) * screen().window().devicePixelRatioF()), QColor(0xF2, 0xF2, 0xF2));

  search(overlay, QStringLiteral("舞台瞬间"));
  EXPECT_FALSE(overlay->viewModel()->showCreatTopic());
  ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 1);
  iconsIn(overlay->tableView());
  screen().advance(1000);
  EXPECT_FALSE(QImage(screen().saveScreenshot(QStringLiteral("community-search-results"))).isNull());
  TableViewCell* found = overlay->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
  ASSERT_NE(found, nullptr);
  client->tapCentre(found);
  screen().advance(2000);
  EXPECT_EQ(client->root()->searchViewController(), nullptr);
  auto* feed = qobject_cast<TopicViewController*>(client->navigation()->topViewController());
  ASSERT_NE(feed, nullptr) << "the topic's feed did not open";
  EXPECT_EQ(feed->topicPostsName(), "舞台瞬间");
  client->navigation()->popViewControllerAnimated(false);
  screen().advance(1000);

  // The Me tab's followed topics: the fan's three and the one just followed.
  client->tapTab(3);
  MineViewController* mine = client->root()->mineViewController();
  ASSERT_NE(mine, nullptr);
  const int followedRow = int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumFollowed));
  ASSERT_GE(followedRow, 0);
  mine->tableViewDidSelectRowAtIndexPath(mine->tableView(), IndexPath::indexPathForRow(followedRow, 0));
  screen().advance(1000);
  auto* followed = qobject_cast<TopicFollowedListViewController*>(client->navigation()->topViewController());
  ASSERT_NE(followed, nullptr) << "the followed topics did not open";
  ASSERT_TRUE(waitUntil([followed] { return followed->viewModel()->topics().size() == 4; }));
  QStringList names;
  for (const auto& shown : followed->viewModel()->topics()) names << shown->name();
  EXPECT_TRUE(names.contains(topic->name())) << names.join(",").toStdString();
  ASSERT_TRUE(iconsIn(followed->tableView()));
  screen().advance(1000);
  EXPECT_FALSE(QImage(screen().saveScreenshot(QStringLiteral("community-followed-list"))).isNull());
}

// Esc is the search's "取消": the overlay goes and opens nothing, the bars come back, and the window
// takes clicks again where the overlay lay (a tap on a tab changes the tab).
TEST_F(CommunityClientFlow, EscClosesTheTopicSearchAndTheTabsTakeTapsAgain) {
  client->tapTab(1);
  TopicHotListViewController* list = hotList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([list] { return list->hasLoadedTopicHotList(); }));
  screen().advance(1000);
  // The answer scrolled the search row out of sight: back to the top.
  list->tableView()->setContentOffset(QPointF(0, 0));
  screen().advance(100);
  TableViewCell* searchRow = list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
  ASSERT_NE(qobject_cast<SearchTableViewCell*>(searchRow), nullptr);
  client->tapCentre(searchRow);
  screen().advance(1000);
  auto* overlay = qobject_cast<SearchViewController*>(client->root()->searchViewController());
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(client->navigation()->isNavigationBarHidden());
  // A keyword typed but not searched.
  TextField* field = overlay->searchTextField();
  field->becomeFirstResponder();
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("舞台"));
  QApplication::sendEvent(field->editor(), &commit);
  screen().advance(100);

  EXPECT_TRUE(screen().pressEscape());
  screen().advance(1000);
  EXPECT_EQ(client->root()->searchViewController(), nullptr);
  for (ViewController* child : client->root()->childViewControllers())
    EXPECT_EQ(qobject_cast<SearchViewController*>(child), nullptr) << "the overlay is gone";
  EXPECT_EQ(client->navigation()->topViewController(), client->root()) << "nothing opened";
  EXPECT_EQ(screen().window().topMostViewController(), client->navigation()) << "nothing presented";
  EXPECT_FALSE(client->navigation()->isNavigationBarHidden()) << "the bar is back";

  client->tapTab(0);
  EXPECT_EQ(client->root()->tabBarController()->selectedIndex(), 0) << "the tab bar takes the tap";
}

}  // namespace
