// The home tab's headline page and the itinerary screen against the sample server: rows, the
// overlay (only home-page results move it off loading; a failure while loading offers retry),
// opening a news item and the itinerary, months by tap and by swipe, and their screenshots.

#include "App/Detail/DetailViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/IndexItineraryTableViewCell.h"
#include "App/Star/IndexNewsTableViewCell.h"
#include "App/Star/ItineraryDetailTableViewCell.h"
#include "App/Star/ItineraryViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsViewModel.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HomeTab : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // The day the sample server's world is dated to: the next itinerary entry reads the same every run.
    screen_.clock().setWallClock(TestEnvironment::pinnedNow());
    seams_ = std::make_unique<ScopedEngineSeams>();
    seams_->useTransport(nullptr).useListCache();
    CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
    cache.setHomepageNetRespondBean(nullptr);
    cache.setTravelListNetRespondBean(nullptr);
    clearCachedNews();
    ImageLoaderRegistry::setDefault(std::make_shared<RemoteImageLoader>(&pictures_, pictureFolder_.path()));
    MainStoryboard::registerScreens();
  }
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    ImageLoaderRegistry::setDefault(nullptr);
    seams_.reset();
    SampleServerFixture::TearDown();
  }

  static void clearCachedNews() {
    CacheManageSingleton::sharedInstance().newsPostsList()->setList({});
    CacheManageSingleton::sharedInstance().newsPostsList()->setIsLastPage(false);
  }
  HeadlineViewController* showHeadline() {
    headline_ = new HeadlineViewController;
    navigation_ = new NavigationController(headline_);
    screen_.window().setRootViewController(navigation_);
    // What the overlay shows before any answer can arrive: the sample server answers from threads of
    // its own, so by the first turn of the loop the answers may already be in.
    overlayAtFirst_ = headline_->preloadViewController()->type();
    screen_.advance(0);
    return headline_;
  }
  bool headlineFilled() {
    return waitUntil([&] {
      screen_.advance(10);
      return headline_->tableView()->numberOfRowsInSection(0) > 2 && !headline_->viewModel().bannerList().isEmpty() &&
             !headline_->viewModel().requestHeadlineCommand().executing().get() &&
             !headline_->viewModel().requestNewsListCommand().executing().get();
    });
  }
  ItineraryViewController* openItinerary() {
    auto* table = headline_->tableView();
    const QRectF row = table->rectForRowAtIndexPath({0, HeadlineViewController::kItineraryRow});
    screen_.tap(table, (row.center() - table->contentOffset()).toPoint());
    screen_.advance(1000);
    return qobject_cast<ItineraryViewController*>(navigation_->topViewController());
  }

  ScopedFreshSingleton<CacheManageSingleton> listCache_;
  ScreenFixture screen_;
  std::unique_ptr<ScopedEngineSeams> seams_;
  QNetworkAccessManager pictures_;
  QTemporaryDir pictureFolder_;
  HeadlineViewController* headline_ = nullptr;
  NavigationController* navigation_ = nullptr;
  int overlayAtFirst_ = PreloadTypeEnumContent;
};

