/*
 * Loads real pages from the sample server into the web screen's QtWebEngine browser and checks
 * what was painted, the title and address, how the screen closes, and how a page's request for an
 * app-store address reaches the system opener. The set-up puts the agreement on the server and
 * registers the screens; a helper then builds the web screen, which a test presents before it
 * waits on the browser. Waits poll the live web view up to the shared limit. When the browser
 * brings no page in that time the test is skipped, not failed, because the machine may be unable
 * to run it.
 */
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/QuietClientStart/QuietClientStart.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "App/Web/WebViewController.h"
#include "Platform/Device/URLOpener.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/Web/WebView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>

namespace {

// Real page loads take real time: every wait ends at what it waits for, or gives up at this.
constexpr int kBrowserTimeoutMs = 10000;

// The user agreement as the sample server serves it: Chinese text on a pale orange page.
const QColor kPageColour(0xFF, 0xF3, 0xE0);
const QByteArray kAgreementPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>星粉用户协议</title>
<style>body { background: #FFF3E0; margin: 16px; font-size: 15px; color: #333; }
h1 { font-size: 20px; color: #E65100; }</style></head>
<body><h1>用户协议</h1>
<p>欢迎使用星粉社区。请在注册前仔细阅读本协议，注册即表示您同意以下全部条款。</p>
<p>一、您发布的帖子、评论和图片须遵守法律法规，不得侵犯他人权益。</p>
<p>二、积分与金币仅限社区内使用，不可兑换现金。</p>
</body></html>)";

// A page that asks the app, once loaded, to open an app-store address.
const QByteArray kAppStorePage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>下载客户端</title></head><body><p>下载</p>
<script>
window.addEventListener('load', function () {
  location.href = 'oc-js://openAppStory?params=' +
      encodeURIComponent(JSON.stringify({apkUrl: 'https://apps.example.cn/星粉?from=网页'}));
});
</script></body></html>)";

class WebPageBrowserTest : public SampleServerFixture {
 protected:
  // The base set-up comes first because the next line already uses its server. The rules are set
  // on the ViewController class, not on one screen, so they stay in force until TearDown takes
  // them away.
  void SetUp() override {
    SampleServerFixture::SetUp();
    server().addFile(QStringLiteral("protocol"), kAgreementPage, QStringLiteral("text/html; charset=utf-8"));
    prepareQuietClientStart(screen_);
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
  }
  // The screens go first, and the work their removal leaves on the clock runs while the rules and
  // the server are still there. Clearing the rules keeps them from reaching the next test in the
  // same process.
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
    ViewController::setRules(nullptr);
    SampleServerFixture::TearDown();
  }

