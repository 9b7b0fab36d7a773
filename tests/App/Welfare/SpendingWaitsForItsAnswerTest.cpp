// A gift of flowers, a prop exchange and taking part in a giveaway spend what the fan owns once the
// server has them. While one waits for its answer, a person tries every way out of its screen (Esc,
// the screen's close or back button, the edge swipe): the screen stays under its HUD, and the
// answer, once it comes, is handled as it would have been (the popup closes and reports to its
// opener, the detail shows the fan taken in, the user's record is the server's). An answer that
// never comes ends at the request's time-out as an outcome the client cannot know, and the screen
// may go again. The request is the application's, not the screen's: a screen taken away in code
// while the answer is held loses nothing of it.
//
// A tip spends coins too but shows no HUD while it is sent: the post's detail may go, and the tip
// goes on without it, so its answer, or its unknown outcome, still reaches the user's record, and a
// refusal still reaches the fan. A tip's answer is the sender's, whoever is logged in when it comes.

#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsHeadTableViewCell.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "App/Shell/PopupMotion.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Models/WelfareStateEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/ExchangeViewModel.h"
#include "CoreLib/ViewModels/PresentViewModel.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "SampleServer/SampleData.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ToastRecorder/ToastRecorder.h"
#include "support/UserHoldings/UserHoldings.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace {

constexpr auto kSpendingFanPhone = "13800000001";  // 星光: 120 coins, 10 flowers
constexpr auto kOtherFanPhone = "13800000003";     // a fan who has not tipped
constexpr auto kHeldGiveaway = "wd-open";          // open to the fan, 10 coins
constexpr auto kHeldExchange = "w2";               // 5 coins a prop
constexpr auto kHeldTip = "f1";                    // another fan's post, 2 coins a tip

enum SpendingAction { GivingFlowers, ExchangingProps, TakingPart };
enum WayOut { ByEscape, ByCloseOrBackButton, ByEdgeSwipe };

const char* spendingActionName(SpendingAction action) {
  switch (action) {
    case GivingFlowers: return "giving flowers";
    case ExchangingProps: return "exchanging props";
    case TakingPart: return "taking part";
  }
  return "";
}

const char* wayOutName(WayOut way) {
  switch (way) {
    case ByEscape: return "Esc";
    case ByCloseOrBackButton: return "close or back button";
    case ByEdgeSwipe: return "edge swipe";
  }
  return "";
}

QString operationOf(SpendingAction action) {
  switch (action) {
    case GivingFlowers: return QStringLiteral("giveprop");
    case ExchangingProps: return QStringLiteral("welfarepropexchange");
    case TakingPart: return QStringLiteral("participatewelfareactivity");
  }
  return {};
}

// The screen an action waits on, as a person sees it: the popup or the detail, its HUD, its own way
// out, and whether the action's request still runs.
struct WaitingScreen {
  QPointer<ViewController> screen;
  QPointer<ProgressHUD> hud;
  QPointer<QWidget> closeOrBack;
  std::function<bool()> requestRuns;
};

