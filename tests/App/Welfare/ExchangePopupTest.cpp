// The prop exchange popup and the welfare tab's exchange road against the sample server: the
// stepper's bounds, the price and the join button, closing before reporting, the background way
// out, and what the welfare list does with each outcome (login gate, toast, not-enough-coins popup,
// and an answer spoilt after the server may have made the exchange).

#include "App/Account/LoginGuideViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/ExchangeViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/LoadingInSight/LoadingInSight.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace {

constexpr auto kExchangeFanPhone = "13800000001";  // 星光, 120 coins

// An exchange activity of the sample data, as the list hands it over.
std::shared_ptr<WelfareActivity> exchangeActivity(const char* id, qint64 total, qint64 current, qint64 price) {
  // Only the id has to match a record on the server. The counts and the price are the caller's and
  // may differ from the server's, which lets a test open a popup that allows more than the server
  // will grant. A total of -1 means without limit.
  auto activity = std::make_shared<WelfareActivity>();
  activity->setActivityId(QString::fromLatin1(id));
  activity->setTitle(QStringLiteral("兑换福利"));
  activity->setType(WelfareActivityTypeEnumExchange);
  activity->setPeopleTotalNumber(total);
  activity->setCurrentPeopleNumber(current);
  activity->setPropPrice(price);
  activity->setPropCode(1001);
  return activity;
}

// Runs the welfare tab inside a navigation controller, as the window's root, with the sample
// server behind it. Popups are presented from the welfare screen itself, so its
// presentedViewController() tells whether one is still up.
class ExchangeSampleServer : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    sessionSeams.emplace();
    // The session used is the shared LoginManager, passed as unowned because it is a singleton
    // that the seams must not delete.
    sessionSeams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    MainStoryboard::registerScreens();
    screen.emplace();
    welfare = new WelfareViewController;
    navigation = new NavigationController(welfare);
    screen->window().setRootViewController(navigation);
    // Lets the tab settle after it is shown, before a test presents anything over it.
    screen->advance(500);
  }
  // Takes things down from the top: the screens and the work they leave on the clock, then the
  // screen, the login, the seams and last the server, so that nothing still running loses what it
  // uses.
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    screen.reset();
    // The login lives in a singleton and would otherwise carry over into the next test.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    sessionSeams.reset();
    SampleServerFixture::TearDown();
  }

  // A popup opened as the welfare list opens it, with blocks that write what ran into `ran`.
  ExchangeViewController* openPopup(const std::shared_ptr<WelfareActivity>& activity) {
    auto* popup = qobject_cast<ExchangeViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("ExchangeActivity")));
    // An EXPECT with an explicit return, since ASSERT macros return nothing and cannot be used in
    // a function that has a result.
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    popup->setViewModel(activity);
    popup->setDismissCompletionBlock([this] { ran << QStringLiteral("dismiss"); });
    popup->setParticipateSuccessBlock([this] {
      ran << QStringLiteral("success");
      // Noted inside the block, because only there can one see whether the popup was still up at
      // the moment its opener was told; by the time the test looks, it has closed either way.
      stillUpWhenReported = welfare->presentedViewController() != nullptr;
    });
    popup->setParticipateFieldBlock([this](const ErrorBean& error) {
      ran << QStringLiteral("failed %1").arg(error.errorCode());
      stillUpWhenReported = welfare->presentedViewController() != nullptr;
    });
    welfare->presentViewController(popup, false);
    screen->advance(1000);
    return popup;
  }
  // Presses the real plus button, so the stepper's limit applies: seven taps with five left end at
  // five.
  void stepUp(ExchangeViewController* popup, int taps) {
    for (int i = 0; i < taps; ++i) {
      Button* plus = popup->numberStepper()->incrementButton();
      screen->tap(plus, plus->rect().center());
      screen->advance(100);
    }
  }
  void join(ExchangeViewController* popup) {
    // The popup closes as part of the exchange and may be deleted while this function waits, so
    // from here on it is reached through the guard.
    QPointer<ExchangeViewController> guard(popup);
    screen->tap(popup->joinButton(), popup->joinButton()->rect().center());
    // A deleted popup counts as finished; one that lives is finished when its command no longer
    // runs. If the wait fails, ASSERT leaves only this helper, and the test carries on with its
    // own checks.
    ASSERT_TRUE(settle(*screen, [&] { return !guard || !guard->exchangeViewModel()->requestExchangeCommand().executing().get(); }));
    // Time for the popup to close and for the blocks that report the outcome to run.
    screen->advance(1500);
  }
  QStringList shownToasts() {
    // The leading :: picks the support function; without it the call would find this member, which
    // hides it.
    return ::shownToasts(&screen->window());
  }
  ViewController* top() { return screen->window().topMostViewController(); }
  // The activity of the welfare list's row `id`, as the list shows it now.
  std::shared_ptr<WelfareActivity> rowOf(const char* id) {
    // Rows without an activity are passed over, and null means that the id is not in the list. The
    // result is the list's own object, so it has to be fetched again after the list is read anew.
    for (const auto& row : welfare->viewModel()->welfareList())
      if (row->welfareActivity() && row->welfareActivity()->activityId() == QLatin1String(id)) return row->welfareActivity();
    return nullptr;
  }
  // Looks into the server's own data instead of an answer, which gives the truth to compare the
  // client with. An empty object means no record matched; its numbers then read as 0.
  QJsonObject serverRecord(const char* file, const char* key, const char* value) {
    for (const QJsonValue& record : server().dataValue(QLatin1String(file)).toArray())
      if (record.toObject().value(QLatin1String(key)).toString() == QLatin1String(value)) return record.toObject();
    return {};
  }

  ScopedNoBrowser noBrowser;
  // Optional, so that SetUp can build them once the server is up and TearDown can end them before
  // it goes.
  std::optional<ScopedEngineSeams> sessionSeams;
  std::optional<ScreenFixture> screen;
  WelfareViewController* welfare = nullptr;
  NavigationController* navigation = nullptr;
  // The names of the blocks in the order they ran, which is how a test sees that the dismissal
  // came before the report.
  QStringList ran;
  // Starts as true so that a report that never comes fails the check, instead of passing for one
  // that came after the popup had closed.
  bool stillUpWhenReported = true;
};

