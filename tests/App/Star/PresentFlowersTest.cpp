// The flower popup and the first-gift popup over scripted answers: the stepper bounded by the
// flowers the user record holds (and following a new record), the join button following the number,
// a gift that closes the popup and runs the opener's block before the first-gift notification (once,
// and only for a first gift), a failure that keeps the popup open, and the about button that only
// closes; a gift whose answer was lost or spoilt, which may have gone, closes the popup as an
// unknown outcome, asks for the user's record again and is never sent again. Pictures of both popups
// go to the test artefacts folder.

#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/TestUsers/TestUser.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Welfare/PresentSuccessViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Prop.h"
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/ViewModels/PresentViewModel.h"
#include "Platform/Runtime/Notification.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PKYStepper.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::shared_ptr<LoginNetRespondBean> fanOwningFlowers(qint64 flowers) {
  auto user = testUser(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"), QStringLiteral("星光"));
  auto flower = std::make_shared<Prop>();
  flower->setPropCode(1001);
  flower->setNumber(flowers);
  user->setPropList({flower});
  return user;
}

QByteArray giftAnswer(bool isFirst, qint64 flowersLeft) {
  const QJsonObject user{{"id", "5a3c9e1d7b2f40c8e6d10001"},
                         {"nickname", "星光"},
                         {"propList", QJsonArray{QJsonObject{{"propCode", 1001}, {"number", flowersLeft}}}}};
  return QJsonDocument(QJsonObject{{"status", 1},
                                   {"msg", ""},
                                   {"data", QJsonObject{{"userInfo", user},
                                                        {"isFirst", isFirst},
                                                        {"topicId", "5"},
                                                        {"topicName", "送花给星遥"},
                                                        {"topicType", 2}}}})
      .toJson(QJsonDocument::Compact);
}

// The user's own record, as the server answers a request for it.
QByteArray userAnswer(qint64 flowers) {
  const QJsonObject user{{"id", "5a3c9e1d7b2f40c8e6d10001"},
                         {"nickname", "星光"},
                         {"propList", QJsonArray{QJsonObject{{"propCode", 1001}, {"number", flowers}}}}};
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", user}}).toJson(QJsonDocument::Compact);
}

class PresentFlowers : public testing::Test {
 protected:
  PresentFlowers() {
    LoginManager::sharedInstance().initWithStarId(AppLayerConstant::STAR_ID_OF_MXY());
    seams.useTransport(netLayer);
    screen.window().setRootViewController(host);
    NotificationCenter::defaultCenter().addObserver(
        &notificationOwner, notificationNameForEnum(NotificationNameEnumFirstGiveProp), nullptr,
        [this](const Notification& notification) {
          journal << QStringLiteral("FirstGiveProp");
          firstGiftInfo = notification.userInfo;
        });
  }
  ~PresentFlowers() override {
    NotificationCenter::defaultCenter().removeObserver(&notificationOwner);
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  PresentFlowersViewController* openPopup(qint64 flowersOwned) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(fanOwningFlowers(flowersOwned));
    auto* popup = new PresentFlowersViewController;
    popup->setParticipateSuccessBlock([this] { journal << QStringLiteral("success"); });
    popup->setDismissCompletionBlock([this] { journal << QStringLiteral("closed"); });
    popup->setParticipateUnknownOutcomeBlock([this] { journal << QStringLiteral("unknown"); });
    host->presentViewController(popup, false);
    screen.advance(1000);
    return popup;
  }
  void tapCentre(QWidget* widget) {
    screen.tap(widget, widget->rect().center());
    screen.advance(50);
  }
  void answer(const QByteArray& body) { answer(ScriptedNetLayer::body(body)); }
  void answer(const ScriptedNetLayer::Answer& answer) {
    netLayer->answerPending(answer);
    screen.advance(1000);
  }
  int gifts() const {
    int count = 0;
    for (const auto& request : netLayer->sentRequests()) count += request.urlString.endsWith(QStringLiteral("/giveprop"));
    return count;
  }
  int sentTo(const QString& path) const {
    int count = 0;
    for (const auto& request : netLayer->sentRequests()) count += request.urlString.endsWith(QLatin1Char('/') + path);
    return count;
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }

