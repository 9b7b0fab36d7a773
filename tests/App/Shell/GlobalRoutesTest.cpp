/*
 * Posts app-wide notifications into a shell started by ShellFixture and checks which screen each
 * one leads to. A table of RouteCase rows drives one parameterised test: it sets up the starting
 * state, posts the event, lets the fixture's time run, may confirm a popup, then compares the top
 * presented screen and the top of the navigation stack with the expected names. The separate tests
 * that follow cover what a settled end state cannot show: repeated or early events, the timing of
 * the bars, screens the storyboard cannot supply and a page that is refused. Nothing moves on its
 * own between steps, so each event is followed by advance() before its result is read, except
 * where the immediate effect is the point.
 */
#include "ScopedLoginUser.h"
#include "ShellFixture.h"
#include "support/FakeWebView/ScopedNoBrowser.h"

#include "App/Account/DisableSendMsgViewController.h"
#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Community/PostSuccessViewController.h"
#include "App/Community/SearchViewController.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/HangViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/PresentSuccessViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace {

namespace Search = SearchViewNotification;

// The sender is null and the payload is optional. Delivery is expected to happen inside this call:
// APickOpensOnlyOnceTheBarsAreBack finds the overlay gone without advancing time first.
void post(const QString& name, const QVariantMap& userInfo = {}) {
  NotificationCenter::defaultCenter().postNotification(name, nullptr, userInfo);
}
void post(NotificationNameEnum name, const QVariantMap& userInfo = {}) { post(notificationNameForEnum(name), userInfo); }

// Names a screen for comparison with the table. Listed classes give the name used in the
// expectations, and qobject_cast also matches their subclasses. Other screens give their plain
// class name, so the tab root reads "LaunchScreenController" and the guide page
// "WebViewController".
QString identifierOf(const ViewController* screen) {
  if (qobject_cast<const DisableSendMsgViewController*>(screen)) return QStringLiteral("DisableSendMsgActivity");
  if (qobject_cast<const TopicViewController*>(screen)) return QStringLiteral("TopicActivity");
  if (qobject_cast<const PostSuccessViewController*>(screen)) return QStringLiteral("PostSuccessActivity");
  if (qobject_cast<const PresentSuccessViewController*>(screen)) return QStringLiteral("PresentSuccessActivity");
  if (qobject_cast<const LoginGuideViewController*>(screen)) return QStringLiteral("LoginGuideActivity");
  if (qobject_cast<const MineModifyViewController*>(screen)) return QStringLiteral("MineModifyActivity");
  if (qobject_cast<const TopicCreatedViewController*>(screen)) return QStringLiteral("TopicCreatedActivity");
  // Null reaches this line too, because qobject_cast of null is null in every test above; it
  // becomes "nothing".
  return screen ? QString::fromUtf8(screen->metaObject()->className()) : QStringLiteral("nothing");
}

// Walks the tab root's children instead of asking searchViewController(), which can name one
// overlay at most. An overlay left behind after that pointer was cleared or moved on is still
// counted here.
QList<SearchViewController*> searchOverlays(ShellFixture& app) {
  QList<SearchViewController*> overlays;
  for (ViewController* child : app.root()->childViewControllers())
    if (auto* search = qobject_cast<SearchViewController*>(child)) overlays.append(search);
  return overlays;
}

// A topic with just the three properties that the search's pick hands on to the feed. Both strings
// are read as UTF-8, which the Chinese names need.
std::shared_ptr<Topic> topic(const char* id, const char* name, TopicTypeEnum type) {
  auto found = std::make_shared<Topic>();
  found->setTopicId(QString::fromUtf8(id));
  found->setName(QString::fromUtf8(name));
  found->setTopicType(type);
  return found;
}

// Confirms whichever of the two first-time popups is on top. A failed ASSERT here returns from
// this helper only, so the calling test goes on to its own comparisons. The second afterwards
// covers the popup leaving and the next screen arriving.
void tapConfirm(ShellFixture& app) {
  Button* confirm = nullptr;
  if (auto* popup = qobject_cast<PostSuccessViewController*>(topMost(app))) confirm = popup->confirmButton();
  if (auto* popup = qobject_cast<PresentSuccessViewController*>(topMost(app))) confirm = popup->confirmButton();
  ASSERT_NE(confirm, nullptr) << "no popup on top but " << identifierOf(topMost(app)).toStdString();
  app.tapCentre(confirm);
  app.advance(1000);
}

