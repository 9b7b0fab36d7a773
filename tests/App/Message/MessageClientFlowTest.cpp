// The client as it runs, offscreen against the sample server: a fan writes on the star's message
// board, a refused write comes back as the draft; the star's account replies to an entry and takes
// the reply back; a fan with unread messages and notices opens the message centre from the Me tab,
// the badges clear, and a message opens its post and a notice its target.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/MineViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Message/MessageListViewController.h"
#include "App/Message/MessageViewController.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationMessageTitleViewViewController.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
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

// The base fixture runs the client and the sample server. The helpers here drive the screens,
// while serverComment() and serverEntry() read the server's own data, so a test can check that a
// change arrived there and not only in the client.
class MessageClientFlow : public RunningClientFlow {
 protected:
  void TearDown() override {
    // The counts live in a shared instance, so they are put back to 0 before the base tears the
    // client down and no unread state is carried into the next test.
    HeartbeatManage::sharedInstance().setNewMessageNumber(0);
    HeartbeatManage::sharedInstance().setNewNoticeNumber(0);
    RunningClientFlow::TearDown();
  }

  // A popup that the login brought (the level-up greeting) is closed, as the user would.
  void closePopups() {
    // Closing one popup may bring up another, so this repeats until none is presented. If the same
    // popup is still there after 600 ms the loop gives up instead of spinning forever.
    while (ViewController* popup = client->navigation()->presentedViewController()) {
      popup->dismissViewControllerAnimated(false);
      screen().advance(600);
      if (client->navigation()->presentedViewController() == popup) break;
    }
  }
  MessageBoardViewController* openBoard() {
    auto* board = qobject_cast<MessageBoardViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier("MessageBoardActivity"));
    // The board is told whose it is through a bean holding just a nickname, the name that later
    // stands before the star's reply in a row.
    auto star = std::make_shared<LoginNetRespondBean>();
    star->setNickname(QStringLiteral("穆星遥"));
    board->setUserInfo(star);
    client->navigation()->pushViewController(board, true);
    screen().advance(600);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function returning void and
    // this one returns the board.
    EXPECT_TRUE(settle([&] { return !board->viewModel()->requestMessageBoardCommand().executing().get(); }));
    screen().advance(1000);
    closePopups();
    return board;
  }
  // Waits for the condition, then gives the screen 600 ms to show the outcome, even when the wait
  // failed. The result is that of the wait. A command that has not started also counts as not
  // executing, so start it before calling this.
  bool settle(const std::function<bool()>& done) {
    const bool ok = waitUntil(done);
    screen().advance(600);
    return ok;
  }
  void send(CommentsInputViewController* panel, const QString& text) {
    // Selects the whole text so that the commit below replaces it; a draft left by a refused write
    // would otherwise stay in front of the new text.
    QTest::keyClick(panel->textView()->editor(), Qt::Key_A, Qt::ControlModifier);
    // The text arrives as an input method commit, the way Chinese is typed, since single key
    // clicks cannot produce these characters. sendEvent() delivers at once, so the event can live
    // on the stack.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(panel->textView()->editor(), &commit);
    screen().advance(50);
    // Sends through the panel's command, which must accept the text. This only starts the request;
    // callers wait for its end with settle().
    ASSERT_TRUE(panel->sendCommand().execute(0));
    screen().advance(50);
  }
  // The Me tab's message row opens the centre; both lists have loaded when it returns.
  MessageViewController* openCentreFromMeTab() {
    TabBar* bar = client->root()->tabBarController()->tabBar();
    // Index 3 is the fourth tab; the cast below yields null if a different screen is selected, and
    // the caller then gets a null centre to assert on.
    screen().tap(bar, bar->tabRect(3).center());
    screen().advance(1000);
    auto* mine = qobject_cast<MineViewController*>(client->root()->tabBarController()->selectedViewController());
    if (!mine) return nullptr;
    // The row is looked up by its type rather than by a fixed number, so it stays right if the
    // order of the cells changes.
    const int row = int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumMessage));
    screen().tap(mine->tableView(), mine->tableView()->rectForRowAtIndexPath({0, row}).center().toPoint());
    screen().advance(1000);
    auto* centre = qobject_cast<MessageViewController*>(client->navigation()->topViewController());
    if (!centre) return nullptr;
    MessageListViewController* messages = centre->messageListViewController();
    NotificationListViewController* notices = centre->notificationListViewController();
    // Opening the centre loads both lists, whichever page shows, so both commands must have
    // finished before a test reads rows or badges.
    EXPECT_TRUE(settle([&] {
      return !messages->viewModel()->requestCommand().executing().get() &&
             !notices->viewModel()->requestCommand().executing().get();
    }));
    screen().advance(1000);
    return centre;
  }
  // Searches the sample server's records and gives nullopt when no id matches. Tests use the
  // result directly, so they must pass an id the server has.
  std::optional<QJsonObject> serverComment(const QString& id) {
    for (const QJsonValue& v : server().dataValue("comments").toArray())
      if (v.toObject().value("id").toString() == id) return v.toObject();
    return std::nullopt;
  }
  // The same lookup among the board's entries, used to compare an entry's reply on the server with
  // the one the client holds.
  std::optional<QJsonObject> serverEntry(const QString& id) {
    for (const QJsonValue& v : server().dataValue("guestbook").toArray())
      if (v.toObject().value("id").toString() == id) return v.toObject();
    return std::nullopt;
  }

};

