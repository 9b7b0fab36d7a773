// A desktop user's double click (the second click 50 ms after the first, through the window) in the
// client against the sample server acts once: on what opens a screen, one screen opens; on a back
// arrow three screens deep, one screen is left above the tab; on what opens a popup, the popup stays
// open and the second click takes nothing of it. One Esc then brings the tab back, and the tab answers
// a tap. Each road is a row of the table below.

#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Account/SignInViewController.h"
#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/TopicCreatedViewController.h"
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
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/ExchangeWelfareTableViewCell.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/WelfareActivityTypeEnum.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "CoreLib/ViewModels/HeadlineViewModel.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "CoreLib/ViewModels/TopicViewModel.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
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
  // The one screen left above the tab's root, pushed on the stack or presented.
  const QMetaObject* leaves;
  bool presents;
  // A text the screen left shows (a popup's answer), or none.
  const char* shows = nullptr;
  // What comes between the two clicks, or nothing: the server's answer that opens the popup, which a
  // local server gives well within the gap.
  void (DoubleClickFlow::*betweenClicks)() = nullptr;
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

  // The back arrow of a post's detail opened from a topic's feed: three screens deep.
  ClickTarget backArrowOfADetailFromATopicsFeed() {
    const ClickTarget topic = topicRow();
    if (!topic.widget) return {};
    client->tapCentre(topic.widget);
    screen().advance(1000);
    auto* feed = qobject_cast<TopicViewController*>(client->navigation()->topViewController());
    if (!feed || !settle([feed] {
          return !feed->viewModel()->requestTopicCommand().executing().get() &&
                 !feed->viewModel()->requestTopTopicCommand().executing().get() && !feed->topicList().isEmpty();
        }))
      return {};
    screen().advance(600);
    DynamicTableViewCell* post = firstTextPost(feed->tableView(), [](int) { return true; });
    if (!post) return {};
    client->tapCentre(post->dateLable());
    screen().advance(1000);
    auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
    if (!detail || !settle([detail] {
          return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
                 !detail->commentListViewModel()->requestCommentListCommand().executing().get() &&
                 !detail->isHeldByProgressHUD();
        }))
      return {};
    screen().advance(500);
    BarButtonItem* back = detail->navigationItem()->leftBarButtonItem();
    return back && back->view() ? ClickTarget{back->view(), back->view()->rect().center()} : ClickTarget{};
  }

  // The pen on the bar over the community tab's topics, which opens the form for a new topic.
  ClickTarget newTopicPen() {
    client->tapTab(1);
    client->tapCentre(root()->navigationTopicTitleViewViewController()->topicButton());
    screen().advance(1000);
    BarButtonItem* pen = root()->creatTopicButtonItem();
    if (!pen || root()->navigationItem()->rightBarButtonItem() != pen || !pen->view()) return {};
    return {pen->view(), pen->view()->rect().center()};
  }

  // The home tab's sign-in button ("签到") of a fan who has not signed in today.
  ClickTarget signInButton() {
    // The server dates the sign-in on the client's day, or the client drops it as another day's.
    const qint64 now = TestEnvironment::pinnedNow().toMSecsSinceEpoch();
    server().setClock([now] { return now; });
    HeadlineViewController* headline = loadedHeadline();
    IndexADTableViewCell* banner = headline ? headline->adCell() : nullptr;
    if (!banner || !banner->signButton()->isVisible()) return {};
    return {banner->signButton(), banner->signButton()->rect().center()};
  }

  // The first click's sign-in is answered and its popup comes.
  void signInPopupCame() {
    if (!settle([this] { return qobject_cast<SignInViewController*>(screen().window().topMostViewController()); }))
      ADD_FAILURE() << "the sign-in popup never came";
  }

  // The tip button ("打赏") of a post in the fans' feed that the fan may tip.
  ClickTarget tipButton() {
    client->tapTab(1);
    client->tapCentre(root()->navigationTopicTitleViewViewController()->fansButton());
    screen().advance(1000);
    FansViewController* fans = root()->postBarViewController()->fansViewController();
    if (!fans || !settle([fans] {
          return !fans->viewModel()->requestFansCommand().executing().get() && !fans->fansList().isEmpty();
        }))
      return {};
    screen().advance(600);
    const DynamicDetailedlyViewModelList rows = fans->fansList();
    DynamicTableViewCell* post = firstTextPost(fans->tableView(), [&rows](int row) {
      const auto posts = rows.at(row)->posts();
      return posts && TipRoad::refusalOfTipping(*posts).isEmpty();
    });
    return post ? ClickTarget{post->rewardButton(), post->rewardButton()->rect().center()} : ClickTarget{};
  }

  // The exchange button ("兑换") of the welfare tab's first prop.
  ClickTarget exchangeButton() {
    client->tapTab(2);
    WelfareViewController* welfare = root()->welfareViewController();
    if (!welfare || !settle([welfare] {
          return !welfare->viewModel()->requestWelfareListCommand().executing().get() &&
                 !welfare->viewModel()->welfareList().isEmpty();
        }))
      return {};
    screen().advance(500);
    const auto& list = welfare->viewModel()->welfareList();
    for (int row = 0; row < list.size(); ++row) {
      if (list.at(row)->type() != WelfareActivityTypeEnumExchange) continue;
      welfare->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionMiddle, false);
      screen().advance(100);
      auto* cell = qobject_cast<ExchangeWelfareTableViewCell*>(welfare->tableView()->cellForRowAtIndexPath({0, row}));
      return cell ? ClickTarget{cell->participationButton(), cell->participationButton()->rect().center()} : ClickTarget{};
    }
    return {};
  }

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

  // The first text post of a feed's table whose row `fits`, scrolled to the top of the table.
  DynamicTableViewCell* firstTextPost(TableView* table, const std::function<bool(int row)>& fits) {
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      if (!fits(row)) continue;
      table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
      screen().advance(100);
      if (auto* post = qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath({0, row}))) return post;
    }
    return nullptr;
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