// One app-wide event and where it leads, once everything has settled.
struct RouteCase {
  // Also becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  std::optional<int> userType;        // nobody logged in when empty
  // Rows fill the fields by position. Swapping this flag with the next one still compiles but
  // changes what every row means.
  bool searchShownBefore = false;     // the search overlay is up when the event arrives
  bool screenPresentedBefore = false;  // a screen is presented over the tab root when it arrives
  // Runs once, after the starting state has settled.
  std::function<void()> postEvent;
  bool confirmPopup = false;  // the popup the event brings is confirmed
  // Compared with identifierOf(), so it takes that function's names and not always a storyboard
  // identifier.
  const char* presented;      // the top presented screen afterwards, or "nothing"
  // Stays kTabRoot when the event pushes nothing.
  const char* pushed;         // the top of the navigation stack afterwards
  // Runs last and may be empty. An ASSERT inside it leaves only the lambda, which still marks the
  // case as failed.
  std::function<void(ShellFixture&)> check = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RouteCase; otherwise failures would print the struct's raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// Holds only the parameter. The app is made in the test body so that ScopedNoBrowser already
// exists when it starts.
class GlobalRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(GlobalRoute, LeadsToItsScreenWithItsProperties) {
  const RouteCase& c = GetParam();
  // The web page is checked by what it was asked to show: no browser is started here.
  ScopedNoBrowser noBrowser;
  ShellFixture app;
  // Optional, so that a user exists only for rows with a type. Once made it lives until the test
  // ends, past the event and all the checks.
  std::optional<ScopedLoginUser> user;
  if (c.userType) user.emplace(*c.userType);
  if (c.searchShownBefore) {
    post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
    app.advance(1000);
    // Without this, a row about closing the search could pass simply because no overlay had ever
    // opened.
    ASSERT_EQ(searchOverlays(app).size(), 1);
  }
  if (c.screenPresentedBefore) {
    // Shown without animation, so the event meets a screen that is already in place.
    app.root()->presentViewController(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                          .instantiateViewControllerWithIdentifier(QStringLiteral("MineModifyActivity")),
                                      false);
    app.advance(1000);
  }

  c.postEvent();
  // One second is longer than the 0.35 s the bars need to return, so a screen that waits for them
  // has opened by now.
  app.advance(1000);
  if (c.confirmPopup) tapConfirm(app);

