// The message centre and its two lists over scripted answers, the list cache wired as start-up
// wires it: the page and badges after opening, tapping, double tapping and swiping; the heartbeat
// stopped while the centre shows; the lists' first loads, failures and rows; and what the badges
// announced brought in before they go. Pictures of both pages go to the test artefacts folder.

#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageListTableViewCell.h"
#include "App/Message/MessageListViewController.h"
#include "App/Message/MessageViewController.h"
#include "App/Message/NotificationListTableViewCell.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NMNavigationMessageTitleViewViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The session's user. The publisher in messagesAnswer() has an id ending in 10002, so the rows
// come from somebody else than the reader.
const char kCentreFanId[] = "5a3c9e1d7b2f40c8e6d10001";

// Wraps the rows in the envelope both lists read: status 1 marks success, against the 0 in
// kCentreRefused, and isLastPage decides whether the footer stays, which the rows test checks.
QByteArray pageOf(const QJsonArray& list, bool isLastPage) {
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""},
                                   {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}})
      .toJson(QJsonDocument::Compact);
}

// `count` messages from `first`, newest first, every other one on a post with a picture.
QByteArray messagesAnswer(int first, int count, bool isLastPage) {
  QJsonArray list;
  // Times count back from the scheduler's clock instead of a fixed date, so relative texts such as
  // 1小时前 come out the same on each run.
  const qint64 nowMs = Scheduler::current().now().toMSecsSinceEpoch();
  for (int i = first; i < first + count; ++i) {
    // A lower index is newer: i = 0 gives 3,600,000 ms, one hour ago, and i = 2 gives three hours.
    // So a page from 0 with three rows belongs in front of a page from 3. The cast comes first so
    // that the whole product is computed in 64 bits.
    const qint64 time = nowMs - qint64(i + 1) * 3600 * 1000;
    // Parity picks the post: odd rows are on g1 with commentType 2 and a picture URL, even rows on
    // f1 with commentType 3 and no URL. Row 0 therefore shows the post's text and row 1 its
    // picture.
    list.append(QJsonObject{
        {"id", QStringLiteral("m%1").arg(i)}, {"createTime", time}, {"commentPublishTime", time},
        {"messageType", 1}, {"commentId", QStringLiteral("c%1").arg(i)},
        {"postsId", i % 2 ? QStringLiteral("g1") : QStringLiteral("f1")},
        {"commentType", i % 2 ? 2 : 3},
        {"publisher", QJsonObject{{"id", "5a3c9e1d7b2f40c8e6d10002"}, {"nickname", "晚风"}, {"type", 2}}},
        {"commentContent", QStringLiteral("写得真好，第 %1 条回复").arg(i + 1)},
        {"postsContent", QStringLiteral("澜星的分享：今天的演唱会太棒了")},
        {"postsImageUrl", i % 2 ? QStringLiteral("http://img.example.test/g1.png") : QString()},
        {"status", QStringLiteral("回复了你：")}});
  }
  return pageOf(list, isLastPage);
}

// Builds `count` notices from index `first`. A count of 0 gives a successful but empty last page,
// which tests use to finish a waiting request without adding rows.
QByteArray noticesAnswer(int first, int count, bool isLastPage) {
  QJsonArray list;
  const qint64 nowMs = Scheduler::current().now().toMSecsSinceEpoch();
  for (int i = first; i < first + count; ++i) {
    // Five hours apart, so notice 0 is 5 hours old and notice 1 is 10.
    const qint64 time = nowMs - qint64(i + 1) * 5 * 3600 * 1000;
    // Only notice 0 has a target, category 3 with content g1; the others carry category 0 and
    // empty content, so tapping them has nothing to open.
    list.append(QJsonObject{{"id", QStringLiteral("no%1").arg(i)}, {"createTime", time}, {"time", time},
                            {"iconUrl", "http://img.example.test/icon.png"}, {"status", QStringLiteral("【通知】")},
                            {"title", QStringLiteral("系统通知 %1").arg(i + 1)},
                            {"text", QStringLiteral("澜星节活动开始啦，快来参加吧！")},
                            {"jump", QJsonObject{{"category", i == 0 ? 3 : 0}, {"content", i == 0 ? "g1" : ""}}}});
  }
  return pageOf(list, isLastPage);
}

// A well-formed answer that refuses the request by its status, as opposed to a request that gets
// no answer.
const QByteArray kCentreRefused = R"({"status":0,"msg":"服务器忙"})";