class SpendingWaitsForItsAnswer : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    sessionSeams.emplace();
    sessionSeams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
    screen.emplace();
    navigation = new NavigationController(new ViewController);
    screen->window().setRootViewController(navigation);
    screen->advance(500);
    ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone)));
    giveawaysAsServed = server().dataValue(QStringLiteral("welfare_detail"));
    usersAsServed = server().dataValue(QStringLiteral("users"));
    postsAsServed = server().dataValue(QStringLiteral("posts"));
  }
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    screen.reset();
    ViewController::setRules(nullptr);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    sessionSeams.reset();
    SampleServerFixture::TearDown();
  }

  // A screen pushed for the popups to cover, so that a way out that reached through them would
  // take something away.
  ViewController* pushHost() {
    auto* host = new ViewController;
    navigation->pushViewController(host, false);
    screen->advance(500);
    return host;
  }
  void tapCentre(QWidget* widget) {
    screen->tap(widget, widget->rect().center());
    screen->advance(100);
  }
  void stepUpOnce(PKYStepper* stepper) { tapCentre(stepper->incrementButton()); }

  // Opens the action's screen as its opener does and starts the action; its answer is held by the
  // server, which has the request.
  WaitingScreen start(SpendingAction action) {
    server().answerWithFault(operationOf(action), SampleFault{SampleFaultKindLate, 1000});
    const size_t heldBefore = server().heldLateAnswers().size();
    WaitingScreen waiting;
    switch (action) {
      case GivingFlowers: {
        ViewController* host = pushHost();
        auto* popup = qobject_cast<PresentFlowersViewController*>(
            MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("PresentFlowersActivity")));
        if (!popup) return waiting;
        recordBlocks(popup);
        host->presentViewController(popup, false);
        screen->advance(1000);
        stepUpOnce(popup->numberStepper());
        tapCentre(popup->joinButton());
        waiting = {popup, popup->hud(), popup->dismissButton(),
                   [p = QPointer(popup)] { return p && p->viewModel()->requestPrsentCommand().executing().get(); }};
        break;
      }
      case ExchangingProps: {
        ViewController* host = pushHost();
        auto* popup = qobject_cast<ExchangeViewController*>(
            MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("ExchangeActivity")));
        if (!popup) return waiting;
        exchanged = exchangeActivity();
        popup->setViewModel(exchanged);
        recordBlocks(popup);
        host->presentViewController(popup, false);
        screen->advance(1000);
        stepUpOnce(popup->numberStepper());
        tapCentre(popup->joinButton());
        waiting = {popup, popup->hud(), popup->dismissButton(),
                   [p = QPointer(popup)] { return p && p->exchangeViewModel()->requestExchangeCommand().executing().get(); }};
        break;
      }
      case TakingPart: {
        auto* detail = qobject_cast<WelfareDetailViewController*>(
            MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("WelfareDetailActivity")));
        if (!detail) return waiting;
        navigation->pushViewController(detail, true);
        detail->setWelfareID(QString::fromLatin1(kHeldGiveaway));
        EXPECT_TRUE(settle(*screen, [detail] {
          return !detail->viewModel()->requestWelfareDetailCommand().executing().get() &&
                 detail->preloadViewController()->type() == PreloadTypeEnumContent;
        }));
        screen->advance(600);
        EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumOpen);
        tapCentre(detail->partakeButton());
        screen->advance(1000);
        auto* sheet = qobject_cast<WelfareConfirmViewController*>(screen->window().topMostViewController());
        EXPECT_NE(sheet, nullptr) << "the participation sheet";
        if (!sheet) return waiting;
        tapCentre(sheet->joinButton());
        waiting = {detail, detail->hud(), detail->backButton(), [p = QPointer(detail)] {
                     return p && p->viewModel()->requestParticipateWelfareActivityCommand().executing().get();
                   }};
        break;
      }
    }
    EXPECT_TRUE(settle(*screen, [&] { return server().heldLateAnswers().size() == heldBefore + 1; }))
        << "the server has the request and holds its answer";
    screen->advance(1000);  // the sheet or the popup's panel has come to rest
    return waiting;
  }

  // Opens the post's detail as a feed does and tips it from the bottom bar; the server has the tip and
  // holds its answer. The detail, with its back button, as a screen the tip waits on (no HUD).
  WaitingScreen startTip() {
    server().answerWithFault(QStringLiteral("tip"), SampleFault{SampleFaultKindLate, 1000});
    const size_t heldBefore = server().heldLateAnswers().size();
    auto* detail = qobject_cast<DetailViewController*>(
        MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity")));
    if (!detail) return {};
    navigation->pushViewController(detail, true);
    detail->setArgumentsWithPostsId(QString::fromLatin1(kHeldTip), PostsTypeEnumFans);
    screen->advance(qint64(DetailViewController::kRouteDelaySeconds * 1000));  // the opening's route goes on
    EXPECT_TRUE(settle(*screen, [detail] {
      return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
             !detail->commentListViewModel()->requestCommentListCommand().executing().get();
    }));
    screen->advance(600);
    CommentBottomViewController* bar = detail->commentBottomViewController();
    EXPECT_EQ(bar->commentBottomEnum(), CommentBottomEnumReward) << "the post may be tipped";
    tapCentre(bar->rewardButton());
    screen->advance(1000);
    auto* confirm = qobject_cast<RewardConfirmViewController*>(screen->window().topMostViewController());
    EXPECT_NE(confirm, nullptr) << "the tip asks first";
    if (!confirm) return {};
    tapCentre(confirm->joinButton());
    screen->advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the tip goes out once the confirmation has left
    EXPECT_TRUE(settle(*screen, [&] { return server().heldLateAnswers().size() == heldBefore + 1; }))
        << "the server has the tip and holds its answer";
    screen->advance(1000);
    BarButtonItem* back = detail->navigationItem()->leftBarButtonItem();
    return {detail, nullptr, back ? back->view() : nullptr, [] { return false; }};
  }

  // Tries to leave the screen as a person would; answers whether Esc was taken (true for the others).
  bool tryToLeave(WayOut way, const WaitingScreen& waiting) {
    bool taken = true;
    switch (way) {
      case ByEscape:
        taken = screen->pressEscape();
        break;
      case ByCloseOrBackButton:
        if (waiting.closeOrBack) tapCentre(waiting.closeOrBack);
        break;
      case ByEdgeSwipe:
        screen->drag(&screen->window(), QPoint(3, 360), QPoint(240, 360));
        break;
    }
    screen->advance(1000);
    return taken;
  }

  bool isShown(const WaitingScreen& waiting) {
    if (!waiting.screen) return false;
    return screen->window().topMostViewController() == waiting.screen ||
           (screen->window().topMostViewController() == navigation && navigation->topViewController() == waiting.screen);
  }

  template <class Popup>
  void recordBlocks(Popup* popup) {
    popup->setParticipateSuccessBlock([this] { journal << QStringLiteral("success"); });
    popup->setParticipateFieldBlock([this](const ErrorBean& error) { journal << QStringLiteral("failed %1").arg(error.errorCode()); });
    popup->setParticipateUnknownOutcomeBlock([this] { journal << QStringLiteral("unknown"); });
  }

  // The exchange activity as the welfare list hands it to the popup.
  std::shared_ptr<WelfareActivity> exchangeActivity() {
    const QJsonObject held = serverRecord("welfare", "id", kHeldExchange);
    auto activity = std::make_shared<WelfareActivity>();
    activity->setActivityId(QString::fromLatin1(kHeldExchange));
    activity->setTitle(held.value(QStringLiteral("title")).toString());
    activity->setType(WelfareActivityTypeEnumExchange);
    activity->setPeopleTotalNumber(held.value(QStringLiteral("peopleTotalNumber")).toInteger());
    activity->setCurrentPeopleNumber(held.value(QStringLiteral("currentPeopleNumber")).toInteger());
    activity->setPropPrice(held.value(QStringLiteral("propPrice")).toInteger());
    activity->setPropCode(held.value(QStringLiteral("propCode")).toInt());
    return activity;
  }

  QJsonObject serverRecord(const char* file, const char* key, const char* value) {
    for (const QJsonValue& record : server().dataValue(QLatin1String(file)).toArray())
      if (record.toObject().value(QLatin1String(key)).toString() == QLatin1String(value)) return record.toObject();
    return {};
  }
  // The coins and flowers the client shows against the server's; empty when they agree.
  QString ownedAgainstServer() {
    if (!LoginManager::sharedInstance().latestLoginNetRespondBean()) return QStringLiteral("no user");
    const UserHoldings shown = UserHoldings::inClient();
    const UserHoldings served = UserHoldings::inRecord(serverRecord("users", "phone", kSpendingFanPhone));
    if (shown == served) return {};
    return QStringLiteral("client %1 coins %2 flowers, server %3 and %4")
        .arg(shown.coins)
        .arg(shown.flowers)
        .arg(served.coins)
        .arg(served.flowers);
  }
  // The giveaway open to the fan again, as the server first served it.
  void reopenGiveaway() {
    server().updateData([this](SampleData& data) { data.setValue(QStringLiteral("welfare_detail"), giveawaysAsServed); });
  }
  // The fans as the server first served them: the fan's coins back, the post not yet tipped.
  void restoreUsers() {
    server().updateData([this](SampleData& data) {
      data.setValue(QStringLiteral("users"), usersAsServed);
      data.setValue(QStringLiteral("posts"), postsAsServed);
    });
  }
  // The spending fan's coins on the server.
  void setFanCoins(qint64 coins) {
    server().updateData([coins](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (user.value(QStringLiteral("phone")).toString() == QLatin1String(kSpendingFanPhone))
          user[QStringLiteral("integral")] = coins;
        users[i] = user;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  }
  // The post the tip is for, gone from the server.
  void deleteTippedPost() {
    server().updateData([](SampleData& data) {
      QJsonArray posts = data.value(QStringLiteral("posts")).toArray();
      for (qsizetype i = 0; i < posts.size(); ++i)
        if (posts.at(i).toObject().value(QStringLiteral("id")).toString() == QLatin1String(kHeldTip)) posts.removeAt(i--);
      data.setValue(QStringLiteral("posts"), posts);
    });
  }
  // Lets the held answer go, or the request's time-out pass without it.
  void answerOrTimeOut(bool answerComes) {
    if (answerComes)
      server().releaseLateAnswers();
    else
      screen->advance(HttpRequestBuilder::kRequestTimeoutMs);
    server().clearOverrides();
  }
  // Takes the waiting screen away in code, as no person can while its HUD holds it: a popup dismissed
  // by its presenter, the detail popped. The kit deletes what it took away.
  void removeInCode(const WaitingScreen& waiting) {
    if (ViewController* presenter = waiting.screen->presentingViewController())
      presenter->dismissViewControllerAnimated(false);
    else
      navigation->popViewControllerAnimated(false);
    screen->advance(1000);
  }
  void closeEverything() {
    navigation->popToRootViewControllerAnimated(false);
    if (ViewController* presented = navigation->presentedViewController()) presented->dismissViewControllerAnimated(false);
    screen->advance(4000);  // toasts gone
    journal.clear();
  }

  ScopedNoBrowser noBrowser;
  std::optional<ScopedEngineSeams> sessionSeams;
  std::optional<ScreenFixture> screen;
  NavigationController* navigation = nullptr;
  QJsonValue giveawaysAsServed;
  QJsonValue usersAsServed;
  QJsonValue postsAsServed;
  std::shared_ptr<WelfareActivity> exchanged;
  QStringList journal;
};

// A popup's close cross lies under its HUD, and no edge swipe reaches through a presented popup:
// those ways were kept by the HUD's cover alone. Esc on a popup, and every way out of the detail
// (its back button lies in the bar, above the HUD), are kept because the HUD holds its screen.
TEST_F(SpendingWaitsForItsAnswer, NoWayOutDropsTheAnswerThatComes) {
  const struct {
    SpendingAction action;
    WayOut way;
  } cases[] = {
      {GivingFlowers, ByEscape},     {GivingFlowers, ByCloseOrBackButton},   {GivingFlowers, ByEdgeSwipe},
      {ExchangingProps, ByEscape},   {ExchangingProps, ByCloseOrBackButton}, {ExchangingProps, ByEdgeSwipe},
      {TakingPart, ByEscape},        {TakingPart, ByCloseOrBackButton},      {TakingPart, ByEdgeSwipe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(spendingActionName(c.action)) + ", " + wayOutName(c.way));
    reopenGiveaway();
    ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone))) << "each case starts from the server's record";
    const QString operation = operationOf(c.action);
    const size_t sentBefore = server().requestsTo(operation).size();
    WaitingScreen waiting = start(c.action);
    ASSERT_TRUE(waiting.screen && waiting.hud);
    ASSERT_TRUE(waiting.hud->isShowing());

    EXPECT_TRUE(tryToLeave(c.way, waiting)) << "Esc is taken, not passed on";
    EXPECT_TRUE(isShown(waiting)) << "the screen waits for the answer";
    EXPECT_TRUE(waiting.hud && waiting.hud->isShowing());
    EXPECT_TRUE(waiting.requestRuns()) << "the request was not dropped";

    server().releaseLateAnswers();
    server().clearOverrides();
    EXPECT_TRUE(settle(*screen, [&] { return !waiting.requestRuns(); }));
    screen->advance(1500);
    EXPECT_EQ(server().requestsTo(operation).size(), sentBefore + 1) << "sent once";
    EXPECT_EQ(ownedAgainstServer(), QString()) << "the coins and flowers shown are the server's";
    switch (c.action) {
      case GivingFlowers:
      case ExchangingProps:
        EXPECT_EQ(journal, QStringList{QStringLiteral("success")}) << "the opener heard the outcome";
        EXPECT_FALSE(isShown(waiting)) << "and the popup closed";
        if (c.action == ExchangingProps) {
          const QJsonObject held = serverRecord("welfare", "id", kHeldExchange);
          EXPECT_EQ(exchanged->currentPeopleNumber(), held.value(QStringLiteral("currentPeopleNumber")).toInteger())
              << "the props left, as the answer says";
        }
        break;
      case TakingPart: {
        auto* detail = qobject_cast<WelfareDetailViewController*>(waiting.screen.data());
        EXPECT_TRUE(detail && isShown(waiting)) << "the detail is still there";
        if (!detail) break;
        EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);
        EXPECT_TRUE(shownToasts(&screen->window()).contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
        // The answer has come: the screen lets the fan go again.
        EXPECT_TRUE(screen->pressEscape());
        screen->advance(1000);
        EXPECT_FALSE(isShown(waiting)) << "Esc goes back once the answer is in";
        break;
      }
    }
    closeEverything();
  }
}