  ViewController* presented = topMost(app);
  // With nothing presented, the topmost controller is the navigation controller itself. It is
  // turned into null here so that it reads as "nothing".
  EXPECT_EQ(identifierOf(presented == app.navigation() ? nullptr : presented), QString::fromUtf8(c.presented));
  EXPECT_EQ(identifierOf(app.navigation()->topViewController()), QString::fromUtf8(c.pushed));
  if (c.check) c.check(app);
}

// A class name, since identifierOf() has no branch for the tab root.
const char* const kTabRoot = "LaunchScreenController";

// The rows cover two search notifications and four from NotificationNameEnum. Several share a
// notification and differ in payload, login or starting state.
INSTANTIATE_TEST_SUITE_P(
    SixNotifications, GlobalRoute,
    testing::Values(
        RouteCase{"ShowSearch", std::nullopt, false, false, [] { post(Search::SHOW_SEARCH_VIEW_NOTIFICATION); }, false,
                  "nothing", kTabRoot,
                  [](ShellFixture& app) {
                    const auto overlays = searchOverlays(app);
                    ASSERT_EQ(overlays.size(), 1);
                    // The tab root's own pointer and its child list must agree on the same
                    // overlay, as closing the search is checked through both.
                    EXPECT_EQ(app.root()->searchViewController(), overlays.first());
                    // Over the whole tab root, the tab bar included, with both bars gone dark or away.
                    EXPECT_EQ(overlays.first()->view()->geometry(), app.root()->view()->rect());
                    EXPECT_TRUE(overlays.first()->view()->isVisible());
                    EXPECT_TRUE(app.navigation()->isNavigationBarHidden());
                    EXPECT_EQ(app.screen().window().statusBarStyle(), StatusBarStyleDefault);
                  }},
        RouteCase{"CancelSearch", std::nullopt, true, false, [] { post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION); },
                  false, "nothing", kTabRoot,
                  [](ShellFixture& app) {
                    // The exact reverse of ShowSearch: no child, no pointer, the navigation bar
                    // back and light status bar content.
                    EXPECT_TRUE(searchOverlays(app).isEmpty());
                    EXPECT_EQ(app.root()->searchViewController(), nullptr);
                    EXPECT_FALSE(app.navigation()->isNavigationBarHidden());
                    EXPECT_EQ(app.screen().window().statusBarStyle(), StatusBarStyleLightContent);
                  }},
        RouteCase{"UnknownSearchKeyOnlyCloses", std::nullopt, true, false,
                  [] { post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION, {{Search::KEY, QStringLiteral("OTHER")}}); },
                  false, "nothing", kTabRoot,
                  [](ShellFixture& app) { EXPECT_TRUE(searchOverlays(app).isEmpty()); }},
        RouteCase{"CreateTopicFromSearch", UserTypeEnumNormal, true, false,
                  [] { post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION, Search::userInfoForCreatNewTopic("新话题")); },
                  false, "TopicCreatedActivity", kTabRoot,
                  [](ShellFixture& app) {
                    // The title typed in the search has to travel through the notification's
                    // payload into the form.
                    auto* form = qobject_cast<TopicCreatedViewController*>(topMost(app));
                    ASSERT_NE(form, nullptr);
                    EXPECT_EQ(form->topicTitle(), "新话题");
                    // The form hangs on the navigation controller and not on the overlay, which is
                    // gone by then.
                    EXPECT_EQ(form->presentingViewController(), app.navigation());
                    EXPECT_TRUE(searchOverlays(app).isEmpty());
                  }},
        RouteCase{"CreateTopicFromSearchNeedsALogin", std::nullopt, true, false,
                  [] { post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION, Search::userInfoForCreatNewTopic("新话题")); },
                  false, "LoginGuideActivity", kTabRoot},
        RouteCase{"PickedTopicFromSearch", std::nullopt, true, false,
                  [] {
                    post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION,
                         Search::userInfoForTopicList(topic("t42", "澜星日常", TopicTypeEnumVoice)));
                  },
                  false, "nothing", "TopicActivity",
                  [](ShellFixture& app) {
                    // Id, name and type are checked separately, since losing any one of them would
                    // still open a feed.
                    auto* feed = qobject_cast<TopicViewController*>(app.navigation()->topViewController());
                    ASSERT_NE(feed, nullptr);
                    EXPECT_EQ(feed->topicPostsID(), "t42");
                    EXPECT_EQ(feed->topicPostsName(), "澜星日常");
                    EXPECT_EQ(feed->topicType(), TopicTypeEnumVoice);
                  }},
        RouteCase{"TokenInvalid", UserTypeEnumNormal, false, false, [] { post(NotificationNameEnumTokenInvalid); },
                  false, "LoginGuideActivity", kTabRoot,
                  [](ShellFixture& app) {
                    // The row starts with a user logged in, so a null bean shows that the event
                    // itself ended the session.
                    EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean(), nullptr);
                    EXPECT_EQ(topMost(app)->presentingViewController(), app.navigation());
                  }},
        RouteCase{"Blacklisted", std::nullopt, false, false,
                  [] { post(NotificationNameEnumLoginUserWasBlacklisted); }, false, "DisableSendMsgActivity", kTabRoot},
        RouteCase{"BlacklistedOverAPresentedScreen", std::nullopt, false, true,
                  [] { post(NotificationNameEnumLoginUserWasBlacklisted); }, false, "DisableSendMsgActivity", kTabRoot,
                  [](ShellFixture& app) {
                    // The notice stacks on the screen already there: navigation controller, then
                    // MineModifyActivity, then DisableSendMsgActivity. The earlier screen is not
                    // replaced.
                    EXPECT_EQ(identifierOf(topMost(app)->presentingViewController()), "MineModifyActivity");
                  }},
        RouteCase{"FirstGift", std::nullopt, false, false,
                  [] {
                    post(NotificationNameEnumFirstGiveProp,
                         FirstGivePropUserInfo::userInfoForTopic("t7", "生日应援", TopicTypeEnumTextAndPicture));
                  },
                  false, "PresentSuccessActivity", kTabRoot,
                  [](ShellFixture& app) {
                    auto* popup = qobject_cast<PresentSuccessViewController*>(topMost(app));
                    ASSERT_NE(popup, nullptr);
                    // The popup neither takes the dismiss event nor shows a dismiss button;
                    // FirstGiftConfirmed follows the way out through the confirm button.
                    EXPECT_TRUE(popup->disableDismissEvent());
                    EXPECT_FALSE(popup->dismissButton()->isVisible());
                  }},
        RouteCase{"FirstGiftConfirmed", std::nullopt, false, false,
                  [] {
                    post(NotificationNameEnumFirstGiveProp,
                         FirstGivePropUserInfo::userInfoForTopic("t7", "生日应援", TopicTypeEnumTextAndPicture));
                  },
                  true, "nothing", "TopicActivity",
                  [](ShellFixture& app) {
                    // Confirming takes the popup away and pushes the feed of the topic named in
                    // the gift's payload, here "t7".
                    auto* feed = qobject_cast<TopicViewController*>(app.navigation()->topViewController());
                    ASSERT_NE(feed, nullptr);
                    EXPECT_EQ(feed->topicPostsID(), "t7");
                    EXPECT_EQ(feed->topicPostsName(), "生日应援");
                    EXPECT_EQ(feed->topicType(), TopicTypeEnumTextAndPicture);
                  }},
        RouteCase{"FirstPost", std::nullopt, false, false, [] { post(NotificationNameEnumFirstSubmitPosts); }, false,
                  "PostSuccessActivity", kTabRoot,
                  [](ShellFixture& app) {
                    auto* popup = qobject_cast<PostSuccessViewController*>(topMost(app));
                    ASSERT_NE(popup, nullptr);
                    EXPECT_TRUE(popup->disableDismissEvent());
                  }},
        RouteCase{"FirstPostConfirmed", std::nullopt, false, false, [] { post(NotificationNameEnumFirstSubmitPosts); },
                  true, "WebViewController", kTabRoot,
                  [](ShellFixture& app) {
                    // Unlike the gift's feed, the guide page is presented, so the stack still ends
                    // at the tab root.
                    auto* page = qobject_cast<WebViewController*>(topMost(app));
                    ASSERT_NE(page, nullptr);
                    EXPECT_EQ(page->navigationItemTitle(), "穆星遥攻略");
                    EXPECT_EQ(page->webURL(), AppLayerConstant::GuideURL());
                    EXPECT_EQ(page->presentingViewController(), app.navigation());
                  }}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(GlobalRouteSearch, ASecondShowWhileTheOverlayIsUpIsIgnoredSoTheDismissRemovesIt) {
  ShellFixture app;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  ViewController* first = app.root()->searchViewController();
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  EXPECT_EQ(searchOverlays(app).size(), 1);
  // The same object must stay. If a second overlay took over the pointer, the dismiss would have
  // no way to reach the first.
  EXPECT_EQ(app.root()->searchViewController(), first);

  post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  EXPECT_TRUE(searchOverlays(app).isEmpty()) << "an overlay was left over the tab root";
  // And the search opens again afterwards.
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  EXPECT_EQ(searchOverlays(app).size(), 1);
}