// GoogleTest builds a new fixture for each test, and the members are constructed before the
// constructor body runs. The body thus fills the fresh LoginManager, not one left by an earlier
// test.
struct Centre : testing::Test {
  Centre() {
    // open() asks the storyboard for its controller by identifier, so the screens are registered
    // first.
    MainStoryboard::registerScreens();
    LoginManager::sharedInstance().initWithStarId(AppLayerConstant::STAR_ID_OF_MXY());
    auto fan = std::make_shared<LoginNetRespondBean>();
    fan->setUserId(QString::fromLatin1(kCentreFanId));
    fan->setUserType(UserTypeEnumNormal);
    // The fan is put straight into the session, so no login exchange has to be scripted and the
    // first queued answers are left for the two lists.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(fan);
    // Answers are kept for the user who asked, as start-up wires the engine.
    seams.useTransport(netLayer).useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    ImageLoaderRegistry::setDefault(loader);
    // A plain controller sits at the bottom of the stack, so the centre is pushed over something
    // and can be popped again.
    navigation = new NavigationController(new ViewController);
    screen.window().setRootViewController(navigation);
    screen.advance(300);
  }
  // This body runs before the members are destroyed: the window lets go of its root and the
  // clock's pending work runs while the net layer, the loader and the fresh singletons still
  // exist. The default loader is taken away last, after that work.
  ~Centre() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    ImageLoaderRegistry::setDefault(nullptr);
  }

  HeartbeatManage& heartbeat() { return HeartbeatManage::sharedInstance(); }
  void open() {
    // Each call makes a new controller and replaces `centre`, so a test can open the centre
    // several times, popping the old one in between.
    centre = qobject_cast<MessageViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                      .instantiateViewControllerWithIdentifier("MessageActivity"));
    ASSERT_TRUE(centre);
    navigation->pushViewController(centre, true);
    // Lets the push finish and the lists send their first requests; queued answers are consumed
    // here.
    screen.advance(1000);
  }
  // Answers every request waiting with `body`.
  void answer(const QByteArray& body) {
    // The one body goes to both lists if both have a request waiting, so it must suit either, as
    // an empty page does, or the test must look at one list only.
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  // Answers the waiting messages and notices requests, each with its own page.
  void answerBoth(int messages, int notices) {
    // Requests are answered in the order sent; the messages list loads first.
    netLayer->enqueueAnswer(ScriptedNetLayer::body(messagesAnswer(0, messages, true)));
    // These answers are queued for requests still to come, so the call belongs before open();
    // answer() serves requests already sent. Both pages are marked as the last.
    netLayer->enqueueAnswer(ScriptedNetLayer::body(noticesAnswer(0, notices, true)));
  }
  // Returns the parameters of the matching requests in the order sent, so last() is the newest.
  // The leading slash keeps a longer operation name with the same ending from matching.
  QList<QVariantMap> sent(const QString& operation) const {
    QList<QVariantMap> params;
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1Char('/') + operation)) params << request.httpParams;
    return params;
  }
  NMNavigationMessageTitleViewViewController* title() const { return centre->navigationMessageTitleViewViewController(); }
  // The pages lie side by side, 375 wide: 0 is the messages page and 375 the notices page.
  qreal offset() const { return centre->scrollView()->contentOffset().x(); }
  // Read from the title view and not from the heartbeat's counts, so a test can check that the two
  // agree.
  bool messageBadge() const { return title()->hasNewMessage(); }
  bool noticeBadge() const { return title()->hasNewNotification(); }

  // New services over empty folders: the list cache and the session read their archives when made.
  ScopedFreshAppFolders folders;
  // Members are built in the order declared and destroyed in reverse, so the folders must stay
  // above the three singletons.
  ScopedFreshSingleton<LoginManager> session;
  ScopedFreshSingleton<CacheManageSingleton> caches;
  ScopedFreshSingleton<HeartbeatManage> heartbeats;
  ScreenFixture screen;
  // Held by the fixture as well as passed to the seams, so that tests can queue answers and look
  // through the requests sent.
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
  NavigationController* navigation = nullptr;
  // Null until open() has run; title(), offset() and the badge helpers go through it and need it
  // set.
  MessageViewController* centre = nullptr;
};

