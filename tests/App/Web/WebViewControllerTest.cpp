/*
 * Drives the web screen with a fake web view and a recorded URL opener, so that loads, navigation
 * decisions and system calls can be checked without a browser or a server. A helper presents the
 * screen and moves the clock past the animation; the tests then feed addresses to the fake and
 * look at its answer, the opened addresses and the presented panel. The fixture's members have to
 * be in place before the screen makes its web view. Time passes only as the tests advance the
 * screen's clock, which makes the toast and transition checks exact to the millisecond.
 */
#include "support/FakeWebView/FakeWebView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/MainStoryboard.h"
#include "App/Share/ShareViewController.h"
#include "App/Web/WebViewController.h"
#include "Platform/Device/URLOpener.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

namespace {

// Percent-encodes the UTF-8 bytes of the text, so that JSON holding characters such as &, # and ?
// can travel inside one parameter of an address.
QString escaped(const QString& text) { return QString::fromUtf8(QUrl::toPercentEncoding(text)); }

// The web page as an opener shows it: made by the storyboard, presented animated over a plain root,
// with a fake web view in place of the browser and the system's URL opener recorded.
class WebViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    root_ = new ViewController;
    screen_.window().setRootViewController(root_);
  }
  // Removing the root leaves work on the clock; it is run here, while the fake factory and the URL
  // handler still exist.
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
  }

  // Returns with the transition finished. A null title leaves the screen's title unset, while an
  // empty one would be passed on. The address is handed over in either case, even when it is null
  // or empty.
  WebViewController* open(const QString& webURL, const QString& title = QString()) {
    auto* page = qobject_cast<WebViewController*>(
        Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WebActivity"));
    if (!page) return nullptr;
    page->setWebURL(webURL);
    if (!title.isNull()) page->setNavigationItemTitle(title);
    root_->presentViewController(page, true);
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
    return page;
  }
  // Null when the page has no web view yet or it is not the fake one.
  static FakeWebView* fake(WebViewController* page) { return qobject_cast<FakeWebView*>(page->webView()); }
  QList<ProgressHUD*> toasts() { return screen_.window().findChildren<ProgressHUD*>(); }

  ScreenFixture screen_;
  // Members are built in this order and destroyed in reverse. The opener's handler appends to the
  // list declared before it, so the list is there for as long as the handler can be called.
  WebView::ScopedFactory fakeBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  QList<QUrl> opened_;
  URLOpener::ScopedHandler system_{[this](const QUrl& url) {
    opened_.append(url);
    return true;
  }};
  ViewController* root_ = nullptr;
};

