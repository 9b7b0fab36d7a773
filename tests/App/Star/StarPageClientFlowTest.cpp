// The client as it runs, offscreen against the sample server: a fan opens the star's home page from
// the avatar of one of the star's posts and hears the greeting once, gives flowers twice (the total
// grows each time, the first-gift popup comes after the first gift only); then the star's own
// account replies to an entry of the page's board and deletes the reply. A gift the server gave before
// it spoilt its answer: the page shows the star's flowers as the server holds them, and nothing claims
// success or sends the gift again.
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ToastRecorder/ToastRecorder.h"

#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/PopupMotion.h"
#include "Platform/UI/Storyboard.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/StarViewController.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Welfare/PresentSuccessViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "CoreLib/ViewModels/StarViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QPointer>
#include <QTextEdit>

namespace {

class StarPageClientFlow : public RunningClientFlow {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    client.emplace();
    // This flow is about the first visit.
    FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(false);
    screen().advance(1000);
  }
  void TearDown() override {
    PlayerController::sharedInstance().stop();
    RunningClientFlow::TearDown();
  }

  ViewController* topMost() { return screen().window().topMostViewController(); }

  DynamicViewController* openFeed() {
    IndexViewController* home = client->root()->indexViewController();
    if (!home) return nullptr;
    home->viewModel()->setTransitionType(1);
    home->scrollView()->setContentOffset(QPointF(DeviceProfile::current().screenWidth(), 0), false);
    screen().advance(500);
    DynamicViewController* feed = home->dynamicViewController();
    const bool answered = settle(screen(), [&] {
      return feed && !feed->viewModel()->requestDynamicCommand().executing().get() && !feed->starList().isEmpty();
    });
    return answered ? feed : nullptr;
  }

  // Taps the avatar of the feed's first post (the star's) and waits for the page's answer.
  StarViewController* openStarPageFromAvatar(DynamicViewController* feed) {
    feed->tableView()->scrollToRowAtIndexPath({0, 0}, TableViewScrollPositionTop, false);
    screen().advance(50);
    auto* cell = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
    if (!cell) return nullptr;
    client->tapCentre(cell->avatarImageView());
    screen().advance(600);
    auto* page = qobject_cast<StarViewController*>(client->navigation()->topViewController());
    if (!page) return nullptr;
    return settle(screen(), [&] { return loaded(page); }) ? page : nullptr;
  }
  static bool loaded(StarViewController* page) {
    return !page->viewModel()->requestStarCommand().executing().get() && page->viewModel()->userInfo();
  }

  // Gives `count` flowers from the page and waits for the page's reload after it.
  void giveFlowers(StarViewController* page, int count) {
    client->tapCentre(page->presentFlowersButton());
    screen().advance(1000);
    QPointer<PresentFlowersViewController> popup =
        qobject_cast<PresentFlowersViewController*>(page->presentedViewController());
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < count; ++i) client->tapCentre(popup->numberStepper()->incrementButton());
    client->tapCentre(popup->joinButton());
    // The popup goes once the gift is answered (the first-gift popup may come in its place).
    ASSERT_TRUE(settle(screen(), [&] { return popup.isNull() || popup->isLeaving(); }));
    screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));
    ASSERT_TRUE(popup.isNull());
    ASSERT_TRUE(settle(screen(), [&] { return !page->activityIndicator()->isAnimating() && loaded(page); }));
  }

  void send(CommentsInputViewController* panel, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(panel->textView()->editor(), &commit);
    screen().advance(50);
    ASSERT_TRUE(panel->sendCommand().execute(0));
    screen().advance(50);
  }

  FakeAudioStreamFactory streams;
};