// A server that never answers does not keep the fan for good: the request's time-out ends the wait,
// as an outcome the client cannot know (the popup closes and tells its opener so, the detail reads
// the giveaway again, the user's record is asked for), and the screen may go again.
TEST_F(SpendingWaitsForItsAnswer, AnAnswerThatNeverComesEndsAtTheTimeOutAsUnknown) {
  for (SpendingAction action : {GivingFlowers, ExchangingProps, TakingPart}) {
    SCOPED_TRACE(spendingActionName(action));
    reopenGiveaway();
    const size_t detailsBefore = server().requestsTo(QStringLiteral("welfareactivitydetail")).size();
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
    WaitingScreen waiting = start(action);
    ASSERT_TRUE(waiting.screen && waiting.hud);
    EXPECT_TRUE(tryToLeave(ByEscape, waiting));
    EXPECT_TRUE(isShown(waiting)) << "held until the time-out";
    EXPECT_TRUE(waiting.requestRuns());

    screen->advance(HttpRequestBuilder::kRequestTimeoutMs);
    EXPECT_TRUE(settle(*screen, [&] { return !waiting.requestRuns(); })) << "the time-out ends the request";
    screen->advance(1500);
    EXPECT_TRUE(!waiting.hud || !waiting.hud->isShowing()) << "and the HUD with it";
    // The detail's first reading, then the one after the time-out; the popups read nothing more.
    const size_t detailsAfter = detailsBefore + (action == TakingPart ? 2 : 0);
    EXPECT_TRUE(settle(*screen, [&] {
      return server().requestsTo(QStringLiteral("updateuserinfo")).size() == recordsBefore + 1 &&
             server().requestsTo(QStringLiteral("welfareactivitydetail")).size() == detailsAfter;
    })) << "the user's record asked for again, and the giveaway read again";
    if (action == TakingPart) {
      EXPECT_TRUE(screen->pressEscape());
      screen->advance(1000);
      EXPECT_FALSE(isShown(waiting)) << "the screen may go again";
    } else {
      EXPECT_EQ(journal, QStringList{QStringLiteral("unknown")});
      EXPECT_FALSE(isShown(waiting)) << "the popup closed";
    }
    closeEverything();
    server().clearOverrides();
  }
}