TEST_F(HomeTab, HeadlineFillsOpensANewsItemAndComesBackToAGreyRow) {
  showHeadline();
  EXPECT_EQ(overlayAtFirst_, PreloadTypeEnumLoading) << "nothing cached";
  ASSERT_TRUE(headlineFilled());
  EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumContent);
  const auto news = headline_->viewModel().newsList();
  EXPECT_EQ(headline_->tableView()->numberOfRowsInSection(0), news.size() + 2);
  ASSERT_NE(headline_->adCell(), nullptr);
  ASSERT_NE(headline_->itineraryCell(), nullptr);
  EXPECT_TRUE(headline_->viewModel().isHasNextTravel());
  EXPECT_EQ(headline_->itineraryCell()->titleLabel()->text(), headline_->viewModel().itineraryViewModel()->travelEvent());
  EXPECT_TRUE(headline_->itineraryCell()->nextTravelTimeLabel()->text().startsWith("下一行程："));
  auto* first = static_cast<IndexNewsTableViewCell*>(headline_->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->newsTitleLabel()->text(), news.first()->newsTitle());
  EXPECT_EQ(first->newsTitleLabel()->textColor(), QColor("#343434"));
  waitUntil([&] { return !headline_->adCell()->imageUrls().isEmpty(); });
  screen_.advance(500);
  const QImage shot(screen_.saveScreenshot("home-tab-headline"));
  ASSERT_FALSE(shot.isNull());

  // Open the first news item, then come back: its title is grey.
  const QRectF row = headline_->tableView()->rectForRowAtIndexPath({0, 2});
  screen_.tap(headline_->tableView(), (row.center() - headline_->tableView()->contentOffset()).toPoint());
  screen_.advance(1000);
  auto* detail = qobject_cast<DetailViewController*>(navigation_->topViewController());
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->detailViewModel(), nullptr);
  EXPECT_EQ(detail->detailViewModel()->posts(), news.first()->newsPosts()) << "opened on the cached post";
  navigation_->popViewControllerAnimated(true);
  screen_.advance(1000);
  EXPECT_TRUE(headline_->viewModel().newsList().first()->isRead());
  first = static_cast<IndexNewsTableViewCell*>(headline_->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->newsTitleLabel()->textColor(), QColor("#8D8D8D"));
}

TEST_F(HomeTab, AHomePageFailureWhileLoadingOffersRetryWhoseButtonLoadsAgain) {
  server().answerHttpError("homepage", 500);
  showHeadline();
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return headline_->preloadViewController()->type() == PreloadTypeEnumReload;
  }));
  screen_.advance(500);
  const QImage shot(screen_.saveScreenshot("home-tab-retry"));
  ASSERT_FALSE(shot.isNull());

  server().clearOverrides();
  Button* retry = headline_->preloadViewController()->reloadButton();
  screen_.tap(retry, retry->rect().center());
  EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumLoading);
  ASSERT_TRUE(headlineFilled());
  EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumContent);
}

// With the home page cached but no news, the page starts on loading; a failing home page must not
// leave the spinner up for good.
TEST_F(HomeTab, AFailureWithTheHomePageCachedButNoNewsStillOffersRetry) {
  {
    showHeadline();
    ASSERT_TRUE(headlineFilled());
    screen_.window().setRootViewController(nullptr);
  }
  screen_.advance(1000);
  clearCachedNews();
  ASSERT_TRUE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumHomepage));
  server().answerHttpError("homepage", 500);
  // Late enough that the loading state is seen before the failure arrives.
  server().answerAfterDelay("homepage", 300);
  showHeadline();
  EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumLoading);
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return !headline_->viewModel().requestHeadlineCommand().executing().get();
  }));
  EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumReload);
}

// The home page without its news is not the page: a news list that fails with no news in hand
// offers retry whichever of the two answers comes first, and the retry asks for both again.
TEST_F(HomeTab, ANewsListFailureWithNoNewsOffersRetryWhicheverAnswerComesFirst) {
  for (const char* first : {"news", "homepage"}) {
    SCOPED_TRACE(first);
    clearCachedNews();
    CacheManageSingleton::sharedInstance().setHomepageNetRespondBean(nullptr);
    server().answerHttpError("news", 500);
    // The other answer is held until the first has been taken in.
    const QString second = QLatin1String(first) == QLatin1String("news") ? QStringLiteral("homepage") : QStringLiteral("news");
    server().answerWithFault(second, {SampleFaultKindLate, 1});
    showHeadline();
    ASSERT_TRUE(waitUntil([&] {
      screen_.advance(10);
      HeadlineViewModel& model = headline_->viewModel();
      return QLatin1String(first) == QLatin1String("news") ? !model.requestNewsListCommand().executing().get()
                                                          : !model.requestHeadlineCommand().executing().get();
    }));
    // Let go once the server holds it: a release before the request comes lets nothing go.
    ASSERT_TRUE(waitUntil([&] { return server().heldLateAnswers().size() == 1; }));
    server().releaseLateAnswers();
    ASSERT_TRUE(waitUntil([&] {
      screen_.advance(10);
      return !headline_->viewModel().requestNewsListCommand().executing().get() &&
             !headline_->viewModel().requestHeadlineCommand().executing().get();
    }));
    screen_.advance(500);
    EXPECT_TRUE(headline_->viewModel().newsList().isEmpty());
    EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumReload);
    // The retry is tapped while the failure's toast still shows: the toast only informs.
    EXPECT_FALSE(shownToasts(&screen_.window()).isEmpty());

    server().clearOverrides();
    Button* retry = headline_->preloadViewController()->reloadButton();
    screen_.tap(retry, retry->rect().center());
    ASSERT_TRUE(headlineFilled());
    EXPECT_EQ(headline_->preloadViewController()->type(), PreloadTypeEnumContent);
    screen_.window().setRootViewController(nullptr);
    // Past this round's toast, which the next round's would wait for.
    screen_.advance(3000);
  }
}