// Unread notices decide the page: they open page 1 even when messages are unread too, while
// messages alone or nothing at all open page 0.
TEST_F(Centre, OpensOnThePageWithUnreadItemsAndClearsTheirCounts) {
  const struct {
    const char* name;
    qint64 messages, notices;
    qint64 page;
  } cases[] = {
      {"nothing unread", 0, 0, 0},
      {"3 messages", 3, 0, 0},
      {"2 notices", 0, 2, 1},
      {"both", 3, 2, 1},
  };
  for (const auto& c : cases) {
    // The counts are set before the centre exists, since the page is chosen from them on opening.
    heartbeat().setNewMessageNumber(c.messages);
    heartbeat().setNewNoticeNumber(c.notices);
    answerBoth(4, 3);
    open();
    screen.advance(1000);
    EXPECT_EQ(centre->viewModel()->transitionType(), quint64(c.page)) << c.name;
    EXPECT_EQ(title()->selectedIndexpath(), c.page) << c.name;
    // For page 1 this is 375, so the scroll view has moved along with the view model and the
    // title.
    EXPECT_EQ(offset(), c.page * 375.0) << c.name;
    // Both counts go, whichever page was opened: in the last case the centre shows notices, yet
    // the 3 messages are cleared as well.
    EXPECT_EQ(heartbeat().newMessageNumber(), 0) << c.name;
    EXPECT_EQ(heartbeat().newNoticeNumber(), 0) << c.name;
    EXPECT_FALSE(messageBadge()) << c.name;
    EXPECT_FALSE(noticeBadge()) << c.name;
    // Just one of the two lists has the flag set, the one on the page being shown.
    EXPECT_EQ(centre->messageListViewController()->isScrollToTop(), c.page == 0) << c.name;
    EXPECT_EQ(centre->notificationListViewController()->isScrollToTop(), c.page == 1) << c.name;
    // The old centre leaves the stack first, so the next round sets its counts with no centre
    // showing.
    navigation->popViewControllerAnimated(false);
    screen.advance(500);
  }
}

// The steps run on one centre and build on each other: notices, back to messages, then notices
// again by swipe, so each step changes the page.
TEST_F(Centre, TapsChooseAPageAndClearItsCountWhileASwipeOnlySelects) {
  answerBoth(4, 3);
  open();
  answer(noticesAnswer(0, 0, true));
  const struct {
    const char* name;
    std::function<void(Centre&)> act;
    qint64 page;
    bool noticeCountCleared;
  } steps[] = {
      {"single tap on notices",
       [](Centre& t) {
         // A real tap through the screen, unlike the next step, which calls the title's handlers
         // directly.
         t.screen.tap(t.title()->notificationButton(), t.title()->notificationButton()->rect().center());
         t.screen.advance(1000);
       },
       1, true},
      {"double tap on messages",
       [](Centre& t) {
         Button* b = t.title()->messageButton();
         // A double tap reaches the title as a first tap followed by a repeat, so both handlers
         // are called in that order.
         t.title()->tabButtonTap(b);
         t.title()->repeatBtnTapped(b);
         t.screen.advance(1000);
       },
       0, false},
      {"swipe to notices",
       [](Centre& t) {
         // The finger moves 280 to the left on a page 375 wide, well past the middle, so the
         // scroll view settles on the second page.
         t.screen.drag(t.centre->scrollView(), QPoint(300, 300), QPoint(20, 300), 10, 16);
         t.screen.advance(1000);
       },
       1, false},
  };
  for (const auto& step : steps) {
    // Each step starts with 2 unread notices. The double tap on messages must leave them alone,
    // and so must the swipe, although it ends on the notices page.
    heartbeat().setNewNoticeNumber(2);
    EXPECT_TRUE(noticeBadge()) << step.name;
    step.act(*this);
    EXPECT_EQ(centre->viewModel()->transitionType(), quint64(step.page)) << step.name;
    EXPECT_EQ(title()->selectedIndexpath(), step.page) << step.name;
    EXPECT_EQ(offset(), step.page * 375.0) << step.name;
    // Compares two booleans, so it checks both directions: after the swipe the count is still 2,
    // and false equals false.
    EXPECT_EQ(heartbeat().newNoticeNumber() == 0, step.noticeCountCleared) << step.name;
    EXPECT_EQ(noticeBadge(), !step.noticeCountCleared) << step.name;
    // Clearing the notice count also asks for newer notices; the empty page ends such a request
    // before the next step starts.
    answer(noticesAnswer(0, 0, true));
  }
}