// The HUD keeps a person from leaving, not code: a popup or the detail taken away in code while the
// server holds the answer. The request is the application's, so the answer, once it comes, is still
// applied where it belongs (the coins and flowers owned, the exchange's props left), and one that never
// comes still ends at the time-out with the user's record asked for again. Answers that come go first:
// a request left held by the server would act when a later case releases the answers.
TEST_F(SpendingWaitsForItsAnswer, AScreenRemovedInCodeWhileItsAnswerIsHeldLosesNoAnswer) {
  const struct {
    SpendingAction action;
    bool answerComes;
  } cases[] = {
      {GivingFlowers, true},  {ExchangingProps, true},  {TakingPart, true},
      {GivingFlowers, false}, {ExchangingProps, false}, {TakingPart, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(spendingActionName(c.action)) + (c.answerComes ? ", the answer comes" : ", no answer comes"));
    reopenGiveaway();
    ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone))) << "each case starts from the server's record";
    const QString operation = operationOf(c.action);
    const size_t sentBefore = server().requestsTo(operation).size();
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
    const QJsonObject fanBefore = serverRecord("users", "phone", kSpendingFanPhone);
    WaitingScreen waiting = start(c.action);
    ASSERT_TRUE(waiting.screen && waiting.hud && waiting.hud->isShowing());

    removeInCode(waiting);
    ASSERT_FALSE(waiting.screen) << "the screen, its view model and its command are gone";

    answerOrTimeOut(c.answerComes);
    const auto asked = [&] { return server().requestsTo(QStringLiteral("updateuserinfo")).size() - recordsBefore; };
    if (c.answerComes) {
      EXPECT_TRUE(settle(*screen, [&] { return serverRecord("users", "phone", kSpendingFanPhone) != fanBefore; }))
          << "the server has spent them";
      EXPECT_TRUE(settle(*screen, [&] { return ownedAgainstServer().isEmpty(); }))
          << "the answer's record stored: " << ownedAgainstServer().toStdString();
      EXPECT_EQ(asked(), 0u) << "nothing to ask for again";
      if (c.action == ExchangingProps) {
        const QJsonObject exchange = serverRecord("welfare", "id", kHeldExchange);
        EXPECT_EQ(exchanged->currentPeopleNumber(), exchange.value(QStringLiteral("currentPeopleNumber")).toInteger())
            << "the props left, as the answer says";
      }
    } else {
      EXPECT_TRUE(settle(*screen, [&] { return asked() == 1; })) << "the time-out has the user's record asked for again";
      EXPECT_EQ(ownedAgainstServer(), QString());
    }
    EXPECT_EQ(server().requestsTo(operation).size(), sentBefore + 1) << "sent once";
    closeEverything();
  }
}

