// A desktop user's double click (the second click 50 ms after the first, through the window) on what
// opens a screen, in the client against the sample server: one screen opens, one Esc brings the tab
// back, and the tab answers a tap. Each road is a row of the table below.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/TopicFollowedListViewController.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/StarViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "CoreLib/ViewModels/HeadlineViewModel.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <ostream>
#include <string>

namespace {

constexpr auto kFanPhone = "13800000001";
// The home tab's banner that opens a giveaway (the sample server's third headline banner).
constexpr int kGiveawayBannerPage = 2;

// What a road double-clicks: a point of a widget, or nothing when the road's tab never loaded it.
struct ClickTarget {
  QWidget* widget = nullptr;
  QPoint point;
};

class DoubleClickFlow;

struct Road {
  const char* name;
  int tab;
  bool loggedIn;
  // Goes to the road's tab, waits until what it clicks is there, and answers it.
  ClickTarget (DoubleClickFlow::*find)();
  // The screen it opens, pushed on the stack or presented.
  const QMetaObject* opens;
  bool presents;
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

class DoubleClickFlow : public RunningClientFlow, public testing::WithParamInterface<Road> {
 public:
  ClickTarget newsRow() {
    HeadlineViewController* headline = loadedHeadline();
    if (!headline) return {};
    TableViewCell* row = headline->tableView()->cellForRowAtIndexPath({0, HeadlineViewController::kFirstNewsRow});
    return row ? ClickTarget{row, row->rect().center()} : ClickTarget{};
  }

  ClickTarget topicRow() {
    client->tapTab(1);
    client->tapCentre(root()->navigationTopicTitleViewViewController()->topicButton());
    screen().advance(1000);
    TopicHotListViewController* list = root()->postBarViewController()->topicHotListViewControllerl();
    if (!list || !settle([list] { return list->hasLoadedTopicHotList(); })) return {};
    screen().advance(500);
    TableViewCell* row =
        list->tableView()->cellForRowAtIndexPath({0, TopicHotListViewController::RowFirstTopic});
    return row ? ClickTarget{row, row->rect().center()} : ClickTarget{};
  }

  // The avatar of the home tab's dynamic feed's first post, the star's.
  ClickTarget starsAvatar() {
    client->tapCentre(root()->navigationTitleViewViewController()->dynamicButton());
    screen().advance(1000);
    DynamicViewController* feed = root()->indexViewController()->dynamicViewController();
    if (!feed || !settle([feed] {
          return !feed->viewModel()->requestDynamicCommand().executing().get() && !feed->starList().isEmpty();
        }))
      return {};
    screen().advance(500);
    auto* post = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
    if (!post) return {};
    return {post->avatarImageView(), post->avatarImageView()->rect().center()};
  }

  // The headline's giveaway banner, once the carousel has turned to it.
  ClickTarget giveawayBanner() {
    HeadlineViewController* headline = loadedHeadline();
    IndexADTableViewCell* banner = headline ? headline->adCell() : nullptr;
    if (!banner || !settle([banner] { return banner->cycleScrollView()->totalPageCount() == 3; })) return {};
    NMCycleScrollView* carousel = banner->cycleScrollView();
    for (int step = 0; step < 200 && carousel->currentPageIndex() != kGiveawayBannerPage; ++step) screen().advance(50);
    if (carousel->currentPageIndex() != kGiveawayBannerPage) return {};
    screen().advance(500);  // the turn's animation ends
    return {carousel, carousel->rect().center()};
  }

  // A row of the Me tab once it is in sight: a fan's followed topics, which pushes their list, or a
  // guest's 登录/注册 row, which presents the log-in guide.
  ClickTarget meRow(MineCellTypeEnum type) {
    client->tapTab(3);
    MineViewController* mine = root()->mineViewController();
    const auto cell = [mine, type]() -> TableViewCell* {
      const int row = int(mine->viewModel()->cellTypes().indexOf(type));
      return row >= 0 ? mine->tableView()->cellForRowAtIndexPath({0, row}) : nullptr;
    };
    if (!mine || !settle([&cell] { return cell() != nullptr; })) return {};
    screen().advance(500);
    TableViewCell* row = cell();
    return row ? ClickTarget{row, row->rect().center()} : ClickTarget{};
  }
  ClickTarget followedTopicsRow() { return meRow(MineCellTypeEnumFollowed); }
  ClickTarget logInRow() { return meRow(MineCellTypeEnumLogin); }

