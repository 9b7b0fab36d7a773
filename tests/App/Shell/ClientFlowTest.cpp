#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Share/ShareViewController.h"
#include "App/Share/ShareWeibo.h"
#include "App/Web/WebViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ItineraryViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/TableView.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TabBarController.h"
#include "support/FakeWebView/FakeWebView.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

// The client as its entry point starts it, offscreen, against the sample server, on a morning
// without a greeting.
class ClientFlow : public RunningClientFlow {
 protected:
  // The launch image is still up: the tests watch it go.
  void SetUp() override {
    SampleServerFixture::SetUp();
    client.emplace();
    root_ = client->root();
  }

  // The first banner of the home tab once its picture is in, or null.
  IndexADTableViewCell* loadedBanner() {
    IndexViewController* home = root_ ? root_->indexViewController() : nullptr;
    HeadlineViewController* headline = home ? home->headlineViewController() : nullptr;
    IndexADTableViewCell* banner = headline ? headline->adCell() : nullptr;
    if (!banner) return nullptr;
    // The table takes no touches while a news page loads, so the banner counts once both are in.
    const bool pictureIn = waitUntil([banner, headline] {
      const QList<QWidget*> views = banner->cycleScrollView()->contentViews();
      auto* view = views.size() == 3 ? qobject_cast<ImageView*>(views.at(1)) : nullptr;
      return view && !view->image().isNull() && !headline->viewModel().requestNewsListCommand().executing().get();
    });
    return pictureIn ? banner : nullptr;
  }

  void pressEsc() { client->screen().pressEscape(); }

  LaunchScreenController* root_ = nullptr;
};

TEST_F(ClientFlow, LaunchImageFadesToTheHomeTabWhoseBannerOpensTheWebPageAndBack) {
  ASSERT_NE(root_, nullptr);
  LaunchImageViewController* launch = root_->launchImageViewController();
  ASSERT_NE(launch, nullptr);
  EXPECT_FALSE(launch->isDismissed());
  client->screen().advance(1000);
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

  const QImage shot(client->screen().saveScreenshot("home-tab-banner"));
  ASSERT_FALSE(shot.isNull());
  // The banner's picture (blue stripes on white), not the carousel's grey, fills the banner.
  const QPoint bannerPoint = banner->mapTo(&client->screen().window(), QPoint(150, 100)) * 2;
  const QColor seen = shot.pixelColor(bannerPoint);
  EXPECT_NE(seen, QColor(0x80, 0x80, 0x80));
  EXPECT_GT(seen.blue(), seen.red()) << seen.name().toStdString();

  // The first banner opens the web page at its address, over the tab root.
  client->screen().tap(banner, QPoint(150, 100));
  client->screen().advance(1000);
  QPointer<WebViewController> web = qobject_cast<WebViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(web, nullptr) << "no web page on top";
  EXPECT_EQ(web->webURL(), urlFor(QStringLiteral("guide")));
  auto* page = qobject_cast<FakeWebView*>(web->webView());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->loads, QList<QUrl>{QUrl(urlFor(QStringLiteral("guide")))});

  // Back: the page leaves and the home tab is there again, as it was.
  pressEsc();
  client->screen().advance(1000);
  EXPECT_EQ(client->screen().window().topMostViewController(), client->screen().window().rootViewController());
  EXPECT_TRUE(!web || !web->presentingViewController());
  EXPECT_EQ(root_->tabBarController()->selectedIndex(), 0);
  EXPECT_TRUE(banner->isVisible());
}