TEST_F(WebViewControllerTest, LoadsItsAddressWheneverSetAndShowsTheTitleItIsGiven) {
  WebViewController* page = open("http://127.0.0.1:9/protocol", QStringLiteral("用户协议"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(fake(page));
  EXPECT_EQ(fake(page)->loads, QList<QUrl>{QUrl("http://127.0.0.1:9/protocol")});
  EXPECT_EQ(page->navigationBar()->displayedTitle(), QStringLiteral("用户协议"));
  EXPECT_EQ(page->navigationBar()->titleColor(), QColor(Qt::white));
  EXPECT_TRUE(toasts().isEmpty());

  // Kept and shown again with another page, as the about screen does.
  page->setWebURL("http://127.0.0.1:9/guide");
  // A null title clears the one given earlier; the check below expects an empty bar, not the old
  // 用户协议.
  page->setNavigationItemTitle(QString());
  EXPECT_EQ(fake(page)->loads.size(), 2);
  EXPECT_EQ(fake(page)->loads.last(), QUrl("http://127.0.0.1:9/guide"));
  EXPECT_EQ(page->navigationBar()->displayedTitle(), QString());

  // The bar spans the status strip; the page fills the rest.
  EXPECT_EQ(page->navigationBar()->geometry(), QRect(0, 0, 375, NavigationBar::fullHeight()));
  EXPECT_EQ(page->webView()->geometry(), QRect(0, NavigationBar::fullHeight(), 375, 667 - NavigationBar::fullHeight()));
}

TEST_F(WebViewControllerTest, AnEmptyAddressShowsAToastForTwoSecondsAndLoadsNothing) {
  // A null QString and an empty one are different values in Qt, so both are tried; each has to end
  // in the toast and no load.
  for (const QString& address : {QString(), QString("")}) {
    SCOPED_TRACE(address.isNull() ? "never set" : "empty");
    WebViewController* page = open(address);
    ASSERT_TRUE(page);
    EXPECT_TRUE(fake(page)->loads.isEmpty());
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts().first()->detailsLabelText(), QStringLiteral("web页面网址为空"));
    // With T for the transition in milliseconds, open() has already advanced T + 1. Adding 2000 -
    // T - 2 makes 1999, one millisecond before the toast's two seconds are up, so it must still be
    // there.
    screen_.advance(2000 - qint64(ViewController::kTransitionDuration * 1000) - 2);
    EXPECT_EQ(toasts().size(), 1);
    // Two more milliseconds reach 2001, past the end of the display time, and the fade has to
    // finish before the toast is gone from the window.
    screen_.advance(2 + qint64(ProgressHUD::kFadeDuration * 1000));
    EXPECT_TRUE(toasts().isEmpty());
    // The next pass counts toasts and presents over the same root, so this page has to be gone
    // first.
    page->dismissViewControllerAnimated(false);
    screen_.clock().runPending();
  }
}

TEST_F(WebViewControllerTest, BridgeCallsRunAndNeverMoveThePageWhileOtherSchemesStayInside) {
  // The link has its own ?, &, = and # as well as Chinese text. It must come out of the escaped
  // parameter exactly as it went in.
  const QString shareJson = QStringLiteral("{\"shareUrl\":\"http://127.0.0.1:9/invite/#/?id=7&来源=网页\"}");
  struct Row {
    const char* name;
    QString address;
    bool allowed;
    QString opened;     // what the system was asked to open
    bool opensPanel;
    QString shareLink;  // the panel's link
  } rows[] = {
      {"openAppStory opens an http address", "oc-js://openAppStory?params={\"apkUrl\":\"http://apps.example.cn/app/1\"}",
       false, "http://apps.example.cn/app/1", false, ""},
      {"the method arrives in any case", "oc-js://OPENAPPSTORY?params={\"apkUrl\":\"https://apps.example.cn/a\"}", false,
       "https://apps.example.cn/a", false, ""},
      {"openAppStory refuses other schemes", "oc-js://openAppStory?params={\"apkUrl\":\"file:///etc/passwd\"}", false,
       "", false, ""},
      {"openAppStory with broken JSON opens nothing", "oc-js://openAppStory?params={\"apkUrl\":", false, "", false, ""},
      {"openAppStory with an array opens nothing", "oc-js://openAppStory?params=[\"http://a.cn\"]", false, "", false, ""},
      {"shareInvitation with escaped JSON", "oc-js://shareInvitation?params=" + escaped(shareJson), false, "", true,
       "http://127.0.0.1:9/invite/#/?id=7&来源=网页"},
      {"shareInvitation without parameters opens an invitation without a link", "oc-js://shareInvitation", false, "",
       true, ""},
      {"an unknown method does nothing", "oc-js://closeWindow?params={}", false, "", false, ""},
      {"the scheme only inside another address", "http://127.0.0.1:9/page?next=oc-js://openAppStory?params={}", true,
       "", false, ""},
      {"a scheme of another program", "weixin://dl/chat", false, "", false, ""},
      {"a page", "https://127.0.0.1:9/coin", true, "", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list belongs to the fixture, so without this an address opened by an earlier row would
    // count against the next one.
    opened_.clear();
    WebViewController* page = open("http://127.0.0.1:9/invite");
    ASSERT_TRUE(page);
    // The answer says whether the web view may go on to the address. A bridge call gets false even
    // when it did its work, so refusal alone does not mean that nothing happened.
    EXPECT_EQ(fake(page)->navigate(row.address), row.allowed);
    EXPECT_EQ(opened_, row.opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(row.opened)});
    ViewController* panel = page->presentedViewController();
    EXPECT_EQ(panel != nullptr, row.opensPanel);
    if (panel) {
      auto* share = qobject_cast<ShareViewController*>(panel);
      ASSERT_NE(share, nullptr);
      EXPECT_EQ(share->shareSceneEnum(), ShareSceneEnumInvite);
      // The panel's model is a variant: get_if gives null when it holds another kind of model, and
      // the shared pointer inside can be null too, so both are checked before use.
      const auto* invitation = std::get_if<std::shared_ptr<InvitationShareModel>>(&share->domainModel());
      ASSERT_TRUE(invitation && *invitation);
      EXPECT_EQ((*invitation)->targetUrl(), row.shareLink);
    }
    // Dismissing from the root takes away the page along with a panel above it, leaving the root
    // free for the next row.
    root_->dismissViewControllerAnimated(false);
    screen_.clock().runPending();
  }
}

TEST_F(WebViewControllerTest, TheNavigationHookSeesEveryNavigationFirstAndMayStopIt) {
  WebViewController* page = open("http://127.0.0.1:9/oauth");
  ASSERT_TRUE(page);
  QList<WebNavigationType> seen;
  // The hook's answer is a veto: false stops the navigation, while true only hands it on to the
  // screen's own rules.
  page->setNavigationHook([&](const WebNavigationRequest& request) {
    seen.append(request.type);
    return !request.address.startsWith("https://sns.example.cn/callback");
  });
  EXPECT_TRUE(fake(page)->navigate("https://api.example.cn/authorize", WebNavigationTypeRedirect));
  EXPECT_FALSE(fake(page)->navigate("https://sns.example.cn/callback?code=1", WebNavigationTypeRedirect));
  // Still under the bridge's rules for what the hook lets through.
  EXPECT_FALSE(fake(page)->navigate("oc-js://openAppStory?params={\"apkUrl\":\"http://a.cn\"}"));
  EXPECT_EQ(seen, (QList<WebNavigationType>{WebNavigationTypeRedirect, WebNavigationTypeRedirect,
                                             WebNavigationTypeLinkClicked}));
  EXPECT_EQ(opened_, QList<QUrl>{QUrl("http://a.cn")});
}

TEST_F(WebViewControllerTest, TheCloseButtonDismissesTheScreenAnimated) {
  QPointer<WebViewController> page = open("http://127.0.0.1:9/exp", "经验");
  ASSERT_TRUE(page);
  Button* close = page->closeButton();
  ASSERT_TRUE(close->isVisible());
  EXPECT_EQ(close->size(), QSize(WebViewController::kCloseButtonSize, WebViewController::kCloseButtonSize));
  screen_.tap(close, close->rect().center());
  // The tap only starts the animated dismissal, so the root still counts the page as presented
  // until the transition time has passed.
  EXPECT_EQ(root_->presentedViewController(), page.data());  // still leaving
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
  screen_.clock().runPending();
  EXPECT_TRUE(page.isNull());
}

// A page outside any window (kept by its opener, not shown) cannot present the share panel: the
// panel it made is freed.
TEST_F(WebViewControllerTest, ARefusedSharePanelIsFreed) {
  QPointer<ShareViewController> made;
  // Replaces the storyboard's maker of the share screen with one that remembers the panel. The
  // maker holds a reference to a local variable, so it must not stay registered after this test.
  Storyboard::storyboardWithName("Main").registerViewController("ShareActivity", [&made]() -> ViewController* {
    auto* panel = new ShareViewController;
    made = panel;
    return panel;
  });
  // Nobody presents this page, so nobody else takes it over and the test owns it.
  std::unique_ptr<WebViewController> page(qobject_cast<WebViewController*>(
      Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WebActivity")));
  ASSERT_TRUE(page);
  page->setWebURL("http://127.0.0.1:9/invite");
  // Asking for the view makes the screen build it, and the fake web view with it; for the other
  // pages, presentation brings this about.
  page->view();
  ASSERT_TRUE(fake(page.get()));
  EXPECT_FALSE(fake(page.get())->navigate("oc-js://shareInvitation?params=" + escaped(R"({"shareUrl":"http://s.test/i"})")));
  // Gives a deletion that was put off until later the time to run before the check.
  screen_.advance(1000);
  // Puts the usual share screen back in place of the maker above, for the tests that follow.
  MainStoryboard::registerScreens();
  EXPECT_TRUE(made.isNull());
  EXPECT_EQ(page->presentedViewController(), nullptr);
}

}  // namespace