TEST_F(StarPageClientFlow, AFanHearsTheGreetingOnceAndGivesFlowersThenTheStarRepliesAndDeletes) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  const int streamsBefore = streams.madeCount();
  StarViewController* page = openStarPageFromAvatar(feed);
  ASSERT_NE(page, nullptr) << "the star's avatar opens her home page";
  ASSERT_EQ(streams.madeCount(), streamsBefore + 1);
  EXPECT_EQ(streams.latest()->url(), QUrl(QStringLiteral("qrc:/Sounds/hello_ZPLO.mp3")));
  EXPECT_EQ(page->nicknameLabel()->text(), "穆星遥");
  const QString totalBefore = page->flowersLabel()->text();

  // The first gift: the total grows and the first-gift popup follows, once.
  giveFlowers(page, 2);
  EXPECT_NE(page->flowersLabel()->text(), totalBefore);
  ASSERT_TRUE(settle(screen(), [&] { return qobject_cast<PresentSuccessViewController*>(topMost()) != nullptr; }));
  auto* reward = qobject_cast<PresentSuccessViewController*>(topMost());
  screen().advance(1000);
  screen().saveScreenshot(QStringLiteral("StarPageFlow_first_gift"));
  client->tapCentre(reward->confirmButton());
  screen().advance(1500);
  // Confirming opens the gift's topic; back to the star's page.
  while (client->navigation()->topViewController() != page && client->navigation()->viewControllers().size() > 1) {
    client->navigation()->popViewControllerAnimated(false);
    screen().advance(300);
  }
  ASSERT_EQ(client->navigation()->topViewController(), page);

  const QString totalAfterFirst = page->flowersLabel()->text();
  giveFlowers(page, 1);
  EXPECT_NE(page->flowersLabel()->text(), totalAfterFirst);
  screen().advance(2000);
  EXPECT_EQ(qobject_cast<PresentSuccessViewController*>(topMost()), nullptr) << "a later gift brings no popup";

  // Leaving and opening the page again plays no greeting.
  client->navigation()->popViewControllerAnimated(false);
  screen().advance(500);
  const int streamsAfterFirstVisit = streams.madeCount();
  page = openStarPageFromAvatar(feed);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(streams.madeCount(), streamsAfterFirstVisit);
  client->navigation()->popViewControllerAnimated(false);
  screen().advance(500);

  // The star replies to an entry of her page's board and deletes the reply.
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  page = qobject_cast<StarViewController*>(
      MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("StarActivity")));
  ASSERT_NE(page, nullptr);
  client->navigation()->pushViewController(page, false);
  ASSERT_TRUE(settle(screen(), [&] { return loaded(page); }));
  std::shared_ptr<GuestBook> entry;
  for (const auto& e : page->viewModel()->messageBoard())
    if (e->landlordReply().isEmpty()) entry = e;
  ASSERT_TRUE(entry) << "an entry without a reply";
  page->showCommentViewAndReplyCommentAction(entry);
  screen().advance(500);
  CommentsInputViewController* panel = page->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  send(panel, QStringLiteral("谢谢你的留言"));
  ASSERT_TRUE(settle(screen(), [&] {
    return !page->messageBoardViewModel()->requestReplyCommentCommand().executing().get();
  }));
  EXPECT_EQ(entry->landlordReply(), "谢谢你的留言");
  screen().saveScreenshot(QStringLiteral("StarPageFlow_star_reply"));

  page->deleteReplyCommentAction(entry);
  ASSERT_TRUE(settle(screen(), [&] {
    return !page->messageBoardViewModel()->requestDeleteReplyCommentCommand().executing().get();
  }));
  EXPECT_EQ(entry->landlordReply(), "");
  // The server agrees: a reload shows the entry without a reply.
  page->viewModel()->requestStarCommand().execute(0);
  ASSERT_TRUE(settle(screen(), [&] { return loaded(page); }));
  for (const auto& e : page->viewModel()->messageBoard()) {
    if (e->guestBookId() == entry->guestBookId()) {
      EXPECT_EQ(e->landlordReply(), "");
    }
  }
}

TEST_F(StarPageClientFlow, AGiftWhoseAnswerIsSpoiltShowsTheStarsFlowersAsTheServerHoldsThem) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  StarViewController* page = openStarPageFromAvatar(feed);
  ASSERT_NE(page, nullptr);
  const QString totalBefore = page->flowersLabel()->text();

  server().answerWithFault(QStringLiteral("giveprop"), {SampleFaultKindTruncatedJson});
  ToastRecorder toasts;
  giveFlowers(page, 2);
  EXPECT_NE(page->flowersLabel()->text(), totalBefore) << "the page was read again";
  const QJsonObject flowers = server().dataValue(QStringLiteral("flowers")).toObject();
  EXPECT_EQ(page->flowersLabel()->text(), QStringLiteral("已收到%1朵").arg(flowers.value(QStringLiteral("historyTotal")).toInt()));
  const QJsonArray givers = flowers.value(QStringLiteral("givers")).toArray();
  for (int place = 0; place < StarViewController::kGiverPlaces; ++place)
    EXPECT_EQ(page->totalNumberOfFlowersRanked(place)->text(),
              place < givers.size() ? QString::number(givers.at(place).toObject().value(QStringLiteral("flowerNumberThisWeek")).toInt())
                                    : QString())
        << "place " << place + 1;
  EXPECT_FALSE(toasts.texts().contains(QStringLiteral("赠送成功"))) << toasts.texts().join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(toasts.texts().size(), 1) << "the popup said why";
  screen().advance(60000);
  EXPECT_EQ(server().requestsTo(QStringLiteral("giveprop")).size(), 1u) << "the gift is never sent again by itself";
  screen().saveScreenshot(QStringLiteral("StarPageFlow_spoilt_gift"));
}

}  // namespace