// A banner's page asks to share its invitation; the user picks Weibo, signs on in the page that
// opens, and the invitation reaches Weibo (the sample server stands in for it).
TEST_F(ClientFlow, ABannerPageSharesItsInvitationToWeiboThroughASignOn) {
  ASSERT_NE(root_, nullptr);
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  ASSERT_TRUE(weibo.accessToken().isEmpty()) << "the flow starts with nobody signed on to Weibo";
  const QString previousWeiboApi = SinaWeiboApiClient::apiBaseUrl();
  SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
  client->screen().advance(1000);
  IndexADTableViewCell* banner = loadedBanner();
  ASSERT_NE(banner, nullptr) << "the first banner's picture never came";
  client->screen().tap(banner, QPoint(150, 100));
  client->screen().advance(1000);
  auto* web = qobject_cast<WebViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(web, nullptr);

  const QString invitation = QStringLiteral("http://127.0.0.1:9/invite/#/?id=7");
  qobject_cast<FakeWebView*>(web->webView())
      ->navigate(QStringLiteral("oc-js://shareInvitation?params={\"shareUrl\":\"%1\"}").arg(invitation));
  client->screen().advance(1000);
  auto* panel = qobject_cast<ShareViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(panel, nullptr);
  client->screen().tap(panel->shareToSinaButton(), panel->shareToSinaButton()->rect().center());
  client->screen().advance(1000);
  QPointer<WebViewController> signOn = qobject_cast<WebViewController*>(client->screen().window().topMostViewController());
  ASSERT_TRUE(signOn && signOn != web) << "no sign-on page over the panel";
  auto* signOnView = qobject_cast<FakeWebView*>(signOn->webView());
  ASSERT_TRUE(signOnView && !signOnView->loads.isEmpty());
  signOnView->navigate(redirectOf(signOnView->loads.last()), WebNavigationTypeRedirect);

  const bool posted = waitUntil([&] {
    client->screen().advance(100);
    return !panel->hud()->isShowing();
  });
  SinaWeiboApiClient::setApiBaseUrl(previousWeiboApi);
  ASSERT_TRUE(posted) << "the share never finished";
  const auto status = server().lastRequestTo("2/statuses/upload.json");
  ASSERT_TRUE(status);
  // The invitation's Weibo text, as the share builders make it for this scene.
  EXPECT_TRUE(status->fields.value("status").startsWith(QStringLiteral("【送澜星的一份礼物】")))
      << status->fields.value("status").toStdString();
  EXPECT_EQ(status->fields.value("access_token"), weibo.accessToken());
  client->screen().advance(1000);
  EXPECT_TRUE(signOn.isNull());
  EXPECT_EQ(client->screen().window().topMostViewController(), panel) << "the panel stays for another channel";
}

}  // namespace

namespace {

// The home tab through the real client: it fills from the server, a second tap on the tab
// refreshes, the list loads more at its end, and its itinerary row opens the months.
TEST_F(ClientFlow, TheHomeTabFillsRefreshesLoadsMoreAndOpensTheItinerary) {
  ASSERT_NE(root_, nullptr);
  client->screen().advance(1000);
  HeadlineViewController* headline = root_->indexViewController()->headlineViewController();
  ASSERT_NE(headline, nullptr);
  HeadlineViewModel& model = headline->viewModel();
  auto idle = [&] {
    return !model.requestNewsListCommand().executing().get() && !model.requestHeadlineCommand().executing().get();
  };
  ASSERT_TRUE(waitUntil([&] {
    client->screen().advance(10);
    return idle() && !model.newsList().isEmpty() && model.itineraryViewModel();
  }));
  EXPECT_EQ(headline->preloadViewController()->type(), PreloadTypeEnumContent);
  const int firstPage = int(model.newsList().size());

  headline->doubleTapAction();
  EXPECT_TRUE(model.requestNewsListCommand().executing().get()) << "a second tap refreshes as a pull would";
  ASSERT_TRUE(waitUntil([&] {
    client->screen().advance(10);
    return idle();
  }));
  EXPECT_EQ(int(model.newsList().size()), firstPage);

  ASSERT_TRUE(model.requestNewsListCommand().execute(ListRequestDirectionEnumMore));
  ASSERT_TRUE(waitUntil([&] {
    client->screen().advance(10);
    return idle();
  }));
  EXPECT_GT(int(model.newsList().size()), firstPage);
  EXPECT_EQ(headline->tableView()->numberOfRowsInSection(0), model.newsList().size() + 2);

  TableView* table = headline->tableView();
  const QRectF row = table->rectForRowAtIndexPath({0, HeadlineViewController::kItineraryRow});
  client->screen().tap(table, (row.center() - table->contentOffset()).toPoint());
  client->screen().advance(1000);
  ASSERT_NE(headline->navigationController(), nullptr);
  auto* itinerary = qobject_cast<ItineraryViewController*>(headline->navigationController()->topViewController());
  ASSERT_NE(itinerary, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    client->screen().advance(10);
    return !itinerary->viewModel().requestTravelListCommand().executing().get() && !itinerary->tableViews().isEmpty();
  }));
  client->screen().advance(500);
  const int width = itinerary->view()->width();
  const int shown = int(itinerary->scrollView()->contentOffset().x()) / width;
  EXPECT_EQ(shown, itinerary->viewModel().selectedIndex().get());
  // Back a month when there is one, else on to the next.
  const int target = shown > 0 ? shown - 1 : shown + 1;
  client->screen().wheel(itinerary->scrollView(), QPoint(180, 200), QPoint(shown > 0 ? 120 : -120, 0));
  client->screen().advance(1000);
  EXPECT_EQ(int(itinerary->scrollView()->contentOffset().x()), target * width);
  EXPECT_EQ(itinerary->selectionList()->selectedButtonIndex(), target)
      << "a swipe moves the month bar with the page";
}

