// The headline page against the sample server: what a failed news page or sign-in tells the user (a
// 2-second toast, whatever the overlay shows), and what the sign-in button does for each of today's
// sign-in states.

#include "App/Account/SignInViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Star/IndexItineraryTableViewCell.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace {

const QString kServerTrouble = QStringLiteral("服务器开小差了");

class HeadlineToastsAndSignIn : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    screen_.clock().setWallClock(TestEnvironment::pinnedNow());
    seams_ = std::make_unique<ScopedEngineSeams>();
    seams_->useTransport(nullptr).useListCache();
    CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
    cache.setHomepageNetRespondBean(nullptr);
    cache.newsPostsList()->setList({});
    cache.newsPostsList()->setIsLastPage(false);
    MainStoryboard::registerScreens();
  }
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
    SigninManage::sharedInstance().setSigninNetRespondBean(nullptr);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    seams_.reset();
    SampleServerFixture::TearDown();
  }

  void showHeadline() {
    headline_ = new HeadlineViewController;
    screen_.window().setRootViewController(new NavigationController(headline_));
    screen_.advance(0);
  }
  bool idle() {
    HeadlineViewModel& model = headline_->viewModel();
    return !model.requestHeadlineCommand().executing().get() && !model.requestNewsListCommand().executing().get() &&
           !model.requestSignInCommand().executing().get();
  }
  bool settleUntilIdle() {
    return waitUntil([&] {
      screen_.advance(10);
      return idle();
    });
  }
  QStringList toasts() { return shownToasts(&screen_.window()); }

  // A fan who passes the login gate.
  static void logInAFan() {
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"));
    user->setUserType(UserTypeEnum(2));
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  }
  // Today's stored sign-in; `shown` whether its result was shown already.
  void storeTodaysSignin(bool shown) {
    SigninManage::sharedInstance().setSigninNetRespondBean(makeModel<SigninNetRespondBean>(
        QJsonObject{{"isSigned", shown},
                    {"continuousSigninDays", 3},
                    {"todaySigninExp", 5},
                    {"tomorrowSigninExp", 6},
                    {"time", screen_.clock().now().toMSecsSinceEpoch()}}));
  }

  ScopedFreshSingleton<CacheManageSingleton> listCache_;
  ScreenFixture screen_;
  std::unique_ptr<ScopedEngineSeams> seams_;
  HeadlineViewController* headline_ = nullptr;
};

// A failed news page toasts its error for two seconds, over rows in sight as over the overlay; with
// no news in hand the overlay offers retry as well.
TEST_F(HeadlineToastsAndSignIn, ANewsFailureToastsForTwoSecondsWhateverTheOverlayShows) {
  const struct {
    const char* name;
    bool newsShownFirst;
    PreloadTypeEnum overlay;
  } cases[] = {
      {"over shown rows", true, PreloadTypeEnumContent},
      {"with no news cached", false, PreloadTypeEnumReload},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CacheManageSingleton::sharedInstance().setHomepageNetRespondBean(nullptr);
    CacheManageSingleton::sharedInstance().newsPostsList()->setList({});
    server().clearOverrides();
    if (c.newsShownFirst) {
      showHeadline();
      ASSERT_TRUE(settleUntilIdle());
      ASSERT_FALSE(headline_->viewModel().newsList().isEmpty());
    }
    const int rowsBefore = c.newsShownFirst ? headline_->tableView()->numberOfRowsInSection(0) : 0;
    server().answerStatus("news", 0, kServerTrouble);
    if (c.newsShownFirst) {
      headline_->doubleTapAction();
    } else {
      showHeadline();
    }
    ASSERT_TRUE(settleUntilIdle());
    EXPECT_EQ(toasts(), QStringList{kServerTrouble});
    EXPECT_EQ(headline_->preloadViewController()->type(), c.overlay);
    if (c.newsShownFirst) {
      EXPECT_EQ(headline_->tableView()->numberOfRowsInSection(0), rowsBefore) << "rows stay";
    }
    screen_.advance(300);  // the toast fades in
    if (c.newsShownFirst) screen_.saveScreenshot("home-tab-news-failure-toast");
    screen_.advance(1500);
    EXPECT_EQ(toasts(), QStringList{kServerTrouble}) << "still up just before two seconds";
    screen_.advance(1000);
    EXPECT_TRUE(toasts().isEmpty()) << "gone after two seconds";
    screen_.window().setRootViewController(nullptr);
    screen_.advance(1000);
  }
}