// No HUD holds the post's detail while a tip is sent: every way out takes the detail away. The tip goes
// on: its answer, once it comes, is the user's record the engine stores (the coins spent, the post among
// those tipped); an answer that never comes ends at the time-out as an outcome the client cannot know,
// and the user's record is asked for again. Either way the coins shown are the server's.
TEST_F(SpendingWaitsForItsAnswer, ATipGoesOnWhenItsDetailIsLeftAndItsOutcomeReachesTheUsersRecord) {
  const struct {
    WayOut way;
    bool answerComes;
  } cases[] = {
      {ByEscape, true},
      {ByCloseOrBackButton, true},
      {ByEdgeSwipe, true},
      {ByEscape, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(wayOutName(c.way)) + (c.answerComes ? ", the answer comes" : ", no answer comes"));
    restoreUsers();
    ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone))) << "each case starts from the server's record";
    const size_t tipsBefore = server().requestsTo(QStringLiteral("tip")).size();
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
    WaitingScreen waiting = startTip();
    ASSERT_TRUE(waiting.screen);
    ASSERT_TRUE(waiting.closeOrBack);

    EXPECT_TRUE(tryToLeave(c.way, waiting));
    EXPECT_FALSE(isShown(waiting)) << "nothing holds the detail";
    EXPECT_FALSE(waiting.screen) << "and it has gone";

    answerOrTimeOut(c.answerComes);
    const auto asked = [&] { return server().requestsTo(QStringLiteral("updateuserinfo")).size() - recordsBefore; };
    if (c.answerComes) {
      EXPECT_TRUE(settle(*screen, [&] {
        const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
        return user && user->tipPosts().contains(QString::fromLatin1(kHeldTip));
      })) << "the answer's record stored: the post among those tipped";
      EXPECT_EQ(asked(), 0u) << "nothing to ask for again";
    } else {
      // The server holds the tip itself, not only its answer: it has not acted yet, and the record
      // read again says so.
      EXPECT_TRUE(settle(*screen, [&] { return asked() == 1 && ownedAgainstServer().isEmpty(); }))
          << "the user's record asked for again";
    }
    EXPECT_EQ(ownedAgainstServer(), QString()) << "the coins shown are the server's";
    EXPECT_EQ(server().requestsTo(QStringLiteral("tip")).size(), tipsBefore + 1) << "sent once";
    closeEverything();
  }
}