TEST_F(Centre, TheHeartbeatIsStoppedFromWillAppearToWillDisappear) {
  // Started by hand so that opening the centre has a running heartbeat to stop.
  heartbeat().start();
  answerBoth(1, 1);
  open();
  EXPECT_FALSE(heartbeat().isRunning());
  // Covering the centre without popping it must restart the heartbeat just as leaving it does: the
  // states go stopped, running, stopped, running.
  navigation->pushViewController(new ViewController, false);
  screen.advance(500);
  EXPECT_TRUE(heartbeat().isRunning()) << "another screen over the centre";
  navigation->popViewControllerAnimated(false);
  screen.advance(500);
  EXPECT_FALSE(heartbeat().isRunning());
  navigation->popViewControllerAnimated(false);
  screen.advance(500);
  EXPECT_TRUE(heartbeat().isRunning());
  // Popping the centre left the heartbeat running. It is stopped here so that the fixture's
  // runPending() finds no timer of it.
  heartbeat().stop();
}

TEST_F(Centre, WithUnreadMessagesTheListAsksForTheNewerOnes) {
  // Earlier messages in the cache.
  {
    // This view model lives only in the inner scope. Its rows m3 and m4 outlast it in the list
    // cache, where the centre's own view model finds them.
    MessageListViewModel earlier;
    earlier.requestMessageNotificationCommand().execute(ListRequestDirectionEnumMore);
    answer(messagesAnswer(3, 2, false));
    ASSERT_EQ(earlier.messageList().size(), 2);
  }
  const auto before = netLayer->sentRequests().size();
  heartbeat().setNewMessageNumber(3);
  open();
  const auto messages = sent("messagelist");
  // One request from the earlier view model and one from the centre; the second is the one whose
  // direction is checked next.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages.last().value("forward").toString(), "true") << "the messages behind the badge are the newer ones";
  // The cached rows show at once, the newer ones come in front of them.
  EXPECT_EQ(centre->messageListViewController()->tableView()->numberOfRowsInSection(0), 2);
  netLayer->answerPending(ScriptedNetLayer::body(messagesAnswer(0, 3, true)));
  screen.advance(500);
  // Three new rows, m0 to m2, in front of the cached m3 and m4 make 5. A first item other than m0
  // would mean that the newer page was appended or had replaced the cache.
  EXPECT_EQ(centre->messageListViewController()->viewModel()->messageList().size(), 5);
  EXPECT_EQ(centre->messageListViewController()->viewModel()->messageList().first()->messageId(), "m0");
  EXPECT_GT(netLayer->sentRequests().size(), before);
}

TEST_F(Centre, ClearingACountFirstAsksItsListForTheNewerItems) {
  answerBoth(2, 2);
  open();
  ASSERT_EQ(sent("noticelist").size(), 1);
  // Badges only come while the centre is away; here a count is set as a heartbeat would.
  qsizetype requestsWhenCleared = -1;
  // Records how many notice requests had gone out at the moment the count became 0, which a check
  // after the tap could not tell. The starting value of -1 would remain if the count were not
  // cleared.
  heartbeat().newNoticeNumberObservable().observe(centre, [&](const qint64& n) {
    if (n == 0) requestsWhenCleared = sent("noticelist").size();
  });
  heartbeat().setNewNoticeNumber(1);
  title()->tabButtonTap(title()->notificationButton());
  title()->repeatBtnTapped(title()->notificationButton());
  // The first load and the request for newer notices make 2; had the count been cleared before
  // asking, this would be 1.
  EXPECT_EQ(requestsWhenCleared, 2) << "the newer notices were asked for before the count went";
  EXPECT_EQ(sent("noticelist").last().value("forward").toString(), "true");
  answer(noticesAnswer(0, 0, true));
}