// A wheel user on the home tab's headline: turning the wheel to the list's end loads the next page
// of news as the end comes into view, once, and after the server's last page nothing more; the keys
// move the same list.
TEST_F(ClientFlow, TheWheelAtTheHeadlinesEndLoadsEachNextPageOnceAndNothingAfterTheLast) {
  ASSERT_NE(root_, nullptr);
  ScreenFixture& screen = client->screen();
  screen.advance(1000);
  HeadlineViewController* headline = root_->indexViewController()->headlineViewController();
  ASSERT_NE(headline, nullptr);
  HeadlineViewModel& model = headline->viewModel();
  const auto loading = [&] { return model.requestNewsListCommand().executing().get(); };
  const auto idle = [&] { return !loading() && !model.requestHeadlineCommand().executing().get(); };
  ASSERT_TRUE(waitUntil([&] {
    screen.advance(10);
    return idle() && !model.newsList().isEmpty();
  }));
  ASSERT_EQ(model.newsList().size(), 10) << "the sample server's first page";
  TableView* table = headline->tableView();
  LoadMoreFooter* footer = headline->binder()->loadMoreFooter();
  ASSERT_NE(footer, nullptr);
  const QPoint overTheList(table->width() / 2, table->height() / 2);
  const auto turnDown = [&] { screen.wheel(table, overTheList, QPoint(0, -120)); };
  const auto pagesAsked = [&] {
    int more = 0;
    for (const SampleRecordedRequest& request : server().requestsTo(QStringLiteral("news")))
      if (request.fields.value(QStringLiteral("forward")) == QLatin1String("false")) ++more;
    return more;
  };

  int pages = 0;
  for (const int newsShown : {20, 24}) {
    SCOPED_TRACE(newsShown);
    for (int notch = 0; notch < 400 && !loading(); ++notch) turnDown();
    ASSERT_TRUE(loading()) << "the wheel reached the end and nothing loaded";
    EXPECT_EQ(footer->stateText(), QStringLiteral("正在加载…"));
    for (int notch = 0; notch < 5; ++notch) turnDown();  // more notches while the page comes
    ASSERT_TRUE(waitUntil([&] {
      screen.advance(10);
      return idle();
    }));
    EXPECT_EQ(model.newsList().size(), newsShown);
    EXPECT_EQ(pagesAsked(), ++pages) << "one request a page";
    EXPECT_EQ(table->numberOfRowsInSection(0), model.newsList().size() + 2);
  }

  // The last page is in: no footer, and neither the wheel nor the keys at the end ask for more.
  EXPECT_FALSE(footer->isVisible());
  for (int notch = 0; notch < 100; ++notch) turnDown();
  EXPECT_EQ(table->contentOffset().y(), table->maximumOffset().y());
  ASSERT_FALSE(screen.saveScreenshot("headline-last-page-end").isEmpty());
  EXPECT_TRUE(screen.pressKey(Qt::Key_Home));
  EXPECT_EQ(table->contentOffset().y(), table->minimumOffset().y()) << "Home takes the headline to its top";
  EXPECT_TRUE(screen.pressKey(Qt::Key_End));
  EXPECT_EQ(table->contentOffset().y(), table->maximumOffset().y());
  screen.advance(1000);
  EXPECT_FALSE(loading());
  EXPECT_EQ(pagesAsked(), 2);
  EXPECT_EQ(model.newsList().size(), 24);
}

}  // namespace