TEST_F(MessageClientFlow, AFanWritesOnTheBoardAndARefusedWriteComesBackAsTheDraft) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  MessageBoardViewController* board = openBoard();
  // The first page holds 20 entries. This also makes sure that the board has loaded before the
  // write begins.
  ASSERT_EQ(board->viewModel()->messageBoard().size(), 20);
  client->tapCentre(board->messageButton());
  screen().advance(300);
  CommentsInputViewController* panel = board->commentsInputViewController();
  // The panel object belongs to the board whether it shows or not; having a presenting controller
  // is what tells that it is up.
  ASSERT_TRUE(panel->presentingViewController());
  // The sample server refuses this text. The panel still closes on sending, so the draft can only
  // be seen by opening it again.
  send(panel, QStringLiteral("一条违禁的留言"));
  ASSERT_TRUE(settle([&] { return !board->viewModel()->requestCommentCommand().executing().get(); }));
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  screen().advance(3000);  // the refusal's toast goes
  client->tapCentre(board->messageButton());
  screen().advance(300);
  EXPECT_EQ(panel->textView()->text(), "一条违禁的留言") << "the refused text is the draft again";

  // send() selects the draft first, so only the new text goes out and the refused words are not
  // sent a second time.
  send(panel, QStringLiteral("星遥加油！来自客户端的留言"));
  // A successful write is followed by a reload of the board. Waiting for the write alone could
  // find the list empty or old, and first() below needs at least one item.
  ASSERT_TRUE(settle([&] {
    return !board->viewModel()->requestCommentCommand().executing().get() &&
           !board->viewModel()->requestMessageBoardCommand().executing().get() &&
           !board->viewModel()->messageBoard().isEmpty();
  }));
  const auto first = board->viewModel()->messageBoard().first();
  EXPECT_EQ(first->content(), "星遥加油！来自客户端的留言");
  auto* row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  // The fan's own entry is headed 我 instead of the nickname.
  EXPECT_EQ(row->nicknameLable()->text(), "我");
  screen().saveScreenshot(QStringLiteral("MessageBoardFlow_fan"));
}