  // The user record the popups read is archived in the app's folders as it is set.
  ScopedFreshAppFolders folders;
  ScopedFreshSingleton<LoginManager> session;
  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  ViewController* host = new ViewController;
  QObject notificationOwner;
  QStringList journal;
  QVariantMap firstGiftInfo;
};

TEST_F(PresentFlowers, TheStepperStopsAtTheFlowersOwnedAndFollowsANewRecord) {
  const struct {
    const char* name;
    qint64 owned;
    int plusTaps;
    float chosen;
  } cases[] = {{"owns 12", 12, 15, 12}, {"owns 3", 3, 2, 2}, {"owns none", 0, 4, 0}};
  for (const auto& c : cases) {
    PresentFlowersViewController* popup = openPopup(c.owned);
    PKYStepper* stepper = popup->numberStepper();
    EXPECT_EQ(popup->ownPresentLabel()->text(), QStringLiteral("当前拥有鲜花：%1").arg(c.owned)) << c.name;
    EXPECT_EQ(stepper->maximum(), float(c.owned)) << c.name;
    EXPECT_FALSE(popup->joinButton()->isEnabled()) << c.name << ": nothing chosen yet";
    for (int i = 0; i < c.plusTaps; ++i) tapCentre(stepper->incrementButton());
    EXPECT_EQ(stepper->value(), c.chosen) << c.name;
    EXPECT_EQ(popup->flowersCount(), double(c.chosen)) << c.name;
    EXPECT_EQ(stepper->countLabel()->text(), QString::number(double(c.chosen))) << c.name;
    EXPECT_EQ(popup->joinButton()->isEnabled(), c.chosen > 0) << c.name;
    popup->dismissHang();
    screen.advance(1000);
  }

  // A record with fewer flowers than chosen: the maximum follows, the number does not.
  PresentFlowersViewController* popup = openPopup(12);
  for (int i = 0; i < 6; ++i) tapCentre(popup->numberStepper()->incrementButton());
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(fanOwningFlowers(4));
  EXPECT_EQ(popup->numberStepper()->maximum(), 4.0f);
  EXPECT_EQ(popup->flowersCount(), 6.0);
  EXPECT_TRUE(popup->joinButton()->isEnabled());
  EXPECT_EQ(popup->ownPresentLabel()->text(), "当前拥有鲜花：4");
  screen.saveScreenshot(QStringLiteral("PresentFlowers_popup"));
}

TEST_F(PresentFlowers, AFirstGiftClosesRunsTheOpenersBlockThenTellsTheShellOnce) {
  PresentFlowersViewController* popup = openPopup(12);
  for (int i = 0; i < 3; ++i) tapCentre(popup->numberStepper()->incrementButton());
  tapCentre(popup->joinButton());
  ASSERT_EQ(gifts(), 1);
  const QVariantMap sent = netLayer->sentRequests().last().httpParams;
  EXPECT_EQ(sent.value("propCode").toLongLong(), 1001);
  EXPECT_EQ(sent.value("propNumber").toLongLong(), 3);
  EXPECT_EQ(sent.value("receiver").toString(), AppLayerConstant::STAR_ID_OF_MXY());
  // A second tap while the gift runs sends nothing more.
  popup->viewModel()->requestPrsentCommand().execute(3);
  EXPECT_EQ(gifts(), 1);

  // A refusal first: the popup stays with the number chosen and nothing of the opener runs.
  answer(R"({"status":0,"msg":"鲜花不足"})");
  EXPECT_EQ(toasts(), QStringList{"鲜花不足"});
  EXPECT_EQ(host->presentedViewController(), popup);
  EXPECT_EQ(popup->flowersCount(), 3.0);
  EXPECT_TRUE(journal.isEmpty());
  screen.advance(3000);

  tapCentre(popup->joinButton());
  answer(giftAnswer(/*isFirst=*/true, 9));
  screen.advance(500);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(journal, QStringList({"closed", "success", "FirstGiveProp"}));
  EXPECT_EQ(firstGiftInfo.value(FirstGivePropUserInfo::TopicId).toString(), "5");
  EXPECT_EQ(firstGiftInfo.value(FirstGivePropUserInfo::TopicName).toString(), "送花给星遥");
  EXPECT_EQ(firstGiftInfo.value(FirstGivePropUserInfo::TopicType).typeId(), QMetaType::LongLong)
      << "the topic type is a number";
  EXPECT_EQ(firstGiftInfo.value(FirstGivePropUserInfo::TopicType).toLongLong(), 2);

  // A later gift tells nobody.
  journal.clear();
  popup = openPopup(9);
  tapCentre(popup->numberStepper()->incrementButton());
  tapCentre(popup->joinButton());
  answer(giftAnswer(/*isFirst=*/false, 8));
  screen.advance(500);
  EXPECT_EQ(journal, QStringList({"closed", "success"}));
}