// A tip's answer is its sender's. A fan tips from the detail and the server holds the answer; the fan
// logs out and another logs in, the detail still open; then the answer comes. The post has the
// sender's tip (their avatar among the tippers, not the other fan's), the other fan's record is
// untouched, and the detail, now the other fan's screen, does not show the post as tipped.
TEST_F(SpendingWaitsForItsAnswer, ATipAnsweredAfterAnotherFanLoggedInIsTheSendersNotTheirs) {
  restoreUsers();
  ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone)));
  const auto sender = LoginManager::sharedInstance().latestLoginNetRespondBean();
  WaitingScreen waiting = startTip();
  auto* detail = qobject_cast<DetailViewController*>(waiting.screen.data());
  ASSERT_NE(detail, nullptr);
  const std::shared_ptr<Posts> posts = detail->detailViewModel()->posts();
  ASSERT_TRUE(posts && posts->tipInfo());
  const qint64 tippersBefore = posts->tipInfo()->tipPeopleTotal();

  LoginManager::sharedInstance().logout();
  ASSERT_TRUE(logIn(QString::fromLatin1(kOtherFanPhone)));
  const auto other = LoginManager::sharedInstance().latestLoginNetRespondBean();
  ASSERT_NE(other->userIcon(), sender->userIcon());

  answerOrTimeOut(true);
  EXPECT_TRUE(settle(*screen, [&] { return posts->tipInfo()->tipPeopleTotal() == tippersBefore + 1; }))
      << "the answer has come: the post has one tipper more";
  screen->advance(1000);
  EXPECT_EQ(posts->tipInfo()->latestTipPeople().value(0), sender->userIcon()) << "the sender tipped it";
  EXPECT_FALSE(posts->tipInfo()->latestTipPeople().contains(other->userIcon()));
  ASSERT_TRUE(isShown(waiting));
  EXPECT_EQ(detail->commentBottomViewController()->commentBottomEnum(), CommentBottomEnumReward)
      << "the fan logged in now has not tipped it";
  EXPECT_EQ(detail->commentsHeadTableViewCell()->commentBottomEnum(), CommentBottomEnumReward);
  const auto now = LoginManager::sharedInstance().latestLoginNetRespondBean();
  ASSERT_TRUE(now);
  EXPECT_EQ(now->userId(), other->userId());
  EXPECT_EQ(now->integral(), other->integral());
  EXPECT_FALSE(now->tipPosts().contains(QString::fromLatin1(kHeldTip)));
  closeEverything();
}