// Steps to either side of the bars' 0.35 s: at 300 ms the tab root is still on top, at 400 ms the
// feed is. A bar duration outside that window makes this test fail, so change the two together.
TEST(GlobalRouteSearch, APickOpensOnlyOnceTheBarsAreBack) {
  ShellFixture app;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION, Search::userInfoForTopicList(topic("t1", "话题", TopicTypeEnumAll)));
  // The overlay goes at once, the feed follows the bars' 0.35 s.
  EXPECT_TRUE(searchOverlays(app).isEmpty());
  app.advance(300);
  EXPECT_EQ(app.navigation()->topViewController(), app.root());
  app.advance(100);
  EXPECT_NE(qobject_cast<TopicViewController*>(app.navigation()->topViewController()), nullptr);
}

// The dismiss comes 10 ms after the show, while hiding the bars is still to come. Waiting a full
// second gives a late hide the chance to happen, and the bars must still be there.
TEST(GlobalRouteSearch, ClosedBeforeTheBarsWentTheBarsStay) {
  ShellFixture app;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(10);
  post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  EXPECT_FALSE(app.navigation()->isNavigationBarHidden());
  EXPECT_EQ(app.screen().window().statusBarStyle(), StatusBarStyleLightContent);
}

TEST(GlobalRouteSearch, TheCancelButtonOfTheOverlayClosesIt) {
  ShellFixture app;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  // value(0) gives null for an empty list, so a missing overlay fails the assertion below and does
  // not index out of range.
  SearchViewController* search = searchOverlays(app).value(0);
  ASSERT_NE(search, nullptr);
  app.tapCentre(search->cancelButton());
  app.advance(1000);
  EXPECT_TRUE(searchOverlays(app).isEmpty());
}