TEST_F(MessageClientFlow, TheStarRepliesToAnEntryAndTakesTheReplyBack) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  MessageBoardViewController* board = openBoard();
  // The star answers entries here and does not write them, so the button the fan used is hidden.
  EXPECT_TRUE(board->messageButton()->isHidden());
  const auto entry = board->viewModel()->messageBoard().first();
  // The reply button shows only for an entry without a reply, so the test depends on the sample's
  // first entry having none.
  ASSERT_TRUE(entry->landlordReply().isEmpty());
  auto* row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  ASSERT_FALSE(row->replyMessageButton()->isHidden());
  client->tapCentre(row->replyMessageButton());
  screen().advance(300);
  CommentsInputViewController* panel = board->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  EXPECT_EQ(panel->placeholder(), QStringLiteral("回复 %1:").arg(entry->publisher()->nickname()));
  send(panel, QStringLiteral("谢谢你的支持"));
  ASSERT_TRUE(settle([&] { return !board->viewModel()->requestReplyCommentCommand().executing().get(); }));
  // `entry` was fetched before the reply was sent, so this shows that the same object was updated
  // in place. The server's record and the row's text are then checked as well.
  EXPECT_EQ(entry->landlordReply(), "谢谢你的支持");
  EXPECT_EQ(serverEntry(entry->guestBookId())->value("landlordReply").toString(), "谢谢你的支持");
  // The cell is asked for again after the change, so the checks read the row as the table now
  // shows it.
  row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  EXPECT_EQ(row->replyMessageLable()->text(), "穆星遥：谢谢你的支持");
  EXPECT_TRUE(row->replyMessageButton()->isHidden());
  screen().saveScreenshot(QStringLiteral("MessageBoardFlow_star"));

  // Takes the reply back by calling the board's action directly. The entry itself stays: its reply
  // becomes empty in the client and on the server, and the reply button returns.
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
  // Fires the heartbeat by hand instead of waiting for its timer. Its requests are answered later,
  // hence the wait below.
  heartbeat.timerFireMethod();
  // Both counts must be above 0 first, or the checks for 0 after opening would pass without
  // anything having been cleared.
  ASSERT_TRUE(settle([&] { return heartbeat.newMessageNumber() > 0 && heartbeat.newNoticeNumber() > 0; }));

  MessageViewController* centre = openCentreFromMeTab();
  ASSERT_TRUE(centre);
  MessageListViewController* messages = centre->messageListViewController();
  NotificationListViewController* notices = centre->notificationListViewController();
  EXPECT_EQ(heartbeat.newMessageNumber(), 0);
  EXPECT_EQ(heartbeat.newNoticeNumber(), 0);
  EXPECT_FALSE(centre->navigationMessageTitleViewViewController()->hasNewMessage());
  EXPECT_FALSE(centre->navigationMessageTitleViewViewController()->hasNewNotification());
  EXPECT_GT(messages->viewModel()->messageList().size(), 0);
  EXPECT_GT(notices->viewModel()->noticeList().size(), 0);
  // Messages were unread too, but notices take precedence, so the centre opens on page 1.
  EXPECT_EQ(centre->viewModel()->transitionType(), 1u) << "notices were unread on opening";
  screen().saveScreenshot(QStringLiteral("MessageCentreFlow_notices"));

  // A notice's target: the first leads to a picture set.
  notices->tableViewDidSelectRowAtIndexPath(notices->tableView(), {0, 0});
  screen().advance(1000);
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->postsId(), "g1");
  EXPECT_EQ(detail->postsType(), PostsTypeEnumImages);
  // Goes back to the centre, whose title is needed for the tap on the messages segment.
  client->navigation()->popViewControllerAnimated(false);
  screen().advance(1000);

  Button* messagesSegment = centre->navigationMessageTitleViewViewController()->messageButton();
  screen().tap(messagesSegment, messagesSegment->rect().center());
  screen().advance(1000);
  EXPECT_EQ(centre->viewModel()->transitionType(), 0u);
  screen().saveScreenshot(QStringLiteral("MessageCentreFlow_messages"));
  messages->tableViewDidSelectRowAtIndexPath(messages->tableView(), {0, 0});
  screen().advance(1000);
  detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(detail);
  // Compared with the first message's own post, not a fixed id, so the check follows whatever the
  // sample server sent.
  EXPECT_EQ(detail->postsId(), messages->viewModel()->messageList().first()->postsId());
}