// A tip refused once its detail was left (Esc while the answer was held): the fan hears the refusal
// wherever they are, by the toast of its text (too few coins too: no popup opens over a detail that
// has gone), and a refusal for too few coins has the user's record read again. Nothing is spent.
TEST_F(SpendingWaitsForItsAnswer, ATipRefusedAfterItsDetailWasLeftIsToldWhereverTheFanIs) {
  const struct {
    const char* name;
    std::function<void()> refuse;  // what the server finds when it comes to the held tip
    const char* toast;
    bool recordReadAgain;
  } cases[] = {
      {"too few coins", [this] { setFanCoins(1); }, "金币不足", true},
      {"the post deleted", [this] { deleteTippedPost(); }, "帖子已被删除", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restoreUsers();
    ASSERT_TRUE(logIn(QString::fromLatin1(kSpendingFanPhone)));
    ToastRecorder toasts;
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
    WaitingScreen waiting = startTip();
    ASSERT_TRUE(waiting.screen);
    EXPECT_TRUE(tryToLeave(ByEscape, waiting));
    ASSERT_FALSE(waiting.screen) << "the detail has gone";
    const qsizetype toastsBefore = toasts.texts().size();

    c.refuse();
    answerOrTimeOut(true);
    EXPECT_TRUE(settle(*screen, [&] { return toasts.textsSince(toastsBefore).contains(QString::fromUtf8(c.toast)); }))
        << "told: " << toasts.textsSince(toastsBefore).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(screen->window().topMostViewController(), navigation) << "no popup";
    const auto asked = [&] { return server().requestsTo(QStringLiteral("updateuserinfo")).size() - recordsBefore; };
    if (c.recordReadAgain) {
      EXPECT_TRUE(settle(*screen, [&] { return asked() == 1 && ownedAgainstServer().isEmpty(); }))
          << "the user's record read again: " << ownedAgainstServer().toStdString();
    } else {
      screen->advance(1000);
      EXPECT_EQ(asked(), 0u);
    }
    EXPECT_FALSE(LoginManager::sharedInstance().latestLoginNetRespondBean()->tipPosts().contains(QString::fromLatin1(kHeldTip)));
    closeEverything();
  }
  restoreUsers();
}

}  // namespace