// The sign-in button for each of today's states: not signed asks the server (whose failure toasts and
// leaves the button as it was); signed but not shown marks the result shown and opens the popup;
// shown opens the popup again. Only the first asks the server.
TEST_F(HeadlineToastsAndSignIn, TheSignInButtonActsOnTodaysState) {
  const struct {
    const char* name;
    std::optional<bool> storedShown;  // none: not signed today
    SigninStateEnum stateAfter;
    bool opensPopup;
    QStringList toasts;
    size_t requests;
  } cases[] = {
      {"not signed, the server fails", std::nullopt, SigninStateEnumNotSigned, false, {kServerTrouble}, 1},
      {"signed, not shown", false, SigninStateEnumSignedShown, true, {}, 0},
      {"signed and shown", true, SigninStateEnumSignedShown, true, {}, 0},
  };
  logInAFan();
  server().answerStatus("signin", 0, kServerTrouble);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SigninManage::sharedInstance().setSigninNetRespondBean(nullptr);
    if (c.storedShown) storeTodaysSignin(*c.storedShown);
    server().clearRequests();
    showHeadline();
    ASSERT_TRUE(settleUntilIdle());
    IndexADTableViewCell* banner = headline_->adCell();
    ASSERT_NE(banner, nullptr);
    const SigninEnum buttonBefore = banner->signinEnum();
    EXPECT_EQ(buttonBefore, c.storedShown ? SigninEnumSigned : SigninEnumNotSigned);

    screen_.tap(banner->signButton(), banner->signButton()->rect().center());
    ASSERT_TRUE(settleUntilIdle());
    screen_.advance(500);
    EXPECT_EQ(server().requestsTo("signin").size(), c.requests);
    EXPECT_EQ(SigninManage::sharedInstance().signinStateEnum(), c.stateAfter);
    ViewController* presented = headline_->presentedViewController();
    if (!presented) presented = headline_->navigationController()->presentedViewController();
    EXPECT_EQ(qobject_cast<SignInViewController*>(presented) != nullptr, c.opensPopup);
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(headline_->adCell()->signinEnum(), buttonBefore) << "the button keeps its state";
    if (!c.toasts.isEmpty()) screen_.saveScreenshot("home-tab-sign-in-failure-toast");
    screen_.window().setRootViewController(nullptr);
    screen_.advance(3000);
  }
}

// On the day the sample server runs, its next itinerary entry is still to come: the row tells the
// days until it, not days gone by.
TEST_F(HeadlineToastsAndSignIn, TheItineraryRowShowsAnEntryStillToCome) {
  showHeadline();
  ASSERT_TRUE(settleUntilIdle());
  ASSERT_TRUE(headline_->viewModel().isHasNextTravel());
  ASSERT_NE(headline_->itineraryCell(), nullptr);
  const auto next = headline_->viewModel().itineraryViewModel();
  EXPECT_EQ(next->comparisonResult(), 1) << "a later day";
  EXPECT_EQ(headline_->itineraryCell()->nextTravelTimeLabel()->text(), "下一行程：后天");
  EXPECT_EQ(headline_->itineraryCell()->titleLabel()->text(), next->travelEvent());
  screen_.advance(500);
  EXPECT_FALSE(QImage(screen_.saveScreenshot("home-tab-headline-itinerary")).isNull());
}

}  // namespace