// A post's author opens, from the message centre, the message about a comment on their post and
// answers the comment from its row: the post comes by id, its first comment page ahead of it. The
// post has no pictures, whose arrival would lay the rows out again.
TEST_F(MessageClientFlow, TheAuthorAnswersACommentOnAPostOpenedFromTheMessageCentre) {
  const QString author = QStringLiteral("5a3c9e1d7b2f40c8e6d10002");  // 晚风 wrote f5, a text post
  const QString fan = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");     // 星光
  const qint64 at = 1765600000000;
  // The comment, the post's count and the message are put on the server before the login, so that
  // the client finds them from its first request on.
  server().updateData([&](SampleData& data) {
    QJsonArray comments = data.value(QStringLiteral("comments")).toArray();
    // The empty landlordReply leaves the comment open for an answer; with a reply in it the row
    // would offer no reply button.
    comments.append(QJsonObject{{"id", "c-f5"}, {"postId", "f5"}, {"createTime", at}, {"time", at},
                                {"content", "沙发！"}, {"publisher", fan}, {"landlordReply", ""}});
    data.setValue(QStringLiteral("comments"), comments);
    QJsonArray posts = data.value(QStringLiteral("posts")).toArray();
    for (int i = 0; i < posts.size(); ++i) {
      // toObject() gives a copy, so the changed post has to be written back into the array, and
      // the array into the data, for the count to take effect.
      QJsonObject post = posts.at(i).toObject();
      if (post.value("id").toString() == "f5") post["commentNum"] = 1;
      posts[i] = post;
    }
    data.setValue(QStringLiteral("posts"), posts);
    QJsonArray messages = data.value(QStringLiteral("messages")).toArray();
    // Put in front so that it is the first row of the author's list, the one opened below.
    // Receiver is the author and publisher the fan, and commentId and postsId point at the records
    // prepared above.
    messages.prepend(QJsonObject{{"id", "m-author"}, {"receiver", author}, {"createTime", at}, {"messageType", 1},
                                 {"commentId", "c-f5"}, {"postsId", "f5"}, {"publisher", fan},
                                 {"commentPublishTime", at}, {"commentContent", "沙发！"},
                                 {"postsContent", "澜星的分享 5"}, {"status", "评论了你："}, {"commentType", 1}});
    data.setValue(QStringLiteral("messages"), messages);
  });
  ASSERT_TRUE(logIn(QStringLiteral("13800000002")));
  closePopups();
  MessageViewController* centre = openCentreFromMeTab();
  ASSERT_TRUE(centre);
  MessageListViewController* messages = centre->messageListViewController();
  ASSERT_FALSE(messages->viewModel()->messageList().isEmpty());
  // Makes sure the prepared message really came first before row 0 is tapped.
  ASSERT_EQ(messages->viewModel()->messageList().first()->postsId(), "f5");
  messages->tableViewDidSelectRowAtIndexPath(messages->tableView(), {0, 0});
  screen().advance(1000);
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_TRUE(detail);
  // The detail screen has no view model until the post has arrived, so that is tested first. The
  // comments come separately, and both must be there before a cell is asked for.
  ASSERT_TRUE(settle([&] {
    return detail->detailViewModel() && detail->commentListViewModel()->commandList().size() == 1 &&
           !detail->commentListViewModel()->requestCommentListCommand().executing().get();
  }));

  const auto row = detail->commentListViewModel()->commandList().first();
  // The comment is item 0 of the list but row 2 of the table, as two other rows stand above it.
  auto* cell = qobject_cast<CommentsTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->replyButton()->isVisible()) << "the author may answer";
  client->tapCentre(cell->replyButton());
  screen().advance(300);
  CommentsInputViewController* panel = detail->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  // The message and comment carry only the fan's id; the nickname in the placeholder was looked up
  // from it.
  EXPECT_EQ(panel->placeholder(), QStringLiteral("回复 星光:"));
  send(panel, QStringLiteral("谢谢你来坐沙发"));
  ASSERT_TRUE(settle([&] { return !detail->commentListViewModel()->requestReplyCommentCommand().executing().get(); }));
  // The reply must reach three places: the comment object fetched before sending, the server's
  // record, and the row's text below.
  EXPECT_EQ(row->comment()->landlordReply(), "谢谢你来坐沙发");
  EXPECT_EQ(serverComment("c-f5")->value("landlordReply").toString(), "谢谢你来坐沙发");
  cell = qobject_cast<CommentsTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->replyButton()->isVisible()) << "answered";
  // The detail row sets the author's name off with a narrow colon and a space, where the message
  // board's reply uses a wide colon.
  EXPECT_EQ(cell->replyLable()->text(), "晚风: 谢谢你来坐沙发");
  screen().saveScreenshot(QStringLiteral("MessageCentreFlow_authorReplied"));
}

}  // namespace
