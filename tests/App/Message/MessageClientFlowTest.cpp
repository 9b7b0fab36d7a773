// The client as it runs, offscreen against the sample server: a fan writes on the star's message
// board, a refused write comes back as the draft; the star's account replies to an entry and takes
// the reply back; a fan with unread messages and notices opens the message centre from the Me tab,
// the badges clear, and a message opens its post and a notice its target.

#include "support/RunningClient/RunningClient.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "App/Account/MineViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Message/MessageListViewController.h"
#include "App/Message/MessageViewController.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationMessageTitleViewViewController.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "CoreLib/ViewModels/MineCellTypeEnum.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QJsonArray>
#include <QTest>
#include <QJsonObject>

#include <optional>

namespace {

class MessageClientFlow : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    client.emplace();
    screen = &client->screen();
    screen->advance(1000);
  }
  void TearDown() override {
    HeartbeatManage::sharedInstance().setNewMessageNumber(0);
    HeartbeatManage::sharedInstance().setNewNoticeNumber(0);
    client.reset();
    SampleServerFixture::TearDown();
  }

  // A popup that the login brought (the level-up greeting) is closed, as the user would.
  void closePopups() {
    while (ViewController* popup = client->navigation()->presentedViewController()) {
      popup->dismissViewControllerAnimated(false);
      screen->advance(600);
      if (client->navigation()->presentedViewController() == popup) break;
    }
  }
  MessageBoardViewController* openBoard() {
    auto* board = qobject_cast<MessageBoardViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier("MessageBoardActivity"));
    auto star = std::make_shared<LoginNetRespondBean>();
    star->setNickname(QStringLiteral("穆星遥"));
    board->setUserInfo(star);
    client->navigation()->pushViewController(board, true);
    screen->advance(600);
    EXPECT_TRUE(settle([&] { return !board->viewModel()->requestMessageBoardCommand().executing().get(); }));
    screen->advance(1000);
    closePopups();
    return board;
  }
  bool settle(const std::function<bool()>& done) {
    const bool ok = waitUntil(done);
    screen->advance(600);
    return ok;
  }
  void send(CommentsInputViewController* panel, const QString& text) {
    QTest::keyClick(panel->textView()->editor(), Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(panel->textView()->editor(), &commit);
    screen->advance(50);
    ASSERT_TRUE(panel->sendCommand().execute(0));
    screen->advance(50);
  }
  std::optional<QJsonObject> serverEntry(const QString& id) {
    for (const QJsonValue& v : server().dataValue("guestbook").toArray())
      if (v.toObject().value("id").toString() == id) return v.toObject();
    return std::nullopt;
  }

  std::optional<RunningClient> client;
  ScreenFixture* screen = nullptr;
};

TEST_F(MessageClientFlow, AFanWritesOnTheBoardAndARefusedWriteComesBackAsTheDraft) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  MessageBoardViewController* board = openBoard();
  ASSERT_EQ(board->viewModel()->messageBoard().size(), 20);
  client->tapCentre(board->messageButton());
  screen->advance(300);
  CommentsInputViewController* panel = board->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  send(panel, QStringLiteral("一条违禁的留言"));
  ASSERT_TRUE(settle([&] { return !board->viewModel()->requestCommentCommand().executing().get(); }));
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  screen->advance(3000);  // the refusal's toast goes
  client->tapCentre(board->messageButton());
  screen->advance(300);
  EXPECT_EQ(panel->textView()->text(), "一条违禁的留言") << "the refused text is the draft again";

  send(panel, QStringLiteral("星遥加油！来自客户端的留言"));
  ASSERT_TRUE(settle([&] {
    return !board->viewModel()->requestCommentCommand().executing().get() &&
           !board->viewModel()->requestMessageBoardCommand().executing().get() &&
           !board->viewModel()->messageBoard().isEmpty();
  }));
  const auto first = board->viewModel()->messageBoard().first();
  EXPECT_EQ(first->content(), "星遥加油！来自客户端的留言");
  auto* row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nicknameLable()->text(), "我");
  screen->saveScreenshot(QStringLiteral("MessageBoardFlow_fan"));
}

