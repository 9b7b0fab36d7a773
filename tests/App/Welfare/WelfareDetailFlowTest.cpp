// A fan's way through a giveaway in the running client, offscreen, against the sample server: open a
// running giveaway by its id, unfold its rule, take part (sheet, HUD, toast), try another with too few
// coins (the popup, then the page on earning coins), view a post's picture and save it, and go back
// with the list row updated; taking part whose answer was spoilt, shown as the server holds it.

#include "App/Media/NMPhotoBrowser.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareRuleTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/LoadingInSight/LoadingInSight.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace {

class WelfareDetailFlow : public RunningClientFlow {
 protected:
  // The screen on top: the last presented one, else the navigation's top.
  ViewController* top() {
    ViewController* shown = client->screen().window().topMostViewController();
    return shown == client->navigation() ? client->navigation()->topViewController() : shown;
  }
  WelfareDetailViewController* openDetail(const QString& id, std::shared_ptr<WelfareViewModel> row,
                                          WelfareDetailViewController::BackActionBlock back) {
    auto* detail = qobject_cast<WelfareDetailViewController*>(
        Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WelfareDetailActivity"));
    if (!detail) return nullptr;
    client->navigation()->pushViewController(detail, true);
    detail->setWelfareID(id);
    detail->setSelectedWelfareViewModel(std::move(row));
    detail->setBackActionBlock(std::move(back));
    settle([detail] {
      return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
             !detail->viewModel()->requestWelfareDetailCommand().executing().get();
    });
    client->screen().advance(800);
    return detail;
  }
  void join(WelfareDetailViewController* detail) {
    client->tapCentre(detail->partakeButton());
    client->screen().advance(1000);
    auto* sheet = qobject_cast<WelfareConfirmViewController*>(top());
    ASSERT_NE(sheet, nullptr) << "the sheet is up";
    client->tapCentre(sheet->joinButton());
    EXPECT_TRUE(detail->hud()->isShowing());
    ASSERT_TRUE(settle([detail] { return !detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get(); }));
  }
  QStringList shownToasts() {
    return ::shownToasts(&client->screen().window());
  }

  ScopedNoBrowser noPageBrowser_;
};

TEST_F(WelfareDetailFlow, AFanTakesPartFailsForCoinsSavesAPictureAndGoesBack) {
  ASSERT_TRUE(logIn("13800000001"));
  auto row = std::make_shared<WelfareViewModel>();
  row->setWelfareID(QStringLiteral("wd-open"));
  row->setState(WelfareStateEnumOpen);
  std::shared_ptr<WelfareViewModel> returned;
  WelfareDetailViewController* detail =
      openDetail(QStringLiteral("wd-open"), row, [&returned](const std::shared_ptr<WelfareViewModel>& given) { returned = given; });
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->viewModel()->state(), WelfareStateEnumOpen);

  // Fold the rule and unfold it again with its sign.
  auto* rule = detail->welfareRuleTableViewCell();
  ASSERT_NE(rule, nullptr);
  ASSERT_TRUE(rule->isUnfold());
  client->tapCentre(rule->unfoldAndshrinkSignImageView());
  client->screen().advance(600);
  rule = detail->welfareRuleTableViewCell();
  EXPECT_FALSE(rule->isUnfold());
  EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height(), WelfareRuleTableViewCell::kFoldedHeight);
  client->tapCentre(rule->unfoldAndshrinkSignImageView());
  client->screen().advance(600);
  EXPECT_TRUE(detail->welfareRuleTableViewCell()->isUnfold());
  EXPECT_GT(detail->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height(), WelfareRuleTableViewCell::kFoldedHeight);

  // Take part.
  join(detail);
  client->screen().advance(300);
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_TRUE(shownToasts().contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
  EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(row->currentPeopleNumber(), 6);
  client->screen().advance(3000);

  // Another giveaway costs more coins than the fan has: the popup, then the page on earning coins.
  WelfareDetailViewController* costly = openDetail(QStringLiteral("wd-costly"), nullptr, {});
  ASSERT_NE(costly, nullptr);
  join(costly);
  client->screen().advance(1500);
  auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
  ASSERT_NE(popup, nullptr) << "the not-enough-coins popup";
  client->tapCentre(popup->sureButton());
  client->screen().advance(1500);
  auto* page = qobject_cast<WebViewController*>(top());
  ASSERT_NE(page, nullptr) << "the page on earning coins";
  page->dismissViewControllerAnimated(false, {});
  client->screen().advance(500);
  client->navigation()->popViewControllerAnimated(false);
  client->screen().advance(500);
  ASSERT_EQ(client->navigation()->topViewController(), detail);

  // A post's picture in the browser, saved by a long press.
  const int last = detail->tableView()->numberOfRowsInSection(0) - 1;
  const std::shared_ptr<Posts> posts = detail->viewModel()->postsAtRow(last);
  ASSERT_TRUE(posts);
  detail->browsePicture(posts, 1, QRectF(20, 300, 160, 170));
  ASSERT_TRUE(settle([this] { return qobject_cast<NMPhotoBrowser*>(top()) != nullptr; }));
  QPointer<NMPhotoBrowser> browser = qobject_cast<NMPhotoBrowser*>(top());
  client->screen().advance(1000);
  EXPECT_EQ(browser->currentPageIndex(), 1u);
  const QDir album(SavedPhotosAlbum::defaultFolder());
  const qsizetype savedBefore = album.entryList(QDir::Files).size();
  QWidget* pageView = browser->view();
  client->screen().press(pageView, pageView->rect().center());
  client->screen().advance(1000);
  client->screen().release(pageView, pageView->rect().center());
  client->screen().advance(500);
  auto* sheet = client->screen().window().findChild<ActionSheet*>();
  ASSERT_NE(sheet, nullptr) << "the long press offers nothing";
  ASSERT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("保存图片"));
  client->tapCentre(sheet->buttonAtIndex(0));
  EXPECT_TRUE(settle([&] { return album.entryList(QDir::Files).size() == savedBefore + 1; }));
  client->screen().advance(3000);
  if (browser) browser->dismissPhotoBrowserAnimated(true);  // unless the sheet's tap closed it
  client->screen().advance(1500);
  ASSERT_EQ(top(), detail);

  // Back to the list: the row holds the state and the counts shown here.
  client->tapCentre(detail->backButton());
  client->screen().advance(1000);
  EXPECT_EQ(returned, row);
  EXPECT_EQ(row->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(row->peopleTotalNumber(), 20);
  EXPECT_NE(client->navigation()->topViewController(), detail);
}

