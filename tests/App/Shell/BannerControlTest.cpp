/*
 * Checks that a banner's category picks the screen to open and its content says what that screen
 * shows. Most routes run as a table against a list screen in a navigation controller, and are
 * judged by the presented page, the stack and the toasts. Separate tests cover a missing banner,
 * parent or navigation controller, the order of pushing and naming, and who frees a refused page.
 * The main storyboard is shared, so tests that swap a screen in it register the usual ones again
 * at their end.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/BannerControl.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "CoreLib/Models/Banner.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "support/FakeWebView/FakeWebView.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

namespace {

const QString kTopicError = QStringLiteral("跳转指定话题列表的话题ID/话题name/话题类型 存在错误");

std::shared_ptr<Banner> bannerOf(qint64 category, const QString& content) {
  auto banner = std::make_shared<Banner>();
  banner->setCategory(category);
  banner->setContent(content);
  return banner;
}

// A list screen inside the app's navigation controller, as the headline page or a notice list is.
struct RouterFixture {
  // The web page runs on a web view without a browser.
  WebView::ScopedFactory noBrowser{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  // What the opened screens ask the server stays unanswered: the router's own doing is under test.
  ScopedEngineSeams seams;
  // Built after the web view factory and the seams and destroyed before them, so screens never
  // live without either.
  ScreenFixture screen;
  ViewController* list = new ViewController;
  NavigationController* navigation = new NavigationController(list);
  RouterFixture() {
    // Set before any screen exists, so that even a request made at load goes to the scripted
    // layer.
    seams.useTransport(std::make_shared<ScriptedNetLayer>());
    MainStoryboard::registerScreens();
    screen.window().setRootViewController(navigation);
    screen.advance(1000);
  }
  ~RouterFixture() {
    // Runs before the members are destroyed: the screens leave the window and queued work finishes
    // while the seams and the fake web view are still in place.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Takes a null banner as well. The clock moves on afterwards so that the checks see the push or
  // presentation finished.
  void route(const std::shared_ptr<Banner>& banner) {
    BannerControl(banner).jumpToControllerFromParentViewController(list);
    screen.advance(1000);
  }
  QStringList toasts() const { return shownToasts(&screen_window()); }
  // The cast lets the const toasts() reach a window that the fixture hands out only from a
  // non-const object.
  Window& screen_window() const { return const_cast<ScreenFixture&>(screen).window(); }
};

// Nothing and Toast both leave the list where it was; they differ in whether the user is told.
enum class Opens { Nothing, WebPage, Topic, Detail, Welfare, Toast };

struct BannerRouteCase {
  const char* name;
  qint64 category;
  const char* content;
  Opens opens;
  // What the opened screen was given: address, topic id / name / type, post id and type, welfare id.
  const char* id = "";
  const char* topicName = "";
  qint64 type = 0;
};

class BannerRoutes : public testing::TestWithParam<BannerRouteCase> {};

TEST_P(BannerRoutes, OpenWhatTheCategoryNamesWithTheBannersContent) {
  const BannerRouteCase& c = GetParam();
  RouterFixture app;
  app.route(bannerOf(c.category, QString::fromUtf8(c.content)));

  ViewController* presented = app.list->presentedViewController();
  ViewController* top = app.navigation->topViewController();
  const QString id = QString::fromUtf8(c.id);
  switch (c.opens) {
    case Opens::WebPage: {
      auto* web = qobject_cast<WebViewController*>(presented);
      ASSERT_NE(web, nullptr) << "no web page presented";
      EXPECT_EQ(web->webURL(), id);
      auto* page = qobject_cast<FakeWebView*>(web->webView());
      ASSERT_NE(page, nullptr);
      // The list holds a single address, so a page loaded twice fails as well as one loaded
      // wrongly.
      EXPECT_EQ(page->loads, QList<QUrl>{QUrl(id)});
      EXPECT_EQ(top, app.list);
      break;
    }
    case Opens::Topic: {
      auto* topic = qobject_cast<TopicViewController*>(top);
      ASSERT_NE(topic, nullptr) << "no topic feed pushed";
      EXPECT_EQ(topic->topicPostsID(), id);
      EXPECT_EQ(topic->topicPostsName(), QString::fromUtf8(c.topicName));
      EXPECT_EQ(topic->topicType(), c.type);
      break;
    }
    case Opens::Detail: {
      auto* detail = qobject_cast<DetailViewController*>(top);
      ASSERT_NE(detail, nullptr) << "no detail pushed";
      EXPECT_EQ(detail->identifier(), "DetailActivity");
      EXPECT_TRUE(detail->hasArguments());
      EXPECT_EQ(detail->postsId(), id);
      EXPECT_EQ(detail->postsType(), c.type);
      break;
    }
    case Opens::Welfare: {
      auto* welfare = qobject_cast<WelfareDetailViewController*>(top);
      ASSERT_NE(welfare, nullptr) << "no welfare detail pushed";
      EXPECT_EQ(welfare->identifier(), "WelfareDetailActivity");
      EXPECT_EQ(welfare->welfareID(), id);
      break;
    }
    case Opens::Toast:
      EXPECT_EQ(app.toasts(), QStringList{kTopicError});
      break;
    // Covered by the common checks after the switch: nothing presented, one screen on the stack,
    // no toast.
    case Opens::Nothing:
      break;
  }
  if (c.opens != Opens::WebPage) { EXPECT_EQ(presented, nullptr); }
  // The stack starts with the list alone. A web page is presented over it and leaves it at 1; a
  // pushed screen makes it 2.
  if (c.opens == Opens::Nothing || c.opens == Opens::Toast || c.opens == Opens::WebPage)
    EXPECT_EQ(app.navigation->viewControllers().size(), 1);
  else
    EXPECT_EQ(app.navigation->viewControllers().size(), 2);
  if (c.opens != Opens::Toast) { EXPECT_TRUE(app.toasts().isEmpty()); }
}

// Topic content is read as id|name|type. "t42|日常| 7th" gives type 7 from its leading number, and
// an empty third part gives 0 but still opens; with just two parts the toast appears. Categories 2
// to 5 all open the detail, with post types 0 to 3, the category less 2. The rows for 7 and -1
// stand just outside the known range at either end.
INSTANTIATE_TEST_SUITE_P(
    Categories, BannerRoutes,
    testing::Values(
        BannerRouteCase{"web_page", 0, "http://127.0.0.1:9/guide", Opens::WebPage, "http://127.0.0.1:9/guide"},
        BannerRouteCase{"web_without_address", 0, "", Opens::Nothing},
        BannerRouteCase{"topic", 1, "t42|澜星日常|2", Opens::Topic, "t42", "澜星日常", 2},
        BannerRouteCase{"topic_extra_parts_ignored", 1, "t42|日常|3|x|y", Opens::Topic, "t42", "日常", 3},
        BannerRouteCase{"topic_type_leading_number", 1, "t42|日常| 7th", Opens::Topic, "t42", "日常", 7},
        BannerRouteCase{"topic_type_not_a_number", 1, "t42|日常|", Opens::Topic, "t42", "日常", 0},
        BannerRouteCase{"topic_id_and_name_only", 1, "t42|日常", Opens::Toast},
        BannerRouteCase{"topic_empty", 1, "", Opens::Toast},
        BannerRouteCase{"news_post", 2, "n1", Opens::Detail, "n1", "", 0},
        BannerRouteCase{"picture_set", 3, "g1", Opens::Detail, "g1", "", 1},
        BannerRouteCase{"star_post", 4, "s1", Opens::Detail, "s1", "", 2},
        BannerRouteCase{"fans_post", 5, "f1", Opens::Detail, "f1", "", 3},
        BannerRouteCase{"welfare", 6, "w7", Opens::Welfare, "w7"},
        BannerRouteCase{"above_the_categories", 7, "n1", Opens::Nothing},
        BannerRouteCase{"negative_category", -1, "http://127.0.0.1:9/guide", Opens::Nothing}),
    [](const testing::TestParamInfo<BannerRouteCase>& info) { return std::string(info.param.name); });

TEST(BannerControl, WithoutABannerOrAParentOpensNothing) {
  RouterFixture app;
  app.route(nullptr);
  // Calls the router directly because route() passes the list as parent; here the banner is good
  // and the parent is missing.
  BannerControl(bannerOf(2, "n1")).jumpToControllerFromParentViewController(nullptr);
  app.screen.advance(1000);
  EXPECT_EQ(app.list->presentedViewController(), nullptr);
  EXPECT_EQ(app.navigation->viewControllers().size(), 1);
}

TEST(BannerControl, APushWithoutNavigationControllerOpensNothingAndSaysSo) {
  ScreenFixture screen;
  MainStoryboard::registerScreens();
  auto* alone = new ViewController;
  screen.window().setRootViewController(alone);
  LogCapture log;
  // The content is a complete topic, id a, name b, type 1, so category 1 gets past its parsing and
  // fails at the push rather than with a toast. Three categories, three log lines.
  for (qint64 category : {1, 2, 6}) BannerControl(bannerOf(category, "a|b|1")).jumpToControllerFromParentViewController(alone);
  screen.advance(1000);
  EXPECT_EQ(alone->presentedViewController(), nullptr);
  EXPECT_EQ(log.lines.filter("no navigation controller").size(), 3);
  screen.window().setRootViewController(nullptr);
}

// The detail and the welfare detail start loading when they are given their post or activity, so
// the router names it only once they are on the stack.
class OrderRecordingDetail : public DetailViewController {
 public:
  void viewDidLoad() override {
    DetailViewController::viewDidLoad();
    argumentsAtLoad = hasArguments();
    onStackAtLoad = navigationController() != nullptr;
  }
  // Starts at the value the test rejects, as onStackAtLoad does, so a viewDidLoad that never ran
  // cannot pass.
  bool argumentsAtLoad = true;
  bool onStackAtLoad = false;
};
class OrderRecordingWelfare : public WelfareDetailViewController {
 public:
  void viewDidLoad() override {
    WelfareDetailViewController::viewDidLoad();
    idAtLoad = welfareID();
    onStackAtLoad = navigationController() != nullptr;
  }
  // Not empty at first, so the empty id expected later must have been read in viewDidLoad.
  QString idAtLoad = "unset";
  bool onStackAtLoad = false;
};

TEST(BannerControl, NamesThePostAndTheWelfareActivityAfterThePush) {
  RouterFixture app;
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  // Replaces the real screens under the same identifiers, so the router makes the recording ones
  // without knowing it.
  main.registerClass<OrderRecordingDetail>(QStringLiteral("DetailActivity"));
  main.registerClass<OrderRecordingWelfare>(QStringLiteral("WelfareDetailActivity"));

  app.route(bannerOf(4, "s9"));
  // The recorders declare no Q_OBJECT, so qobject_cast cannot be used to tell them from their base
  // classes.
  auto* detail = dynamic_cast<OrderRecordingDetail*>(app.navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->onStackAtLoad);
  // No arguments at load, yet the id is there once the route is done: it was handed over in
  // between.
  EXPECT_FALSE(detail->argumentsAtLoad);
  EXPECT_EQ(detail->postsId(), "s9");

  // The detail is still on top, but the parent remains the list, which is in the same navigation
  // controller.
  app.route(bannerOf(6, "w3"));
  auto* welfare = dynamic_cast<OrderRecordingWelfare*>(app.navigation->topViewController());
  ASSERT_NE(welfare, nullptr);
  EXPECT_TRUE(welfare->onStackAtLoad);
  EXPECT_EQ(welfare->idAtLoad, "");
  EXPECT_EQ(welfare->welfareID(), "w3");
  MainStoryboard::registerScreens();
}

}  // namespace

// A web page whose presentation is refused (the list has left its window) is freed, not left to nobody.
TEST(BannerControl, ARefusedWebPageIsFreed) {
  RouterFixture app;
  QPointer<WebViewController> made;
  // The factory notes the page it makes in a QPointer, which shows afterwards whether the page was
  // deleted.
  Storyboard::storyboardWithName(QStringLiteral("Main")).registerViewController(QStringLiteral("WebActivity"), [&made]() -> ViewController* {
    auto* page = new WebViewController;
    made = page;
    return page;
  });
  ViewController outside;  // in no window
  BannerControl(bannerOf(0, "http://127.0.0.1:9/guide")).jumpToControllerFromParentViewController(&outside);
  // Gives a deferred deletion time to happen before the pointer is read.
  app.screen.advance(1000);
  // The factory above holds a reference to the local `made`, so it has to be replaced before this
  // test returns.
  MainStoryboard::registerScreens();
  EXPECT_TRUE(made.isNull());
  EXPECT_EQ(outside.presentedViewController(), nullptr);
}
