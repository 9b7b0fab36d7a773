// Esc a moment after a tap, while the screen it opened still moves in: the client against the sample
// server stays whole. The log-in guide and the composer go again and every tab answers a tap with its
// content; after the welcome guide's join the star's page goes again and the bar of every tab and of
// a topic's feed is drawn as the tab root and the feed draw it. Pictures go to the test artefacts.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/MineViewController.h"
#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicHotListContentTableViewCell.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Shell/WelcomeGuideViewController.h"
#include "App/Star/StarViewController.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "CoreLib/ViewModels/StarViewModel.h"
#include "Platform/UI/Awesome.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"

#include <QImage>
#include <QPointer>

#include <string>

namespace {

constexpr auto kFlowFanPhone = "13800000001";

class EscDuringTransitions : public RunningClientFlow {
 protected:
  // Each test starts its own client: the welcome guide's needs a first launch.
  void SetUp() override { SampleServerFixture::SetUp(); }

  LaunchScreenController* root() { return client->root(); }
  NavigationBar* bar() { return client->navigation()->navigationBar(); }


  // Esc `ms` after the moment the step began, then time for everything to settle.
  void escapeAfter(qint64 ms) {
    screen().advance(ms);
    screen().pressEscape();
    screen().advance(2000);
  }

  // Nothing presented, nothing pushed: the tab root is the screen on top, shown and whole.
  void expectBackOnTheTabRoot(const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(screen().window().topMostViewController(), client->navigation());
    EXPECT_EQ(client->navigation()->topViewController(), root());
    EXPECT_TRUE(client->navigation()->view()->isVisible()) << "the window is left white";
    EXPECT_EQ(root()->appearanceState(), ViewController::Appeared);
  }

  // The colour the window shows at `point` (in points) of a picture of it.
  QColor seenAt(const QImage& shot, QPoint point) {
    return shot.pixelColor(point * screen().window().devicePixelRatioF());
  }

  // The bar's own picture shows (blue) where no item lies, and it lies across the top.
  void expectBarPainted(const QImage& shot) {
    EXPECT_EQ(bar()->geometry().top(), 0);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_FALSE(Awesome::overlay(bar())) << "a tint of the star's page is left on the bar";
    const QColor seen = seenAt(shot, QPoint(80, NavigationBar::fullHeight() - 4));
    EXPECT_GT(seen.blue(), seen.red() + 60) << "the bar is drawn white: " << seen.name().toStdString();
  }

  // Taps each tab: it shows its page, a tap in the middle of the page reaches it, and the bar shows
  // the tab root's item as that tab draws it: the home and community switches (the community's pen
  // with its topics page), the welfare and Me titles, no back arrow.
  void expectEveryTabWholeWithItsBar(const QString& shotPrefix) {
    const struct {
      int index;
      const char* name;
    } tabs[] = {{0, "home"}, {1, "community"}, {2, "welfare"}, {3, "me"}};
    for (const auto& tab : tabs) {
      SCOPED_TRACE(tab.name);
      client->tapTab(tab.index);
      // The community's pen belongs to its topics page.
      if (tab.index == 1) {
        client->tapCentre(root()->navigationTopicTitleViewViewController()->topicButton());
        screen().advance(1000);
      }
      TabBarController* tabBar = root()->tabBarController();
      EXPECT_EQ(tabBar->selectedIndex(), tab.index);
      ViewController* page = tabBar->selectedViewController();
      ASSERT_NE(page, nullptr);
      QWidget* pageView = page->view();
      EXPECT_TRUE(pageView->isVisible());
      QPoint middle = pageView->mapTo(&screen().window(), pageView->rect().center());
      QWidget* hit = screen().target(&screen().window(), middle);
      EXPECT_TRUE(hit == pageView || pageView->isAncestorOf(hit)) << "a tap misses the tab's page";

      NavigationItem* item = root()->navigationItem();
      EXPECT_EQ(bar()->topItem(), item);
      EXPECT_FALSE(bar()->backButton()->isVisibleTo(bar()));
      switch (tab.index) {
        case 0:
          EXPECT_EQ(item->titleView(), root()->navigationTitleViewViewController()->view());
          break;
        case 1: {
          EXPECT_EQ(item->titleView(), root()->navigationTopicTitleViewViewController()->view());
          BarButtonItem* pen = item->rightBarButtonItem();
          ASSERT_NE(pen, nullptr);
          EXPECT_TRUE(pen->view() && pen->view()->isVisible()) << "no pen";
          break;
        }
        case 2: EXPECT_EQ(bar()->displayedTitle(), "福利"); break;
        case 3: EXPECT_EQ(bar()->displayedTitle(), "我"); break;
      }
      if (QWidget* titleView = item->titleView()) {
        EXPECT_TRUE(titleView->isVisible()) << "the switch is missing from the bar";
        EXPECT_EQ(titleView->parentWidget(), bar());
      }
      expectBarPainted(QImage(screen().saveScreenshot(shotPrefix + QLatin1Char('-') + QLatin1String(tab.name))));
    }
  }