// The server may have taken the fan in before its answer went wrong: the page claims neither, says
// why, and reads the giveaway and the user's record again, so the state, the places and the coins
// shown are the server's; taking part is never sent again. A refusal says nobody was taken in: the
// retry view and its text, as before.
TEST_F(WelfareDetailFlow, TakingPartWhoseAnswerIsSpoiltShowsWhatTheServerHoldsAndIsNeverSentAgain) {
  ASSERT_TRUE(logIn("13800000001"));
  // The heartbeat asks for the user's record every minute while someone is logged in: in the minute
  // each case waits, its request would count as the page's own.
  HeartbeatManage::sharedInstance().stop();
  const struct {
    const char* name;
    const char* id;
    SampleFaultKind fault;
    // In place of the server's answer, when given: nobody was taken in.
    const char* body;
    bool unknown;
  } cases[] = {
      {"connection cut", "wd-open", SampleFaultKindConnectionCut, nullptr, true},
      {"HTTP 500", "wd-open-2", SampleFaultKindServerError, nullptr, true},
      {"body cut short", "w3", SampleFaultKindTruncatedJson, nullptr, true},
      {"success without its data", "w10", SampleFaultKindNone, R"({"status":1,"msg":""})", true},
      {"refused", "w15", SampleFaultKindNone, R"({"status":0,"msg":"当前不能参与"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearOverrides();
    WelfareDetailViewController* detail = openDetail(QString::fromLatin1(c.id), nullptr, {});
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->viewModel()->state(), WelfareStateEnumOpen);
    if (c.fault != SampleFaultKindNone) server().answerWithFault(QStringLiteral("participatewelfareactivity"), {c.fault});
    if (c.body) server().answerBody(QStringLiteral("participatewelfareactivity"), QByteArray(c.body));
    const size_t joinsBefore = server().requestsTo(QStringLiteral("participatewelfareactivity")).size();
    const size_t detailsBefore = server().requestsTo(QStringLiteral("welfareactivitydetail")).size();
    const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
    join(detail);
    client->screen().advance(300);
    const QStringList said = shownToasts();
    EXPECT_EQ(said.size(), 1) << "the page says why";
    EXPECT_FALSE(said.contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
    server().clearOverrides();
    EXPECT_EQ(settleUntilNothingLoads(client->screen(), server()), QString());
    client->screen().advance(60000);

    EXPECT_EQ(server().requestsTo(QStringLiteral("participatewelfareactivity")).size(), joinsBefore + 1) << "sent once";
    if (c.unknown) {
      EXPECT_EQ(server().requestsTo(QStringLiteral("welfareactivitydetail")).size(), detailsBefore + 1) << "the giveaway read again";
      EXPECT_EQ(server().requestsTo(QStringLiteral("updateuserinfo")).size(), recordsBefore + 1) << "the coins asked for";
      EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
      QJsonObject held;
      for (const char* file : {"welfare", "welfare_detail"})
        for (const QJsonValue& record : server().dataValue(QLatin1String(file)).toArray())
          if (record.toObject().value(QStringLiteral("id")).toString() == QLatin1String(c.id)) held = record.toObject();
      const QString me = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
      const bool taken = held.value(QStringLiteral("participants")).toArray().contains(QJsonValue(me));
      EXPECT_EQ(taken, c.body == nullptr) << "the server took the fan in exactly when it ran";
      EXPECT_EQ(detail->viewModel()->state(), taken ? WelfareStateEnumParticipated : WelfareStateEnumOpen) << "the state";
      EXPECT_EQ(detail->viewModel()->currentPeopleNumber(), held.value(QStringLiteral("currentPeopleNumber")).toInteger()) << "the places";
      EXPECT_EQ(coinsAgainstServer(), QString());
    } else {
      EXPECT_EQ(said, QStringList{QStringLiteral("当前不能参与")});
      EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumReload);
      EXPECT_EQ(server().requestsTo(QStringLiteral("welfareactivitydetail")).size(), detailsBefore);
    }
    client->navigation()->popViewControllerAnimated(false);
    client->screen().advance(3000);
  }
}

}  // namespace