TEST_F(HomeTab, ItineraryOpensOnTheNextEntrysMonthAndFollowsTapsAndSwipes) {
  showHeadline();
  ASSERT_TRUE(headlineFilled());
  ItineraryViewController* itinerary = openItinerary();
  ASSERT_NE(itinerary, nullptr);
  EXPECT_EQ(itinerary->title(), "X.YAO的行程");
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return !itinerary->viewModel().requestTravelListCommand().executing().get();
  }));
  screen_.advance(500);
  const QStringList months = itinerary->viewModel().months();
  ASSERT_GE(months.size(), 3);
  ASSERT_EQ(itinerary->tableViews().size(), months.size());
  const auto next = headline_->viewModel().itineraryViewModel();
  const int expected = int(months.indexOf(ItinerarysViewModel::monthTitle(next->time())));
  ASSERT_GE(expected, 0) << "the next entry's month is listed";
  EXPECT_EQ(itinerary->viewModel().selectedIndex().get(), expected);
  EXPECT_EQ(itinerary->selectionList()->selectedButtonIndex(), expected);
  const int width = itinerary->view()->width();
  EXPECT_EQ(itinerary->scrollView()->contentOffset().x(), expected * width);
  EXPECT_EQ(itinerary->dataLabel()->text(), QStringLiteral("%1月%2日").arg(next->travelMonth(), next->travelDay()));
  EXPECT_EQ(itinerary->selectionList()->selectionIndicator()->palette().color(QPalette::Window), QColor("#42B8FF"));
  const QImage shot(screen_.saveScreenshot("itinerary-months"));
  ASSERT_FALSE(shot.isNull());

  // A tap on the first month pages there; a swipe back moves only the bar.
  Button* firstTitle = itinerary->selectionList()->buttons().first();
  screen_.tap(firstTitle, firstTitle->rect().center());
  screen_.advance(500);
  EXPECT_EQ(itinerary->viewModel().selectedIndex().get(), 0);
  EXPECT_EQ(itinerary->scrollView()->contentOffset().x(), 0);
  screen_.wheel(itinerary->scrollView(), QPoint(180, 200), QPoint(-120, 0));
  screen_.advance(1000);
  EXPECT_EQ(itinerary->scrollView()->contentOffset().x(), width);
  EXPECT_EQ(itinerary->selectionList()->selectedButtonIndex(), 1);
  EXPECT_EQ(itinerary->viewModel().selectedIndex().get(), 0) << "a swipe leaves the model's month";
  // Tapping the month the model still holds scrolls back to it.
  screen_.tap(firstTitle, firstTitle->rect().center());
  screen_.advance(500);
  EXPECT_EQ(itinerary->scrollView()->contentOffset().x(), 0);

  // Past rows are grey, today's title blue.
  const auto firstMonth = itinerary->viewModel().itineraryMonths().first();
  auto* cell = static_cast<ItineraryDetailTableViewCell*>(itinerary->tableViews().first()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->dataLabel()->text(), firstMonth.itinerarys.first()->travelDay());
  if (firstMonth.itinerarys.first()->comparisonResult() == -1) {
    EXPECT_EQ(cell->titleLabel()->textColor(), QColor("#8D8D8D"));
  }
}