TEST(GlobalRouteMissingScreens, AnUnregisteredScreenIsLoggedAndNothingOpens) {
  ShellFixture app;
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  // This factory yields no screen at all, while the two registrations below yield a plain
  // ViewController that lacks the popups' type. Both kinds of failure must end in a log line and
  // no screen.
  main.registerViewController(QStringLiteral("SearchActivity"), [] { return nullptr; });
  // Screens of a kind the routes cannot use.
  main.registerClass<ViewController>(QStringLiteral("PresentSuccessActivity"));
  main.registerClass<ViewController>(QStringLiteral("PostSuccessActivity"));
  // Starts only now, so the captured lines come from the three events and not from the app's
  // start.
  LogCapture log;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  post(NotificationNameEnumFirstGiveProp);
  post(NotificationNameEnumFirstSubmitPosts);
  app.advance(1000);
  EXPECT_EQ(app.root()->searchViewController(), nullptr);
  // Nothing may be presented, not even the plain ViewController that was successfully made for the
  // popups.
  EXPECT_EQ(topMost(app), app.navigation());
  EXPECT_TRUE(log.lines.join('\n').contains("SearchActivity is missing")) << log.lines.join('\n').toStdString();
  EXPECT_TRUE(log.lines.join('\n').contains("PresentSuccessActivity is missing"));
}

// Saves pictures for a person to look at; the test itself checks only that the files exist. The
// search is closed in between so that the popup is pictured over the normal tab root.
TEST(GlobalRouteScreenshot, SearchOverlayAndFirstGiftPopup) {
  ShellFixture app;
  post(Search::SHOW_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  EXPECT_TRUE(QFileInfo::exists(app.screen().saveScreenshot(QStringLiteral("global-route-search-overlay"))));
  post(Search::DISMISSS_SEARCH_VIEW_NOTIFICATION);
  app.advance(1000);
  post(NotificationNameEnumFirstGiveProp, FirstGivePropUserInfo::userInfoForTopic("t7", "生日应援", 1));
  app.advance(1000);
  EXPECT_TRUE(QFileInfo::exists(app.screen().saveScreenshot(QStringLiteral("global-route-first-gift"))));
}

}  // namespace

// The first post's popup confirmed after the tab root has left its window: the guide page it makes
// cannot be presented and is freed.
TEST(GlobalRouteRefused, AGuidePageThatCannotBePresentedIsFreed) {
  ShellFixture app;
  post(NotificationNameEnumFirstSubmitPosts);
  app.advance(1000);
  auto* popup = qobject_cast<HangViewController*>(topMost(app));
  ASSERT_NE(popup, nullptr);
  // Copied out of the popup, because the popup is dismissed before the block is called.
  const std::function<void()> confirm = popup->participateSuccessBlock();
  ASSERT_TRUE(confirm);
  // A QPointer turns null when its object is deleted, which lets the last check see the page's end
  // without owning it.
  QPointer<WebViewController> made;
  // Replaces the guide page's factory with one that remembers the page it made. The page is
  // returned without a parent, so whoever asked for it must present it or free it.
  Storyboard::storyboardWithName(QStringLiteral("Main")).registerViewController(QStringLiteral("WebActivity"), [&made]() -> ViewController* {
    auto* page = new WebViewController;
    made = page;
    return page;
  });
  popup->dismissViewControllerAnimated(false);
  app.advance(1000);
  ASSERT_EQ(topMost(app), app.navigation());
  // The window lets go of the tab root's navigation controller, which the test keeps.
  std::unique_ptr<NavigationController> navigation(app.navigation());
  // Cut from its QObject parent first, so that the unique_ptr is its one owner and it is not
  // deleted twice.
  navigation->setParent(nullptr);
  // From here the navigation controller belongs to no window, which is what makes the presentation
  // in confirm() impossible.
  app.screen().window().setRootViewController(nullptr);
  confirm();
  app.advance(1000);
  // Read after another second, so a page freed by a deferred delete counts as well.
  EXPECT_TRUE(made.isNull()) << "the refused guide page is left to nobody";
}