TEST_F(ExchangeSampleServer, StepperPriceAndJoinFollowTheActivity) {
  // The maximum is the total less those taken, 50 - 6 = 44, or 9999 when the total is -1. The
  // price text is the count times the price: three at 20 show 60, and seven taps with five left
  // show 5 * 20 = 100. Join is enabled once the count is above zero, so with none left it stays
  // disabled however often plus is tapped.
  const struct {
    const char* name;
    qint64 total;
    qint64 current;
    qint64 price;
    int taps;
    float maximum;
    qint64 count;
    const char* priceText;
    bool joinEnabled;
  } cases[] = {
      {"at opening", 50, 6, 5, 0, 44, 0, "0", false},
      {"three of price 20", 50, 6, 20, 3, 44, 3, "60", true},
      {"five left stops at five", 10, 5, 20, 7, 5, 5, "100", true},
      {"none left", 10, 10, 5, 2, 0, 0, "0", false},
      {"without limit", -1, 40, 5, 2, 9999, 2, "10", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<ExchangeViewController> popup = openPopup(exchangeActivity("w2", c.total, c.current, c.price));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->numberStepper()->maximum(), c.maximum);
    EXPECT_EQ(popup->numberStepper()->minimum(), 0);
    stepUp(popup, c.taps);
    EXPECT_EQ(popup->exchangeCount(), c.count);
    EXPECT_EQ(popup->numberStepper()->countLabel()->text(), QString::number(c.count));
    EXPECT_EQ(popup->exchangeLabel()->text(), QString::fromLatin1(c.priceText));
    EXPECT_EQ(popup->joinButton()->isEnabled(), c.joinEnabled);
    // The two states differ in the colour itself, 44 against 42 in the red byte, and not only in
    // the opacity set on the next line.
    QColor background = HexConvert::colorFromHexString(c.joinEnabled ? QStringLiteral("#44B8FF") : QStringLiteral("#42B8FF"));
    if (!c.joinEnabled) background.setAlphaF(0.6f);
    EXPECT_EQ(View::backgroundColor(popup->joinButton()), background);
    // Closing with the background sends nothing and runs only the dismissal block.
    ran.clear();
    // A point near the background's corner, tapped as a person would to leave the popup without
    // exchanging.
    screen->tap(popup->dismissBGButton(), QPoint(10, 10));
    screen->advance(1500);
    EXPECT_EQ(ran, QStringList{QStringLiteral("dismiss")});
    EXPECT_EQ(top(), navigation);
  }
  // Checked once after all the rows: five popups were opened and left, and the server was never
  // asked for an exchange.
  EXPECT_FALSE(server().lastRequestTo(QStringLiteral("welfarepropexchange")).has_value());
}