 protected:
  LaunchScreenController* root() { return client->root(); }

  HeadlineViewController* loadedHeadline() {
    HeadlineViewController* headline = root()->indexViewController()->headlineViewController();
    // The table takes no touches while a news page loads.
    const bool loaded = headline && settle([headline] {
                          HeadlineViewModel& model = headline->viewModel();
                          return !model.newsList().isEmpty() && !model.requestNewsListCommand().executing().get() &&
                                 !model.requestHeadlineCommand().executing().get();
                        });
    screen().advance(500);
    return loaded ? headline : nullptr;
  }

  // The screens presented over the window's root, the lowest first.
  QList<ViewController*> presented() {
    QList<ViewController*> screens;
    for (ViewController* screen = this->screen().window().rootViewController()->presentedViewController(); screen;
         screen = screen->presentedViewController())
      screens.append(screen);
    return screens;
  }

  // The screens the road opened: pushed over the tab root, then presented.
  QList<ViewController*> opened() {
    QList<ViewController*> screens = client->navigation()->viewControllers().mid(1);
    screens.append(presented());
    return screens;
  }

  static QStringList classNames(const QList<ViewController*>& screens) {
    QStringList names;
    for (ViewController* screen : screens) names.append(QString::fromLatin1(screen->metaObject()->className()));
    return names;
  }
};

TEST_P(DoubleClickFlow, OpensOneScreenThatOneEscTakesAwayAndTheTabAnswersATap) {
  const Road& road = GetParam();
  if (road.loggedIn) {
    ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  }
  const ClickTarget target = (this->*road.find)();
  ASSERT_NE(target.widget, nullptr) << "what the road clicks never came";
  ASSERT_TRUE(opened().isEmpty());

  screen().doubleClick(target.widget, target.point);
  screen().advance(2000);
  // A screen that loads holds Esc under its progress HUD until its answer came.
  ASSERT_TRUE(settle([this] {
    for (ViewController* screen : opened())
      if (screen->isHeldByProgressHUD()) return false;
    return true;
  }));
  const QList<ViewController*> screens = opened();
  EXPECT_EQ(classNames(screens), QStringList{QString::fromLatin1(road.opens->className())});
  if (screens.size() == 1) {
    EXPECT_EQ(presented().size(), road.presents ? 1 : 0) << "pushed or presented";
  }

  screen().pressEscape();
  screen().advance(2000);
  EXPECT_EQ(classNames(opened()), QStringList{}) << "one Esc brings the tab back";
  EXPECT_EQ(screen().window().topMostViewController(), client->navigation());
  EXPECT_EQ(client->navigation()->topViewController(), root());
  EXPECT_EQ(root()->appearanceState(), ViewController::Appeared);

  // The tab answers a tap: its page lies under the window's middle, and a tap on another tab goes there.
  TabBarController* tabs = root()->tabBarController();
  EXPECT_EQ(tabs->selectedIndex(), road.tab);
  QWidget* page = tabs->selectedViewController()->view();
  QPoint middle = page->mapTo(&screen().window(), page->rect().center());
  QWidget* hit = screen().target(&screen().window(), middle);
  EXPECT_TRUE(hit == page || page->isAncestorOf(hit)) << "a tap misses the tab's page";
  const int other = (road.tab + 2) % 4;
  client->tapTab(other);
  EXPECT_EQ(tabs->selectedIndex(), other) << "the tab bar takes no tap";
}

const Road kRoads[] = {
    {"NewsRow", 0, false, &DoubleClickFlow::newsRow, &DetailViewController::staticMetaObject, false},
    {"Topic", 1, false, &DoubleClickFlow::topicRow, &TopicViewController::staticMetaObject, false},
    {"StarsPageFromTheAvatar", 0, false, &DoubleClickFlow::starsAvatar, &StarViewController::staticMetaObject, false},
    {"GiveawayFromABanner", 0, false, &DoubleClickFlow::giveawayBanner, &WelfareDetailViewController::staticMetaObject,
     false},
    {"FollowedTopics", 3, true, &DoubleClickFlow::followedTopicsRow, &TopicFollowedListViewController::staticMetaObject,
     false},
    {"LogInGuide", 3, false, &DoubleClickFlow::logInRow, &LoginGuideViewController::staticMetaObject, true},
};

INSTANTIATE_TEST_SUITE_P(Roads, DoubleClickFlow, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
