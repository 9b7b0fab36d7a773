#include "ShellFixture.h"

#include "App/Community/PostBarViewModel.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

enum class TitleShown { Home, Community, Text };

struct TabCase {
  int tab;
  TitleShown title;
  const char* text;  // the navigation item's title when no title view is shown
  bool createTopic;
};

class TabSelection : public testing::TestWithParam<TabCase> {};

TEST_P(TabSelection, SetsTheTabRootsNavigationItem) {
  const TabCase& c = GetParam();
  ShellFixture app;
  // Start from another tab, so every case really changes the item.
  app.tapTab(c.tab == 3 ? 1 : 3);
  app.tapTab(c.tab);

  LaunchScreenController* root = app.root();
  EXPECT_EQ(root->tabBarController()->selectedIndex(), c.tab);
  NavigationItem* item = root->navigationItem();
  switch (c.title) {
    case TitleShown::Home:
      EXPECT_EQ(item->titleView(), root->navigationTitleViewViewController()->view());
      break;
    case TitleShown::Community:
      EXPECT_EQ(item->titleView(), root->navigationTopicTitleViewViewController()->view());
      break;
    case TitleShown::Text:
      EXPECT_EQ(item->titleView(), nullptr);
      EXPECT_EQ(item->title(), QString::fromUtf8(c.text));
      EXPECT_EQ(app.navigation()->navigationBar()->displayedTitle(), QString::fromUtf8(c.text));
      break;
  }
  EXPECT_EQ(app.showsCreateTopicButton(), c.createTopic);
  EXPECT_EQ(item->rightBarButtonItem() != nullptr, c.createTopic);
}

INSTANTIATE_TEST_SUITE_P(FourTabs, TabSelection,
                         testing::Values(TabCase{0, TitleShown::Home, "", false},
                                         TabCase{1, TitleShown::Community, "", true},
                                         TabCase{2, TitleShown::Text, "福利", false},
                                         TabCase{3, TitleShown::Text, "我", false}));

TEST(TabRoot, BuildsTheFourTabsInOrderWithTheirTitlesAndPictures) {
  ShellFixture app;
  TabBarController* tabs = app.root()->tabBarController();
  ASSERT_EQ(tabs->viewControllers().size(), 4);
  EXPECT_EQ(tabs->viewControllers().at(0), app.root()->indexViewController());
  EXPECT_EQ(tabs->viewControllers().at(1), app.root()->postBarViewController());
  EXPECT_EQ(tabs->viewControllers().at(2), app.root()->welfareViewController());
  EXPECT_EQ(tabs->viewControllers().at(3), app.root()->mineViewController());
  EXPECT_EQ(tabs->selectedIndex(), 0);
  const QStringList titles{"X.YAO", "澜星", "福利", "我"};
  for (int i = 0; i < 4; ++i) {
    TabBarItem* item = tabs->viewControllers().at(i)->tabBarItem();
    EXPECT_EQ(item->title(), titles[i]);
    EXPECT_FALSE(item->image().isNull()) << i;
    EXPECT_FALSE(item->selectedImage().isNull()) << i;
    EXPECT_EQ(item->titleTextAttributes(ControlStateNormal).foregroundColor, QColor(0x91, 0xEC, 0xFF));
    EXPECT_EQ(item->titleTextAttributes(ControlStateSelected).foregroundColor, QColor(Qt::white));
  }
  // The pager screens share the tab root's models.
  EXPECT_EQ(app.home()->viewModel(), app.root()->indexViewModel());
  EXPECT_EQ(app.community()->viewModel(), app.root()->postBarViewModel());
}

TEST(TabRoot, SelectingTheWelfareTabReloadsItsListEveryTime) {
  ShellFixture app;
  app.tapTab(2);
  app.tapTab(0);
  app.tapTab(2);
  EXPECT_EQ(app.welfare()->singleTaps, 2);
}

// ---- repeated taps on the selected tab ----

TEST(TabRootRetap, TwoTapsWithinTheWindowAreOneDoubleTap) {
  ShellFixture app;
  app.tapTab(0);
  EXPECT_EQ(app.root()->touchIndex(), 1);
  EXPECT_EQ(app.home()->doubleTaps, 0);
  app.advance(50);
  app.tapTab(0);
  EXPECT_EQ(app.home()->doubleTaps, 1);
  app.advance(LaunchScreenController::kRetapWindowMs);
  EXPECT_EQ(app.root()->touchIndex(), 0);
  // After the window a single tap does nothing visible.
  app.tapTab(0);
  app.advance(LaunchScreenController::kRetapWindowMs);
  EXPECT_EQ(app.home()->doubleTaps, 1);
  EXPECT_EQ(app.root()->tabBarController()->selectedIndex(), 0);
}

TEST(TabRootRetap, TapsSlowerThanTheWindowNeverCount) {
  ShellFixture app;
  for (int i = 0; i < 3; ++i) {
    app.tapTab(0);
    app.advance(LaunchScreenController::kRetapWindowMs + 10);
  }
  EXPECT_EQ(app.home()->doubleTaps, 0);
}

TEST(TabRootRetap, AThirdTapCountsAgainAndAFourthResets) {
  ShellFixture app;
  app.tapTab(0);
  app.tapTab(0);
  app.tapTab(0);
  EXPECT_EQ(app.home()->doubleTaps, 2);
  app.tapTab(0);
  EXPECT_EQ(app.home()->doubleTaps, 2);
  EXPECT_EQ(app.root()->touchIndex(), 0);
  app.advance(LaunchScreenController::kRetapWindowMs);
  EXPECT_EQ(app.root()->touchIndex(), 0);
}