// The server may have given the flowers before its answer went wrong: the popup neither claims
// success nor stays open inviting a second gift. It says why, closes and lets the opener show the
// server's flowers; the user's record (the flowers owned) is asked for again; the gift is not sent
// again. A refusal, even one whose status looks like an HTTP error, says nothing was given.
TEST_F(PresentFlowers, AGiftWhoseAnswerIsLostOrSpoiltClosesAsUnknownAndIsNeverSentAgain) {
  PlatformError lost;
  lost.code = -1005;
  lost.domain = QStringLiteral("Network");
  lost.localizedDescription = QStringLiteral("The network connection was lost.");
  const struct {
    const char* name;
    ScriptedNetLayer::Answer answer;
    bool unknown;
  } cases[] = {
      {"connection lost", ScriptedNetLayer::failure(lost), true},
      {"HTTP 500", ScriptedNetLayer::httpStatus(500), true},
      {"body not JSON", ScriptedNetLayer::body("<html><body>Internal Server Error</body></html>"), true},
      {"body cut short", ScriptedNetLayer::body(giftAnswer(false, 9).left(60)), true},
      {"success without its data", ScriptedNetLayer::body(R"({"status":1,"msg":""})"), true},
      {"refused with status 500", ScriptedNetLayer::body(R"({"status":500,"msg":"鲜花不足"})"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    PresentFlowersViewController* popup = openPopup(12);
    const int giftsBefore = gifts();
    const int recordsBefore = sentTo(QStringLiteral("updateuserinfo"));
    tapCentre(popup->numberStepper()->incrementButton());
    tapCentre(popup->joinButton());
    answer(c.answer);
    const QStringList said = toasts();
    ASSERT_EQ(said.size(), 1) << "the popup says why";
    EXPECT_NE(said.first(), QStringLiteral("赠送成功"));
    EXPECT_EQ(host->presentedViewController() == nullptr, c.unknown) << "closed only when the gift may have gone";
    EXPECT_EQ(journal, c.unknown ? QStringList({"closed", "unknown"}) : QStringList()) << "never the success block";
    EXPECT_EQ(sentTo(QStringLiteral("updateuserinfo")), recordsBefore + (c.unknown ? 1 : 0)) << "the flowers owned asked for";
    // The user's record comes back with one flower fewer; nothing sends the gift again.
    answer(userAnswer(11));
    screen.advance(60000);
    EXPECT_EQ(gifts(), giftsBefore + 1);
    if (!c.unknown) {
      EXPECT_EQ(popup->flowersCount(), 1.0) << "a refusal keeps the number chosen";
      popup->dismissHang();
      screen.advance(1000);
    }
  }
}

TEST_F(PresentFlowers, TheAboutButtonOnlyCloses) {
  PresentFlowersViewController* popup = openPopup(5);
  tapCentre(popup->numberStepper()->incrementButton());
  tapCentre(popup->aboutButton());
  screen.advance(1000);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(journal, QStringList{"closed"});
  EXPECT_EQ(gifts(), 0);
}

TEST_F(PresentFlowers, TheFirstGiftPopupLeavesOnlyByItsButtonAndThenRunsTheOpenersBlock) {
  auto* popup = new PresentSuccessViewController;
  popup->setParticipateSuccessBlock([this] { journal << QStringLiteral("open topic"); });
  host->presentViewController(popup, false);
  popup->setDisableDismissEvent(true);
  screen.advance(1000);
  EXPECT_FALSE(popup->dismissButton()->isVisible());
  screen.saveScreenshot(QStringLiteral("PresentSuccess_popup"));
  screen.tap(popup->view(), QPoint(10, 10));  // the matte
  screen.advance(1000);
  ASSERT_EQ(host->presentedViewController(), popup);
  tapCentre(popup->confirmButton());
  screen.advance(1000);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(journal, QStringList{"open topic"});
}

}  // namespace
