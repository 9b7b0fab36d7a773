#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/AppDelegate.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "App/Web/WebViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBarController.h"
#include "support/FakeWebView/FakeWebView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The client as its entry point starts it (rules, storyboard, delegate with the real start-up,
// window, initial screen), offscreen, against the sample server, on a morning without a greeting.
// Only the web page's browser is left out.
class ClientFlow : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    screen_.clock().setWallClock(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    // A returning user: the welcome guide was seen on the first launch.
    FirstMarkManage::sharedInstance().setNotFirstEnterMainActivity(true);
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
    delegate_.setWindow(&screen_.window());
    delegate_.applicationDidFinishLaunchingWithOptions({});
    screen_.window().setRootViewController(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateInitialViewController());
    auto* navigation = qobject_cast<NavigationController*>(screen_.window().rootViewController());
    root_ = navigation ? qobject_cast<LaunchScreenController*>(navigation->topViewController()) : nullptr;
  }
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
    ViewController::setRules(nullptr);
    SampleServerFixture::TearDown();
  }

  void pressEsc() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&screen_.window(), &press);
  }

  // The web page runs on a web view without a browser; the browser has its own tests.
  WebView::ScopedFactory noBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  ScreenFixture screen_;
  AppDelegate delegate_;
  LaunchScreenController* root_ = nullptr;
};

TEST_F(ClientFlow, LaunchImageFadesToTheHomeTabWhoseBannerOpensTheWebPageAndBack) {
  ASSERT_NE(root_, nullptr);
  LaunchImageViewController* launch = root_->launchImageViewController();
  ASSERT_NE(launch, nullptr);
  EXPECT_FALSE(launch->isDismissed());
  screen_.advance(1000);
  EXPECT_TRUE(launch->isDismissed());

  // The home tab, on its headline page, with the server's banners.
  EXPECT_EQ(root_->tabBarController()->selectedIndex(), 0);
  IndexViewController* home = root_->indexViewController();
  ASSERT_NE(home, nullptr);
  HeadlineViewController* headline = home->headlineViewController();
  ASSERT_NE(headline, nullptr);
  IndexADTableViewCell* banner = headline->adCell();
  ASSERT_NE(banner, nullptr);
  auto centrePicture = [banner]() -> QImage {
    const QList<QWidget*> views = banner->cycleScrollView()->contentViews();
    auto* view = views.size() == 3 ? qobject_cast<ImageView*>(views.at(1)) : nullptr;
    return view ? view->image() : QImage();
  };
  ASSERT_TRUE(waitUntil([&] { return !centrePicture().isNull(); })) << "the first banner's picture never came";
  ASSERT_EQ(headline->bannerList().size(), 3);
  EXPECT_EQ(banner->cycleScrollView()->totalPageCount(), 3);
  EXPECT_EQ(banner->cycleScrollView()->currentPageIndex(), 0);
  EXPECT_TRUE(banner->signButton()->isVisible());

  const QImage shot(screen_.saveScreenshot("home-tab-banner"));
  ASSERT_FALSE(shot.isNull());
  // The banner's picture (blue stripes on white), not the carousel's grey, fills the banner.
  const QPoint bannerPoint = banner->mapTo(&screen_.window(), QPoint(150, 100)) * 2;
  const QColor seen = shot.pixelColor(bannerPoint);
  EXPECT_NE(seen, QColor(0x80, 0x80, 0x80));
  EXPECT_GT(seen.blue(), seen.red()) << seen.name().toStdString();

  // The first banner opens the web page at its address, over the tab root.
  screen_.tap(banner, QPoint(150, 100));
  screen_.advance(1000);
  QPointer<WebViewController> web = qobject_cast<WebViewController*>(screen_.window().topMostViewController());
  ASSERT_NE(web, nullptr) << "no web page on top";
  EXPECT_EQ(web->webURL(), urlFor(QStringLiteral("guide")));
  auto* page = qobject_cast<FakeWebView*>(web->webView());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->loads, QList<QUrl>{QUrl(urlFor(QStringLiteral("guide")))});

  // Back: the page leaves and the home tab is there again, as it was.
  pressEsc();
  screen_.advance(1000);
  EXPECT_EQ(screen_.window().topMostViewController(), screen_.window().rootViewController());
  EXPECT_TRUE(!web || !web->presentingViewController());
  EXPECT_EQ(root_->tabBarController()->selectedIndex(), 0);
  EXPECT_TRUE(banner->isVisible());
}

}  // namespace