  // Gives null when the storyboard yields no WebViewController, so callers assert on it. The bar
  // title set here, 用户协议, differs from the page's own title, 星粉用户协议, which lets a test tell the
  // two apart.
  WebViewController* makePage() {
    auto* page = qobject_cast<WebViewController*>(
        Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WebActivity"));
    if (page) {
      page->setWebURL(AppLayerConstant::UserAgreementURL());
      page->setNavigationItemTitle(QStringLiteral("用户协议"));
    }
    return page;
  }

  // Waits for the page's own title; false when the browser never brought it.
  static bool waitForTitle(WebViewController* page, const QString& title) {
    return waitUntil([&] { return page->webView() && page->webView()->title() == title; }, kBrowserTimeoutMs);
  }

  // The window as a picture at the device scale of the test main (2).
  QImage windowPicture() {
    // Twice the window's size in pixels with a ratio of 2 means that window point p is found at
    // pixel p * 2. The black fill keeps an unpainted area from matching the page colour.
    QImage picture(screen_.window().size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::black);
    screen_.window().render(&picture);
    return picture;
  }

  ScreenFixture screen_;
};

TEST_F(WebPageBrowserTest, ScreenshotOfTheUserAgreement) {
  auto* root = new ViewController;
  screen_.window().setRootViewController(root);
  WebViewController* page = makePage();
  ASSERT_TRUE(page);
  root->presentViewController(page, false);
  if (!waitForTitle(page, QStringLiteral("星粉用户协议"))) {
    GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page in time; it may not start on this machine";
  }
  // The browser paints after it loads; wait until its picture shows the page's colour below the bar.
  const QPoint inPage(300, NavigationBar::fullHeight() + 400);
  // Each poll renders the window afresh and compares one pixel exactly, so the point has to lie on
  // bare page background, away from the text.
  ASSERT_TRUE(waitUntil([&] { return windowPicture().pixelColor(inPage * 2) == kPageColour; }, kBrowserTimeoutMs))
      << "the page never painted";

  const QString path = screen_.saveScreenshot(QStringLiteral("WebPage_UserAgreement"));
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  // The window is 375 by 667 points, and at scale 2 that gives 750 by 1334 pixels.
  EXPECT_EQ(shot.size(), QSize(750, 1334));
  EXPECT_EQ(shot.pixelColor(inPage * 2), kPageColour);
  // The bar's picture is the app's blue, not the page.
  EXPECT_NE(shot.pixelColor(QPoint(300, 40) * 2), kPageColour);
}

TEST_F(WebPageBrowserTest, TheClientOpensTheAgreementShowsItsTitleAndClosesIt) {
  ViewController* initial = Storyboard::storyboardWithName("Main").instantiateInitialViewController();
  auto* navigation = qobject_cast<NavigationController*>(initial);
  ASSERT_TRUE(navigation);
  screen_.window().setRootViewController(navigation);
  screen_.advance(1000);  // the launch image fades
  ViewController* tabRoot = navigation->topViewController();
  ASSERT_TRUE(qobject_cast<LaunchScreenController*>(tabRoot));

  // A QPointer, because the test ends by checking that the closed page was deleted; a plain
  // pointer would dangle there.
  QPointer<WebViewController> page = makePage();
  ASSERT_TRUE(page);
  tabRoot->presentViewController(page, true);
  // The duration is in seconds: it is turned into milliseconds, and one more puts the clock just
  // past the end of the animation.
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  EXPECT_EQ(screen_.window().topMostViewController(), page.data());
  EXPECT_EQ(page->navigationBar()->displayedTitle(), QStringLiteral("用户协议"));
  if (!waitForTitle(page, QStringLiteral("星粉用户协议"))) {
    GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page in time; it may not start on this machine";
  }
  EXPECT_EQ(page->webView()->url(), QUrl(urlFor(QStringLiteral("protocol"))));

  Button* close = page->closeButton();
  screen_.tap(close, close->rect().center());
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  screen_.clock().runPending();
  EXPECT_EQ(tabRoot->presentedViewController(), nullptr);
  EXPECT_EQ(screen_.window().topMostViewController(), navigation);
  EXPECT_TRUE(page.isNull());
}

TEST_F(WebPageBrowserTest, APageInTheBrowserOpensAnAppStoreAddressAndStaysWhereItIs) {
  server().addFile(QStringLiteral("download"), kAppStorePage, QStringLiteral("text/html; charset=utf-8"));
  QList<QUrl> opened;
  // The handler writes into the list by reference, so the list is declared first and outlives it.
  // Returning true tells the caller that the address was opened.
  URLOpener::ScopedHandler system([&](const QUrl& url) {
    opened.append(url);
    return true;
  });
  auto* root = new ViewController;
  screen_.window().setRootViewController(root);
  WebViewController* page = makePage();
  ASSERT_TRUE(page);
  // Replaces the agreement address from makePage() before the page is presented.
  page->setWebURL(urlFor(QStringLiteral("download")));
  root->presentViewController(page, false);
  const bool called = waitUntil([&] { return !opened.isEmpty(); }, kBrowserTimeoutMs);
  // Skips only when there is neither a call nor a title. A page that has its title but made no
  // call did load, so it goes on to the assertion and fails.
  if (!called && page->webView()->title().isEmpty()) {
    GTEST_SKIP() << "the browser (QtWebEngine) did not bring the page in time; it may not start on this machine";
  }
  ASSERT_TRUE(called) << "the page's bridge call never reached the system";
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://apps.example.cn/星粉?from=网页"))});
  EXPECT_TRUE(waitForTitle(page, QStringLiteral("下载客户端")));
  // The script assigned location.href, which would normally leave the page; the unchanged address
  // shows that the navigation was refused.
  EXPECT_EQ(page->webView()->url(), QUrl(urlFor(QStringLiteral("download"))));
}

}  // namespace