  // The community tab's first hot topic opens its feed: its name between two "#" and a back arrow
  // on the bar, drawn as every pushed screen's.
  void expectATopicsFeedWithItsBar(const QString& shot) {
    client->tapTab(1);
    client->tapCentre(root()->navigationTopicTitleViewViewController()->topicButton());
    screen().advance(1000);
    TopicHotListViewController* list = root()->postBarViewController()->topicHotListViewControllerl();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([list] { return list->hasLoadedTopicHotList(); }));
    screen().advance(500);
    const IndexPath first = IndexPath::indexPathForRow(TopicHotListViewController::RowFirstTopic, 0);
    auto* row = qobject_cast<TopicHotListContentTableViewCell*>(list->tableView()->cellForRowAtIndexPath(first));
    ASSERT_NE(row, nullptr);
    client->tapCentre(row);
    screen().advance(1000);
    auto* feed = qobject_cast<TopicViewController*>(client->navigation()->topViewController());
    ASSERT_NE(feed, nullptr) << "the topic's feed did not open";
    EXPECT_EQ(bar()->topItem(), feed->navigationItem());
    EXPECT_EQ(bar()->displayedTitle(), QLatin1Char('#') + feed->topicPostsName() + QLatin1Char('#'));
    // The app's back arrow is the item's left button.
    BarButtonItem* back = feed->navigationItem()->leftBarButtonItem();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->view() && back->view()->isVisible()) << "no back arrow";
    EXPECT_EQ(back->view()->parentWidget(), bar());
    expectBarPainted(QImage(screen().saveScreenshot(shot)));
    client->tapCentre(back->view());
    screen().advance(1000);
    EXPECT_EQ(client->navigation()->topViewController(), root());
  }
};

// The log-in guide from the Me tab's first row, and the composer from the fans' feed, each with Esc
// at once, 20, 50 and 200 ms after the tap that presented it.
TEST_F(EscDuringTransitions, EscWhileTheLogInGuideOrTheComposerSlidesInLeavesEveryTabWhole) {
  startClient();
  const qint64 moments[] = {0, 20, 50, 200};
  for (qint64 ms : moments) {
    client->tapTab(3);
    MineViewController* mine = root()->mineViewController();
    ASSERT_NE(mine, nullptr);
    const int loginRow = int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumLogin));
    ASSERT_GE(loginRow, 0);
    TableView* table = mine->tableView();
    screen().tap(table, table->rectForRowAtIndexPath({0, loginRow}).center().toPoint());
    ASSERT_NE(screen().window().topMostViewController(), client->navigation()) << "the log-in guide did not come";
    escapeAfter(ms);
    expectBackOnTheTabRoot("the log-in guide, Esc at " + std::to_string(ms) + " ms");
  }
  expectEveryTabWholeWithItsBar(QStringLiteral("esc-after-login-guide"));

  ASSERT_TRUE(logIn(QString::fromLatin1(kFlowFanPhone)));
  for (qint64 ms : moments) {
    client->tapTab(1);
    client->tapCentre(root()->navigationTopicTitleViewViewController()->fansButton());
    screen().advance(1000);
    FansViewController* fans = root()->postBarViewController()->fansViewController();
    ASSERT_NE(fans, nullptr);
    PublishPostsAnimationViewController* publish = fans->publishPostsAnimationViewController();
    ASSERT_NE(publish, nullptr);
    client->tapCentre(publish->publishImageView());
    screen().advance(1000);
    client->tapCentre(publish->publishPostsImageView());
    ASSERT_NE(qobject_cast<PublishPostsViewController*>(screen().window().topMostViewController()), nullptr)
        << "the composer did not come";
    escapeAfter(ms);
    expectBackOnTheTabRoot("the composer, Esc at " + std::to_string(ms) + " ms");
  }
  expectEveryTabWholeWithItsBar(QStringLiteral("esc-after-composer"));
}

// The welcome guide's join pushes the star's page as the guide goes; Esc at once, 20 and 150 ms into
// the push takes the page back, and its answer, landing while it slides out, leaves the bar alone.
TEST_F(EscDuringTransitions, EscWhileTheStarsPageSlidesInAfterTheWelcomeGuideLeavesEveryBarAsDrawn) {
  for (qint64 ms : {0, 20, 150}) {
    SCOPED_TRACE("Esc at " + std::to_string(ms) + " ms");
    startClient(/*firstLaunch=*/true);
    screen().advance(1500);
    auto* guide = qobject_cast<WelcomeGuideViewController*>(screen().window().topMostViewController());
    ASSERT_NE(guide, nullptr) << "no welcome guide on a first launch";
    client->tapCentre(guide->joinButton());
    // The guide slides away, then the page is pushed in the turn it goes.
    for (int step = 0; step < 2000 && !qobject_cast<StarViewController*>(client->navigation()->topViewController());
         ++step)
      screen().advance(1);
    QPointer<StarViewController> star = qobject_cast<StarViewController*>(client->navigation()->topViewController());
    ASSERT_NE(star, nullptr) << "joining did not open the star's page";
    screen().advance(ms);
    screen().pressEscape();
    // The page's answer lands while the page slides out, as on a machine whose server is slower
    // than the person.
    screen().advance(16);
    ASSERT_TRUE(waitUntil([&] { return !star || !star->viewModel()->requestStarCommand().executing().get(); }));
    screen().advance(2000);
    expectBackOnTheTabRoot("after the star's page");

    const QString prefix = QStringLiteral("esc-after-welcome-join-%1ms").arg(ms);
    expectEveryTabWholeWithItsBar(prefix);
    expectATopicsFeedWithItsBar(prefix + QStringLiteral("-topic-feed"));
    stopClient();
  }
}

}  // namespace