TEST_F(MessageClientFlow, TheStarRepliesToAnEntryAndTakesTheReplyBack) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  MessageBoardViewController* board = openBoard();
  EXPECT_TRUE(board->messageButton()->isHidden());
  const auto entry = board->viewModel()->messageBoard().first();
  ASSERT_TRUE(entry->landlordReply().isEmpty());
  auto* row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  ASSERT_FALSE(row->replyMessageButton()->isHidden());
  client->tapCentre(row->replyMessageButton());
  screen->advance(300);
  CommentsInputViewController* panel = board->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  EXPECT_EQ(panel->placeholder(), QStringLiteral("回复 %1:").arg(entry->publisher()->nickname()));
  send(panel, QStringLiteral("谢谢你的支持"));
  ASSERT_TRUE(settle([&] { return !board->viewModel()->requestReplyCommentCommand().executing().get(); }));
  EXPECT_EQ(entry->landlordReply(), "谢谢你的支持");
  EXPECT_EQ(serverEntry(entry->guestBookId())->value("landlordReply").toString(), "谢谢你的支持");
  row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  EXPECT_EQ(row->replyMessageLable()->text(), "穆星遥：谢谢你的支持");
  EXPECT_TRUE(row->replyMessageButton()->isHidden());
  screen->saveScreenshot(QStringLiteral("MessageBoardFlow_star"));

  board->deleteReplyCommentAction(entry);
  ASSERT_TRUE(settle([&] { return !board->viewModel()->requestDeleteReplyCommentCommand().executing().get(); }));
  EXPECT_EQ(entry->landlordReply(), "");
  EXPECT_EQ(serverEntry(entry->guestBookId())->value("landlordReply").toString(), "");
  row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  EXPECT_FALSE(row->replyMessageButton()->isHidden());
}

TEST_F(MessageClientFlow, TheCentreFromTheMeTabShowsWhatIsUnreadAndClearsTheBadges) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  heartbeat.timerFireMethod();
  ASSERT_TRUE(settle([&] { return heartbeat.newMessageNumber() > 0 && heartbeat.newNoticeNumber() > 0; }));

  TabBar* bar = client->root()->tabBarController()->tabBar();
  screen->tap(bar, bar->tabRect(3).center());
  screen->advance(1000);
  auto* mine = qobject_cast<MineViewController*>(client->root()->tabBarController()->selectedViewController());
  ASSERT_TRUE(mine);
  const int row = int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumMessage));
  screen->tap(mine->tableView(), mine->tableView()->rectForRowAtIndexPath({0, row}).center().toPoint());
  screen->advance(1000);
  auto* centre = qobject_cast<MessageViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(centre);
  MessageListViewController* messages = centre->messageListViewController();
  NotificationListViewController* notices = centre->notificationListViewController();
  ASSERT_TRUE(settle([&] {
    return !messages->viewModel()->requestCommand().executing().get() &&
           !notices->viewModel()->requestCommand().executing().get();
  }));
  screen->advance(1000);
  EXPECT_EQ(heartbeat.newMessageNumber(), 0);
  EXPECT_EQ(heartbeat.newNoticeNumber(), 0);
  EXPECT_FALSE(centre->navigationMessageTitleViewViewController()->hasNewMessage());
  EXPECT_FALSE(centre->navigationMessageTitleViewViewController()->hasNewNotification());
  EXPECT_GT(messages->viewModel()->messageList().size(), 0);
  EXPECT_GT(notices->viewModel()->noticeList().size(), 0);
  EXPECT_EQ(centre->viewModel()->transitionType(), 1u) << "notices were unread on opening";
  screen->saveScreenshot(QStringLiteral("MessageCentreFlow_notices"));

  // A notice's target: the first leads to a picture set.
  notices->tableViewDidSelectRowAtIndexPath(notices->tableView(), {0, 0});
  screen->advance(1000);
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->postsId(), "g1");
  EXPECT_EQ(detail->postsType(), PostsTypeEnumImages);
  client->navigation()->popViewControllerAnimated(false);
  screen->advance(1000);

  Button* messagesSegment = centre->navigationMessageTitleViewViewController()->messageButton();
  screen->tap(messagesSegment, messagesSegment->rect().center());
  screen->advance(1000);
  EXPECT_EQ(centre->viewModel()->transitionType(), 0u);
  screen->saveScreenshot(QStringLiteral("MessageCentreFlow_messages"));
  messages->tableViewDidSelectRowAtIndexPath(messages->tableView(), {0, 0});
  screen->advance(1000);
  detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->postsId(), messages->viewModel()->messageList().first()->postsId());
}

}  // namespace