// The itinerary's retry state covers the months' area below the header and the month list, so its
// message and button are in sight.
TEST_F(HomeTab, AFailedItineraryShowsItsRetryOverTheMonthsArea) {
  showHeadline();
  ASSERT_TRUE(headlineFilled());
  CacheManageSingleton::sharedInstance().setTravelListNetRespondBean(nullptr);
  server().answerHttpError("travellist", 500);
  ItineraryViewController* itinerary = openItinerary();
  ASSERT_NE(itinerary, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return !itinerary->viewModel().requestTravelListCommand().executing().get();
  }));
  screen_.advance(500);
  PreloadViewController* overlay = itinerary->preloadViewController();
  ASSERT_EQ(overlay->type(), PreloadTypeEnumReload);
  QWidget* window = &screen_.window();
  const QRect covered(overlay->view()->mapTo(window, QPoint()), overlay->view()->size());
  const QRect screen = itinerary->view()->rect().translated(itinerary->view()->mapTo(window, QPoint()));
  EXPECT_EQ(covered.width(), screen.width());
  EXPECT_EQ(covered.bottom(), screen.bottom());
  EXPECT_GT(covered.top(), screen.top()) << "below the header";
  Button* retry = overlay->reloadButton();
  EXPECT_TRUE(covered.contains(QRect(retry->mapTo(window, QPoint()), retry->size()))) << "the retry button in sight";
  screen_.saveScreenshot("itinerary-retry");

  server().clearOverrides();
  screen_.tap(retry, retry->rect().center());
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return !itinerary->viewModel().requestTravelListCommand().executing().get() && !itinerary->tableViews().isEmpty();
  }));
  EXPECT_EQ(overlay->type(), PreloadTypeEnumContent);
}

TEST_F(HomeTab, ItineraryWithoutMonthsSelectsNothingAndScrollsNowhere) {
  server().answerBody("travellist", R"({"status":1,"msg":"","data":{"list":{}}})");
  server().answerBody("homepage", R"({"status":1,"msg":"","data":{"isHasNextTravel":false}})");
  showHeadline();
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    // The table takes no touches while a news page loads.
    return headline_->preloadViewController()->type() == PreloadTypeEnumContent &&
           !headline_->viewModel().requestNewsListCommand().executing().get();
  }));
  screen_.advance(200);
  ASSERT_NE(headline_->itineraryCell(), nullptr);
  EXPECT_EQ(headline_->itineraryCell()->titleLabel()->text(), "暂无行程");
  EXPECT_EQ(headline_->itineraryCell()->locationAndTypeLabel()->text(), "暂无|暂无");
  ItineraryViewController* itinerary = openItinerary();
  ASSERT_NE(itinerary, nullptr) << "the row opens the itinerary also without a next entry";
  ASSERT_TRUE(waitUntil([&] {
    screen_.advance(10);
    return !itinerary->viewModel().requestTravelListCommand().executing().get();
  }));
  screen_.advance(500);
  EXPECT_TRUE(itinerary->viewModel().months().isEmpty());
  EXPECT_EQ(itinerary->viewModel().selectedIndex().get(), ItinerarysViewModel::kNoMonth);
  EXPECT_EQ(itinerary->selectionList()->selectedButtonIndex(), -1);
  EXPECT_TRUE(itinerary->tableViews().isEmpty());
  EXPECT_EQ(itinerary->scrollView()->contentOffset().x(), 0);
  EXPECT_EQ(itinerary->locationLabel()->text(), "暂无 | 暂无");
  EXPECT_EQ(itinerary->preloadViewController()->type(), PreloadTypeEnumContent);
  const QImage shot(screen_.saveScreenshot("itinerary-empty"));
  ASSERT_FALSE(shot.isNull());
}

}  // namespace