TEST_F(Centre, AFailedFirstLoadStopsTheFooterAndOffersRetry) {
  // One refusal for each list's first load. The cache is empty, so neither list has rows to fall
  // back on and both overlays offer the retry.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(kCentreRefused));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(kCentreRefused));
  open();
  screen.advance(500);
  for (PreloadViewController* overlay : {centre->messageListViewController()->preloadViewController(),
                                         centre->notificationListViewController()->preloadViewController()}) {
    EXPECT_EQ(overlay->type(), PreloadTypeEnumReload);
  }
  EXPECT_FALSE(centre->messageListViewController()->binder()->loadMoreFooter()->isRefreshing());
  screen.saveScreenshot(QStringLiteral("MessageCentre_retry"));

  Button* retry = centre->messageListViewController()->preloadViewController()->reloadButton();
  screen.tap(retry, retry->rect().center());
  screen.advance(300);
  // Both refusals are used up, so the retry's request stays waiting and the loading state can be
  // seen. The empty page then takes the overlay from loading to empty.
  EXPECT_EQ(centre->messageListViewController()->preloadViewController()->type(), PreloadTypeEnumLoading);
  answer(messagesAnswer(0, 0, true));
  EXPECT_EQ(centre->messageListViewController()->preloadViewController()->type(), PreloadTypeEnumEmpty);
  screen.saveScreenshot(QStringLiteral("MessageCentre_empty"));
}

TEST_F(Centre, RowsShowTheirTextsAndOpenTheirPostOrTarget) {
  answerBoth(6, 5);
  open();
  MessageListViewController* messages = centre->messageListViewController();
  ASSERT_EQ(messages->tableView()->numberOfRowsInSection(0), 6);
  EXPECT_TRUE(messages->binder()->loadMoreFooter()->isHidden()) << "the last page";
  // Rows 0 and 1 stand for the two kinds messagesAnswer() makes, text and picture; the cell shows
  // one of the two views and hides the other.
  auto* withText = static_cast<MessageListTableViewCell*>(messages->tableView()->cellForRowAtIndexPath({0, 0}));
  auto* withPicture = static_cast<MessageListTableViewCell*>(messages->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(withText && withPicture);
  // The status comes first and the comment follows with nothing between them; the number is i + 1,
  // so row 0 reads 第 1 条.
  EXPECT_EQ(withText->contentLable()->text(), "回复了你：写得真好，第 1 条回复");
  EXPECT_EQ(withText->dateLable()->text(), "1小时前");
  EXPECT_FALSE(withText->topicContent()->isHidden());
  EXPECT_TRUE(withText->topicImageView()->isHidden());
  EXPECT_TRUE(withPicture->topicContent()->isHidden());
  EXPECT_FALSE(withPicture->topicImageView()->isHidden());

  // Badges as a heartbeat would set them after the centre went away and came back.
  heartbeat().setNewMessageNumber(2);
  heartbeat().setNewNoticeNumber(1);
  screen.advance(100);
  screen.saveScreenshot(QStringLiteral("MessageCentre_messages"));

  // Changes the page without a tap: the view model gets the new page and is then handed to the
  // centre again so that it takes it up.
  centre->viewModel()->setTransitionType(1);
  centre->setViewModel(centre->viewModel());
  answer(noticesAnswer(0, 0, true));
  screen.advance(1000);
  heartbeat().setNewNoticeNumber(1);
  screen.advance(100);
  screen.saveScreenshot(QStringLiteral("MessageCentre_notices"));
  NotificationListViewController* notices = centre->notificationListViewController();
  // Still the 5 rows of the first load: the empty answer above added and removed nothing.
  ASSERT_EQ(notices->viewModel()->noticeList().size(), 5);
  auto* notice = static_cast<NotificationListTableViewCell*>(notices->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->contentLable()->text(), "【通知】澜星节活动开始啦，快来参加吧！");
  EXPECT_EQ(notice->dateLable()->text(), "5小时前");

  // A notice without a target opens nothing; the first one's target is picture set g1.
  notices->tableViewDidSelectRowAtIndexPath(notices->tableView(), {0, 1});
  screen.advance(600);
  EXPECT_EQ(navigation->topViewController(), centre);
  notices->tableViewDidSelectRowAtIndexPath(notices->tableView(), {0, 0});
  screen.advance(600);
  auto* detail = qobject_cast<DetailViewController*>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->postsId(), "g1");
  EXPECT_EQ(detail->postsType(), PostsTypeEnumImages);
  // The detail screen is popped so that the next one on top can only come from the message row.
  navigation->popViewControllerAnimated(false);
  screen.advance(500);

  // Row 1 is odd and so on g1, the same picture set the notice led to.
  messages->tableViewDidSelectRowAtIndexPath(messages->tableView(), {0, 1});
  screen.advance(600);
  detail = qobject_cast<DetailViewController*>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->postsId(), "g1");
  EXPECT_EQ(detail->postsType(), PostsTypeEnumImages);
}

}  // namespace