TEST_P(DoubleClickFlow, LeavesOneScreenThatOneEscTakesAwayAndTheTabAnswersATap) {
  const Road& road = GetParam();
  if (road.loggedIn) {
    ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  }
  const ClickTarget target = (this->*road.find)();
  ASSERT_NE(target.widget, nullptr) << "what the road clicks never came";
  const QStringList left{QString::fromLatin1(road.leaves->className())};
  ASSERT_NE(classNames(opened()), left);

  screen().doubleClick(target.widget, target.point, 50, [this, &road] {
    if (road.betweenClicks) (this->*road.betweenClicks)();
  });
  screen().advance(2000);
  // A screen that loads holds Esc under its progress HUD until its answer came.
  ASSERT_TRUE(settle([this] {
    for (ViewController* screen : opened())
      if (screen->isHeldByProgressHUD()) return false;
    return true;
  }));
  // A popup's answer comes from the server; it shows once the popup has it.
  if (road.shows) {
    EXPECT_TRUE(settle([this, &road] {
      return visibleTexts(&screen().window()).filter(QString::fromUtf8(road.shows)).size() == 1;
    })) << road.shows << " is not shown";
  }
  const QList<ViewController*> screens = opened();
  EXPECT_EQ(classNames(screens), left);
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
    {"BackFromADetailOverATopicsFeed", 1, false, &DoubleClickFlow::backArrowOfADetailFromATopicsFeed,
     &TopicViewController::staticMetaObject, false},
    {"NewTopicPen", 1, true, &DoubleClickFlow::newTopicPen, &TopicCreatedViewController::staticMetaObject, true},
    {"SignIn", 0, true, &DoubleClickFlow::signInButton, &SignInViewController::staticMetaObject, true, "签到成功啦",
     &DoubleClickFlow::signInPopupCame},
    {"Tip", 1, true, &DoubleClickFlow::tipButton, &RewardConfirmViewController::staticMetaObject, true},
    {"Exchange", 2, true, &DoubleClickFlow::exchangeButton, &ExchangeViewController::staticMetaObject, true},
};

INSTANTIATE_TEST_SUITE_P(Roads, DoubleClickFlow, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