TEST(TabRootRetap, ReachesTheSelectedTabsScreenOnly) {
  ShellFixture app;
  app.tapTab(1);  // selecting does not count
  app.tapTab(1);
  app.tapTab(1);
  EXPECT_EQ(app.community()->doubleTaps, 1);
  app.advance(LaunchScreenController::kRetapWindowMs);
  app.tapTab(2);
  app.tapTab(2);
  app.tapTab(2);
  EXPECT_EQ(app.welfare()->doubleTaps, 1);
  app.advance(LaunchScreenController::kRetapWindowMs);
  app.tapTab(3);
  app.tapTab(3);
  app.tapTab(3);  // the Me tab has nothing to refresh
  EXPECT_EQ(app.home()->doubleTaps + app.community()->doubleTaps + app.welfare()->doubleTaps, 2);
}

// ---- the create-topic button follows the community pager ----

TEST(TabRootCreateTopic, ShownOnlyOnTheCommunityTabsFirstPageAlsoAfterASwipe) {
  ShellFixture app;
  PostBarViewModel& pager = *app.root()->postBarViewModel();
  EXPECT_FALSE(app.showsCreateTopicButton());  // home tab
  pager.setTransitionType(0);                  // a swipe on a tab that is not shown
  EXPECT_FALSE(app.showsCreateTopicButton());

  app.tapTab(1);
  EXPECT_TRUE(app.showsCreateTopicButton());
  pager.setTransitionType(1);  // what the pager does when a swipe to the fans' posts ends
  EXPECT_FALSE(app.showsCreateTopicButton());
  EXPECT_EQ(app.root()->navigationTopicTitleViewViewController()->selectedIndexpath(), 1);
  app.tapTab(0);
  app.tapTab(1);  // back on the tab while its second page shows
  EXPECT_FALSE(app.showsCreateTopicButton());
  pager.setTransitionType(0);  // and a swipe back
  EXPECT_TRUE(app.showsCreateTopicButton());
  pager.setTransitionType(7);  // no such page: nothing changes
  EXPECT_TRUE(app.showsCreateTopicButton());
}

TEST(TabRootCreateTopic, TheButtonOpensTheLoginGate) {
  ShellFixture app;
  app.tapTab(1);
  QWidget* button = app.root()->creatTopicButtonItem()->customView();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size(), QSize(18, 18));
  app.tapCentre(button);
  app.advance(1000);
  // Nobody can be logged in yet, so the gate presents the login guide.
  ViewController* presented = app.root()->presentedViewController();
  ASSERT_NE(presented, nullptr);
  EXPECT_STREQ(presented->metaObject()->className(), "LoginGuideViewController");
}

// ---- title views and pagers, wired both ways ----

TEST(TabRootPagers, TitleTapsPageTheHomePagerAndASwipeMovesTheHighlight) {
  ShellFixture app;
  NMNavigationTitleViewViewController* title = app.root()->navigationTitleViewViewController();
  app.tapCentre(title->imageButton());
  EXPECT_EQ(app.root()->indexViewModel()->transitionType(), 0u);  // the single tap waits
  app.advance(NMNavigationSegmentedTitleViewController::kSingleTapDelayMs);
  EXPECT_EQ(app.root()->indexViewModel()->transitionType(), 2u);
  app.advance(1000);
  EXPECT_EQ(app.home()->scrollView()->contentOffset().x(), 2 * 375);

  app.root()->indexViewModel()->setTransitionType(1);  // a swipe to the dynamic page
  EXPECT_EQ(title->selectedIndexpath(), 1);
  EXPECT_FALSE(title->dynamicBGImageView()->isHidden());
  EXPECT_TRUE(title->imageBGImageView()->isHidden());
}

TEST(TabRootPagers, ADoubleTapOnTheShownSegmentRefreshesThePageAndElsewherePages) {
  ShellFixture app;
  NMNavigationTopicTitleViewViewController* title = app.root()->navigationTopicTitleViewViewController();
  app.tapTab(1);
  app.tapCentre(title->topicButton());
  app.tapCentre(title->topicButton());
  EXPECT_EQ(app.community()->doubleTaps, 1);
  app.advance(1000);
  app.tapCentre(title->fansButton());
  app.tapCentre(title->fansButton());
  EXPECT_EQ(app.community()->doubleTaps, 1);
  EXPECT_EQ(app.root()->postBarViewModel()->transitionType(), 1u);
  EXPECT_FALSE(app.showsCreateTopicButton());
  app.advance(1000);
  EXPECT_EQ(app.community()->scrollView()->contentOffset().x(), 375);
}

// ---- how the tab root looks ----

TEST(TabRootScreenshot, EachTab) {
  ShellFixture app;
  const QString names[] = {"home", "community", "welfare", "me"};
  for (int tab = 0; tab < 4; ++tab) {
    app.tapTab(tab);
    app.advance(1000);
    const QString path = app.screen().saveScreenshot(QStringLiteral("tab-root-%1").arg(names[tab]));
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull()) << path.toStdString();
    // Drawn at the device scale: twice the window's points each way under the tests' scale of 2.
    const qreal scale = app.screen().window().devicePixelRatioF();
    EXPECT_EQ(shot.size(), QSize(375, 667) * scale);
    const auto at = [&](int x, int y) { return shot.pixelColor((QPointF(x, y) * scale).toPoint()); };
    // The bar's strip and the tab bar are the app's blue, the content between them is not.
    EXPECT_EQ(at(250, 1).name(), QStringLiteral("#52bfff"));
    EXPECT_GT(at(5, 660).blue(), 200);
    EXPECT_LT(at(5, 660).red(), 120);
    EXPECT_GT(at(5, 300).red(), 200);
  }
}

}  // namespace