TEST_F(ExchangeSampleServer, ClosesFirstThenReportsTheOutcome) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kExchangeFanPhone)));
  const struct {
    const char* name;
    const char* id;
    qint64 price;
    int taps;
    QStringList ran;
  } cases[] = {
      {"exchanged", "w2", 5, 2, {QStringLiteral("dismiss"), QStringLiteral("success")}},
      {"too few coins", "w9", 200, 1, {QStringLiteral("dismiss"), QStringLiteral("failed 300013")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    // Set back for each row, or the false left by the first one would let the second pass
    // unchecked.
    stillUpWhenReported = true;
    // With no limit on the number, only the coins decide. The fan has 120: two at 5 cost 10 and go
    // through, while one at 200 is refused with 300013. The popup does not stop the second case
    // itself; the refusal comes from the server.
    QPointer<ExchangeViewController> popup = openPopup(exchangeActivity(c.id, -1, 0, c.price));
    ASSERT_TRUE(popup);
    stepUp(popup, c.taps);
    join(popup);
    EXPECT_EQ(ran, c.ran);
    EXPECT_FALSE(stillUpWhenReported) << "the popup has gone before its opener hears";
    EXPECT_EQ(top(), navigation);
    const auto sent = server().lastRequestTo(QStringLiteral("welfarepropexchange"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->fields.value(QStringLiteral("welfareId")), QString::fromLatin1(c.id));
    // The number sent is the stepper's count, here equal to the taps, and not the price.
    EXPECT_EQ(sent->fields.value(QStringLiteral("propNumber")), QString::number(c.taps));
  }
}

TEST_F(ExchangeSampleServer, WelfareListEndsEachExchangeItsWay) {
  enum Ending { EndsLoginGuide, EndsExchanged, EndsLackOfCoins, EndsOtherError };
  const struct {
    const char* name;
    bool loggedIn;
    const char* id;
    qint64 total;
    qint64 current;
    qint64 price;
    // Set directly on the stepper, without taps. For w13 it is 8, within the popup's own maximum
    // of 10 - 0.
    float setCount;
    Ending ending;
  } cases[] = {
      {"nobody logged in", false, "w2", 50, 6, 5, 1, EndsLoginGuide},
      {"exchanged", true, "w7", 30, 29, 5, 1, EndsExchanged},
      {"too few coins", true, "w9", -1, 40, 200, 1, EndsLackOfCoins},
      // More than the server still has: the popup lets it through, the server refuses.
      {"none left at the server", true, "w13", 10, 0, 5, 8, EndsOtherError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts logged out, so that the login of the row before does not open the gate.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    if (c.loggedIn) {
      ASSERT_TRUE(logIn(QString::fromLatin1(kExchangeFanPhone)));
    }
    const auto activity = exchangeActivity(c.id, c.total, c.current, c.price);
    // Takes the list's own road, with the login gate in front and the list's handling of the
    // outcome behind, unlike openPopup(), which puts the test's blocks in their place.
    welfare->exchangeWelfareActivity(activity);
    screen->advance(1000);
    if (c.ending == EndsLoginGuide) {
      EXPECT_NE(qobject_cast<LoginGuideViewController*>(top()), nullptr) << "the gate asks for a login first";
      top()->dismissViewControllerAnimated(false);
      screen->advance(1000);
      // No popup was opened in this row, so there is nothing to join.
      continue;
    }
    QPointer<ExchangeViewController> popup = qobject_cast<ExchangeViewController*>(top());
    ASSERT_TRUE(popup);
    // The popup works on the very object it was given, not a copy; that is why the remaining count
    // can be read from this activity after the exchange.
    EXPECT_EQ(popup->viewModel(), activity);
    popup->numberStepper()->setValue(c.setCount);
    join(popup);
    switch (c.ending) {
      case EndsExchanged:
        EXPECT_EQ(shownToasts(), QStringList{QStringLiteral("兑换成功")});
        // The row has 30 in all and 29 taken, so the one exchanged here was the last.
        EXPECT_EQ(activity->propRemainingNumber(), 0) << "the answer's remaining count lands on the row's activity";
        EXPECT_EQ(top(), navigation);
        break;
      case EndsLackOfCoins: {
        auto* coins = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
        ASSERT_NE(coins, nullptr);
        // The welfare screen keeps hold of the popup it presented, and it has to be the one on
        // top.
        EXPECT_EQ(welfare->weflareLackOfGoldCoinsViewController(), coins);
        EXPECT_TRUE(shownToasts().isEmpty());
        screen->tap(coins->sureButton(), coins->sureButton()->rect().center());
        screen->advance(1500);
        auto* page = qobject_cast<WebViewController*>(top());
        ASSERT_NE(page, nullptr) << "the link opens the coins page";
        EXPECT_EQ(page->webURL(), AppLayerConstant::HowToGetMoneyURL());
        page->dismissViewControllerAnimated(false);
        screen->advance(1000);
        break;
      }
      case EndsOtherError:
        EXPECT_EQ(shownToasts(), QStringList{QStringLiteral("可兑换数量不足")});
        EXPECT_EQ(top(), navigation);
        break;
      // This ending has already gone on to the next row above; the case is listed so that the
      // switch names each value of the enum.
      case EndsLoginGuide:
        break;
    }
    // Lets this row's toast disappear, since the next row compares the whole list of toasts shown.
    screen->advance(3000);
  }
}

// The server may have made the exchange before its answer went wrong: nothing claims success or
// failure, the popup says why and closes, the list and the user's record are read again (the props
// left and the coins shown are the server's), and the exchange is never sent again. A refusal says
// nothing was made and is reported as before.
TEST_F(ExchangeSampleServer, AnExchangeWhoseAnswerIsSpoiltShowsWhatTheServerHoldsAndIsNeverSentAgain) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kExchangeFanPhone)));
  const struct {
    const char* name;
    const char* id;
    SampleFaultKind fault;
    // In place of the server's answer, when given: the exchange was not made, which the client cannot tell.
    const char* body;
    // True when the client cannot know whether the exchange was made; false for a plain refusal,
    // which settles it.
    bool unknown;
  } cases[] = {
      {"connection cut", "w2", SampleFaultKindConnectionCut, nullptr, true},
      {"HTTP 500", "w2", SampleFaultKindServerError, nullptr, true},
      {"body not JSON", "w4", SampleFaultKindMalformedJson, nullptr, true},
      {"body cut short", "w13", SampleFaultKindTruncatedJson, nullptr, true},
      {"success without its data", "w2", SampleFaultKindNone, R"({"status":1,"msg":""})", true},
      {"too few coins, refused", "w9", SampleFaultKindNone, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reads the list afresh, so that the row starts from the server's present counts and not from
    // what the exchanges before it left on screen.
    welfare->singleTapAction();
    ASSERT_TRUE(settle(*screen, [&] { return rowOf(c.id) != nullptr; })) << "the list came";
    screen->advance(500);
    server().clearOverrides();
    // The fault is set only for the exchange address, so the list and the user's record are still
    // answered properly when they are read again.
    if (c.fault != SampleFaultKindNone) server().answerWithFault(QStringLiteral("welfarepropexchange"), {c.fault});
    if (c.body) server().answerBody(QStringLiteral("welfarepropexchange"), QByteArray(c.body));
    // Counted after the list above has come and before the exchange, so that the differences
    // checked later belong to this exchange alone.
    const size_t exchangesBefore = server().requestsTo(QStringLiteral("welfarepropexchange")).size();
    const size_t listsBefore = server().requestsTo(QStringLiteral("welfareactivitylist")).size();
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();

    welfare->exchangeWelfareActivity(rowOf(c.id));
    screen->advance(1000);
    QPointer<ExchangeViewController> popup = qobject_cast<ExchangeViewController*>(top());
    ASSERT_TRUE(popup);
    stepUp(popup, 1);
    join(popup);
    // Read now, because a minute is about to pass on the clock and the toasts would be gone.
    const QStringList said = shownToasts();
    EXPECT_FALSE(said.contains(QStringLiteral("兑换成功")));
    // From here the server answers exchanges normally again, so one sent a second time would go
    // through and show in the count.
    server().clearOverrides();
    EXPECT_EQ(settleUntilNothingLoads(*screen, server()), QString());
    // A retry put on a timer gets a full minute to show itself before the requests are counted.
    screen->advance(60000);

    EXPECT_EQ(server().requestsTo(QStringLiteral("welfarepropexchange")).size(), exchangesBefore + 1) << "sent once";
    if (!c.unknown) {
      EXPECT_NE(qobject_cast<WeflareLackOfGoldCoinsViewController*>(top()), nullptr) << "a refusal is reported";
      // A refusal changes nothing at the server, so the list is not read again.
      EXPECT_EQ(server().requestsTo(QStringLiteral("welfareactivitylist")).size(), listsBefore);
      top()->dismissViewControllerAnimated(false);
      screen->advance(1000);
      continue;
    }
    EXPECT_EQ(said.size(), 1) << "the popup says why";
    // The navigation controller on top means that no screen is presented over it, neither the
    // exchange popup nor another.
    EXPECT_EQ(top(), navigation) << "closed, and no not-enough-coins popup";
    EXPECT_EQ(server().requestsTo(QStringLiteral("welfareactivitylist")).size(), listsBefore + 1) << "the list read again";
    EXPECT_EQ(server().requestsTo(QStringLiteral("updateuserinfo")).size(), recordsBefore + 1) << "the coins asked for";
    const QJsonObject held = serverRecord("welfare", "id", c.id);
    // Fetched again, because the list was reloaded since the popup was opened on the earlier
    // object.
    const auto row = rowOf(c.id);
    ASSERT_NE(row, nullptr);
    // Compared with the server's record and not with a fixed number: some rows may have made the
    // exchange and the one with a ready-made body did not, and w2 is used by three rows in turn.
    EXPECT_EQ(row->currentPeopleNumber(), held.value(QStringLiteral("currentPeopleNumber")).toInteger()) << "the props left";
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    ASSERT_NE(user, nullptr);
    // The same holds for the coins: what the client shows must be what the server has kept,
    // whether or not this exchange was paid for.
    EXPECT_EQ(user->integral(), serverRecord("users", "phone", kExchangeFanPhone).value(QStringLiteral("integral")).toInteger())
        << "the coins";
  }
}

TEST_F(ExchangeSampleServer, PopupLooksRight) {
  QPointer<ExchangeViewController> popup = openPopup(exchangeActivity("w2", 50, 6, 5));
  ASSERT_TRUE(popup);
  stepUp(popup, 3);
  const QString path = screen->saveScreenshot(QStringLiteral("welfare-exchange-popup"));
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  Button* joinButton = popup->joinButton();
  // A point 12 in from the button's left edge at half its height, meant to hit the plain
  // background instead of the label. It is mapped to the window because the screenshot shows the
  // whole window, then doubled for the picture's two pixels per point.
  const QPoint centre = joinButton->mapTo(&screen->window(), QPoint(12, joinButton->height() / 2));
  EXPECT_EQ(shot.pixelColor(centre * 2).name(), QStringLiteral("#44b8ff")) << "join is enabled and blue";
  // Three taps at a price of 5 make 15.
  EXPECT_EQ(popup->exchangeLabel()->text(), "15");
}

}  // namespace
