// The message board's entry cell and screen over scripted answers: the cell's rules by who looks at
// whose entry, paging with the overlay's states, the room for the write button, a failed write whose
// text comes back as the panel's draft, and replies and deletions landing on the entry they were
// sent for. Pictures of the board go to the test artefacts folder.

#include "support/TestUsers/TestUser.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Message/MessageBoardHeadTableViewCell.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QJsonArray>
#include <QTest>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The star's id is the one the login manager is initialised with, and the same user is set as the
// board's owner. Logging in as this user therefore gives the star's view of the board. The three
// levels differ so that a title icon can be traced to its user.
const auto kBoardStar = testUser(AppLayerConstant::STAR_ID_OF_MXY(), QStringLiteral("穆星遥"), 8);
const auto kBoardFan = testUser(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"), QStringLiteral("星光"), 3);
const auto kBoardOtherFan = testUser(QStringLiteral("5a3c9e1d7b2f40c8e6d10002"), QStringLiteral("晚风"), 5);

// Builds an entry three hours old by the scheduler's clock, which the cell shows as "3小时前". The
// reply and the visit flag are set together: an empty reply means an unanswered entry with the
// flag off.
std::shared_ptr<GuestBook> boardEntry(const QString& id, const std::shared_ptr<LoginNetRespondBean>& by,
                                      const QString& text, const QString& reply = QString()) {
  auto entry = std::make_shared<GuestBook>();
  entry->setGuestBookId(id);
  entry->setPublisher(by);
  entry->setContent(text);
  entry->setTime(Scheduler::current().now().toMSecsSinceEpoch() - 3 * 3600 * 1000);
  entry->setLandlordReply(reply);
  entry->setIsMxyVisit(!reply.isEmpty());
  return entry;
}

QJsonObject userJson(const std::shared_ptr<LoginNetRespondBean>& user) {
  return QJsonObject{{"id", user->userId()}, {"nickname", user->nickname()}, {"level", user->level()}, {"type", 2}};
}

// A board page of `count` entries from `first`, written by the two fans in turn; every third
// answered by the star.
QByteArray boardAnswer(int first, int count, bool isLastPage) {
  // Ids count from 0 and the visible numbers from 1, so "gb0" reads "留言 1". Every fourth entry,
  // starting with the second, has a long text, which varies the rows on one page.
  QJsonArray list;
  const qint64 nowMs = Scheduler::current().now().toMSecsSinceEpoch();
  for (int i = first; i < first + count; ++i) {
    // With first 0 and count 4 only index 2 is answered. The reply tests rely on entries 0 and 1
    // being unanswered, and the deletion test on entry 2 having a reply.
    const bool answered = i % 3 == 2;
    // Entries get older by half an hour each: index 0 is 30 minutes old and index 19 is 10 hours
    // old. The qint64 keeps the millisecond product out of int arithmetic.
    list.append(QJsonObject{{"id", QStringLiteral("gb%1").arg(i)},
                            {"time", nowMs - qint64(i + 1) * 1800 * 1000},
                            {"content", (i % 4 == 1 ? QStringLiteral("留言 %1：第一次来留言板，星遥的新歌单曲循环了一整天，"
                                                                     "希望巡演能来我们城市！")
                                                    : QStringLiteral("留言 %1：星遥加油！"))
                                            .arg(i + 1)},
                            {"publisher", userJson(i % 2 ? kBoardOtherFan : kBoardFan)},
                            {"landlordReply", answered ? QStringLiteral("谢谢你的支持～") : QString()},
                            {"isMxyVisit", answered}});
  }
  // The total stays 45 whatever the count. The paging test expects the footer to go after 25 rows,
  // so the isLastPage flag has to decide that and not the total.
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""},
                                   {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}, {"total", 45}}}})
      .toJson(QJsonDocument::Compact);
}

// Status 1 is a success and status 0 a refusal, whose msg is the text the user gets to see as a
// toast when a write fails.
const QByteArray kBoardDone = R"({"status":1,"msg":"","data":{}})";
const QByteArray kBoardRefused = R"({"status":0,"msg":"留言含有违禁内容"})";

// The star's login session, pictures answered from a fake.
struct BoardBase : testing::Test {
  // The fresh singletons are members and so are in place before this body runs; the star id goes
  // into this test's own login manager.
  BoardBase() {
    LoginManager::sharedInstance().initWithStarId(AppLayerConstant::STAR_ID_OF_MXY());
    ImageLoaderRegistry::setDefault(loader);
  }
  // The registry outlives the test, so the fake is taken out again and does not reach the next
  // one.
  ~BoardBase() override { ImageLoaderRegistry::setDefault(nullptr); }
  // A null user stands for nobody being logged in.
  static void logIn(const std::shared_ptr<LoginNetRespondBean>& user) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  }

  ScopedFreshSingleton<LoginManager> session;
  ScopedFreshSingleton<CacheManageSingleton> caches;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
};

// ---- the entry cell ----

struct BoardCell : BoardBase {
  BoardCell() { screen.window().setRootViewController(host); }
  // This body runs before the members and the base are destroyed, so work still queued on the
  // clock runs while the screen, the image loader and the singletons exist.
  ~BoardCell() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Makes the cell as the current viewer sees it, so tests that depend on the viewer call logIn
  // first. The entry is set before the height is asked for, because the text and the reply decide
  // the height. The caller deletes the cell.
  MessageBoardTableViewCell* cellFor(const std::shared_ptr<GuestBook>& entry) {
    auto* cell = new MessageBoardTableViewCell(host->view());
    cell->setUserInfo(kBoardStar);
    cell->setGuestBook(entry);
    cell->setGeometry(0, 20, 375, cell->heightForWidth(375));
    cell->show();
    screen.advance(20);
    return cell;
  }

  ScreenFixture screen;
  ViewController* host = new ViewController;
};

TEST_F(BoardCell, ShowsWhatWhoeverLooksMaySeeOfAnEntry) {
  // Three rules meet in this table. The reply button is there only for the star on an unanswered
  // entry, the writer sees "我" in place of the nickname, and an answer shows to fans and star
  // alike as the star's nickname, a colon and the text. The two spacings follow the answer and not
  // the viewer: 13 and 0 without one, 30 and 13 with one.
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> viewer;
    std::shared_ptr<GuestBook> entry;
    bool replyButtonShown;
    const char* nickname;
    const char* replyLine;
    bool replyIconShown;
    int replySpace, toBottom;
  } cases[] = {
      {"nobody, unanswered", nullptr, boardEntry("a", kBoardFan, "加油"), false, "星光", "", false, 13, 0},
      {"the writer", kBoardFan, boardEntry("a", kBoardFan, "加油"), false, "我", "", false, 13, 0},
      {"another fan, answered", kBoardOtherFan, boardEntry("a", kBoardFan, "加油", "谢谢"), false, "星光",
       "穆星遥：谢谢", true, 30, 13},
      {"the star, unanswered", kBoardStar, boardEntry("a", kBoardFan, "加油"), true, "星光", "", false, 13, 0},
      {"the star, answered", kBoardStar, boardEntry("a", kBoardFan, "加油", "谢谢"), false, "星光", "穆星遥：谢谢",
       true, 30, 13},
  };
  for (const auto& c : cases) {
    logIn(c.viewer);
    MessageBoardTableViewCell* cell = cellFor(c.entry);
    // isHidden() reads the widget's own flag, so the result does not depend on whether the parents
    // are on screen.
    EXPECT_EQ(!cell->replyMessageButton()->isHidden(), c.replyButtonShown) << c.name;
    EXPECT_EQ(cell->nicknameLable()->text(), QString::fromUtf8(c.nickname)) << c.name;
    EXPECT_EQ(cell->replyMessageLable()->text(), QString::fromUtf8(c.replyLine)) << c.name;
    EXPECT_EQ(!cell->replayIconImageView()->isHidden(), c.replyIconShown) << c.name;
    EXPECT_EQ(!cell->replySpaceLineView()->isHidden(), c.replyIconShown) << c.name;
    EXPECT_EQ(cell->replySpaceLayoutConstraint()->constant(), c.replySpace) << c.name;
    EXPECT_EQ(cell->toBottomLayoutConstraint()->constant(), c.toBottom) << c.name;
    // The icon follows the writer's level, 3, and stays the same when the viewer has level 5 or 8.
    EXPECT_EQ(cell->honoraryTitleImageName(), "honorary_title_icon_3.png") << c.name;
    EXPECT_EQ(cell->timeLable()->text(), "3小时前") << c.name;
    delete cell;
  }
}

TEST_F(BoardCell, OnlyTheStarsUnansweredRowsReplyWhenSelectedAndLongPressReportsOnce) {
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> viewer;
    QString reply;
    int replies;
  } cases[] = {
      {"fan", kBoardFan, QString(), 0},
      {"star, unanswered", kBoardStar, QString(), 1},
      {"star, answered", kBoardStar, QStringLiteral("谢谢"), 0},
  };
  for (const auto& c : cases) {
    logIn(c.viewer);
    const auto entry = boardEntry("a", kBoardOtherFan, "加油", c.reply);
    MessageBoardTableViewCell* cell = cellFor(entry);
    int replies = 0;
    std::shared_ptr<GuestBook> reported;
    cell->setTapReplyActionBlock([&](const std::shared_ptr<GuestBook>& e) { ++replies, reported = e; });
    // Selecting and deselecting are both sent; a count of 1 shows that only one of them triggers
    // the reply.
    cell->setSelected(true);
    cell->setSelected(false);
    EXPECT_EQ(replies, c.replies) << c.name;
    // For the rows that do not reply the block never runs and the reported entry stays null, so
    // there is nothing to compare.
    if (c.replies) {
      EXPECT_EQ(reported, entry) << c.name;
    }
    delete cell;
  }

  logIn(kBoardStar);
  // The entry has an answer so that the reply label, which receives the press, has text and
  // therefore an area to hit.
  const auto entry = boardEntry("a", kBoardOtherFan, "加油", QStringLiteral("谢谢"));
  MessageBoardTableViewCell* cell = cellFor(entry);
  int presses = 0;
  // Compares the shared pointers, so a press counts only if it reports this very entry object.
  cell->setTapLongPressGestureActionBlock([&](const std::shared_ptr<GuestBook>& e) { presses += e == entry; });
  QWidget* reply = cell->replyMessageLable();
  screen.press(reply, reply->rect().center());
  screen.advance(500);
  screen.release(reply, reply->rect().center());
  EXPECT_EQ(presses, 0) << "shorter than 0.8 s";
  screen.press(reply, reply->rect().center());
  // The press is held well past 0.8 s and then released; a count of 1 shows that neither the
  // longer hold nor the release reports it again.
  screen.advance(1500);
  screen.release(reply, reply->rect().center());
  EXPECT_EQ(presses, 1);
  delete cell;
}

TEST_F(BoardCell, TheFirstRowHasTheTopGapAndTheLastNoBottomGap) {
  MessageBoardTableViewCell* cell = cellFor(boardEntry("a", kBoardFan, "加油"));
  EXPECT_EQ(cell->topLineLayoutConstraint()->constant(), 0);
  EXPECT_EQ(cell->bottomLineLayoutConstraint()->constant(), 10);
  // The plain height already holds the 10-point bottom gap and no top gap. Swapping one gap for
  // the other leaves the height as it was, and having both adds 10.
  const int plain = cell->heightForWidth(375);
  cell->setShowTopLine(true);
  cell->setHiddenBottomLine(true);
  EXPECT_EQ(cell->topLineLayoutConstraint()->constant(), 10);
  EXPECT_EQ(cell->bottomLineLayoutConstraint()->constant(), 0);
  EXPECT_EQ(cell->heightForWidth(375), plain);
  cell->setHiddenBottomLine(false);
  EXPECT_EQ(cell->heightForWidth(375), plain + 10);
  delete cell;
}

TEST_F(BoardCell, TheHeaderReportsItsButtonAndShowsItsLineOnlyWhenAsked) {
  auto* head = new MessageBoardHeadTableViewCell(host->view());
  head->setGeometry(0, 20, 375, MessageBoardHeadTableViewCell::kHeight);
  head->show();
  int taps = 0;
  head->setTapMessageActionBlock([&] { ++taps; });
  screen.advance(20);
  EXPECT_TRUE(head->lineView()->isHidden());
  head->setShowBottomLine(true);
  EXPECT_FALSE(head->lineView()->isHidden());
  // Switched off again because a setter that could only show the line would pass the check above.
  head->setShowBottomLine(false);
  EXPECT_TRUE(head->lineView()->isHidden());
  screen.tap(head->messageButton(), head->messageButton()->rect().center());
  EXPECT_EQ(taps, 1);
  delete head;
}

// ---- the screen ----

struct BoardScreen : BoardBase {
  // The order matters. The viewer is logged in first because the layout depends on who looks, and
  // the scripted transport is in place before the controller exists because opening the board
  // sends the first list request by itself. That request is left unanswered for the test. A test
  // may call this again once it has taken the previous board down.
  void open(const std::shared_ptr<LoginNetRespondBean>& viewer) {
    logIn(viewer);
    seams.useTransport(netLayer);
    board = new MessageBoardViewController;
    board->setUserInfo(kBoardStar);
    screen.window().setRootViewController(new NavigationController(board));
    screen.advance(500);
  }
  // The panel is dismissed while the board is still in the window, and only then is the root
  // removed and the queued work run. Tests that take the board down themselves set the pointer to
  // null, which skips the first step.
  ~BoardScreen() override {
    if (board && board->commentsInputViewController()->presentingViewController())
      board->commentsInputViewController()->dismiss();
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Answers what is waiting and then moves the clock on, so that the screen has dealt with the
  // answer before the test looks at it.
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  // Gives the parameters in the order of sending, so last() is the newest request. The slash is
  // part of the match because "deleteguestbookreply" also ends in "guestbookreply" and would
  // otherwise be counted as a reply.
  QList<QVariantMap> sent(const QString& operation) const {
    QList<QVariantMap> params;
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1Char('/') + operation)) params << request.httpParams;
    return params;
  }
  // Moves the clock by 300 ms before reading the state, so it is not a mere getter: anything due
  // in that time happens first.
  int overlay() {
    screen.advance(300);
    return board->preloadViewController()->type();
  }
  // Types in the open panel and sends.
  void send(const QString& text) {
    CommentsInputViewController* panel = board->commentsInputViewController();
    // Typed over whatever the panel shows, as an input method commits it.
    QTest::keyClick(panel->textView()->editor(), Qt::Key_A, Qt::ControlModifier);
    // The commit replaces the selection made by Ctrl+A. Without that selection a draft shown in
    // the panel would stay, and the new text would be added to it.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(panel->textView()->editor(), &commit);
    screen.advance(50);
    // True means only that the command ran, not that a request went out: a second send during a
    // running one passes here and stays in the panel. A failed assertion leaves this helper but
    // not the test that called it.
    ASSERT_TRUE(panel->sendCommand().execute(0));
    screen.advance(50);
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  // Declared after the transport and so destroyed before it.
  ScopedEngineSeams seams;
  MessageBoardViewController* board = nullptr;
};

TEST_F(BoardScreen, PagesTheBoardWithItsOverlayAndFooter) {
  open(kBoardFan);
  EXPECT_EQ(board->navigationItem()->title(), "留言板");
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // Opening the screen is enough to ask for the first page, and it asks once.
  ASSERT_EQ(sent("guestbooklist").size(), 1);
  EXPECT_EQ(sent("guestbooklist").last().value("userId").toString(), AppLayerConstant::STAR_ID_OF_MXY());
  answer(boardAnswer(0, 20, false));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(board->tableView()->numberOfRowsInSection(0), 20);
  EXPECT_FALSE(board->binder()->loadMoreFooter()->isHidden());
  screen.saveScreenshot(QStringLiteral("MessageBoard_fan"));

  // Asks for more through the view model instead of scrolling the table. The offset is the number
  // of rows already loaded, 20, and the five new entries are appended to make 25.
  board->viewModel()->requestMessageBoardCommand().execute(ListRequestDirectionEnumMore);
  EXPECT_EQ(sent("guestbooklist").last().value("offset").toLongLong(), 20);
  answer(boardAnswer(20, 5, true));
  EXPECT_EQ(board->tableView()->numberOfRowsInSection(0), 25);
  EXPECT_TRUE(board->binder()->loadMoreFooter()->isHidden());

  // A failed refresh leaves nothing and offers retry, without a toast.
  board->viewModel()->requestMessageBoardCommand().execute(ListRequestDirectionEnumRefresh);
  // Emptied at once: a row the table asks for before the answer is a plain 10-point one.
  EXPECT_TRUE(board->viewModel()->messageBoard().isEmpty());
  // Calls the table's delegate method directly for row 0 while the list is empty; it must not
  // reach into the list.
  EXPECT_EQ(board->tableViewHeightForRowAtIndexPath(board->tableView(), {0, 0}), 10);
  // Asked for outside the table's own pass, the row is the test's to free.
  const std::unique_ptr<TableViewCell> plain(board->tableViewCellForRowAtIndexPath(board->tableView(), {0, 0}));
  EXPECT_EQ(qobject_cast<MessageBoardTableViewCell*>(plain.get()), nullptr);
  answer(kBoardRefused);
  EXPECT_EQ(overlay(), PreloadTypeEnumReload);
  EXPECT_TRUE(toasts().isEmpty());
  screen.saveScreenshot(QStringLiteral("MessageBoard_retry"));
  Button* retry = board->preloadViewController()->reloadButton();
  // The retry button starts over: the overlay goes back to loading and the new request has offset
  // 0.
  screen.tap(retry, retry->rect().center());
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  EXPECT_EQ(sent("guestbooklist").last().value("offset").toLongLong(), 0);
  // A successful answer without entries ends in the empty state, whereas the refusal above ended
  // in the reload state.
  answer(R"({"status":1,"msg":"","data":{"list":[],"isLastPage":true}})");
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
  screen.saveScreenshot(QStringLiteral("MessageBoard_empty"));
}

TEST_F(BoardScreen, TheWriteButtonTakesRoomForEverybodyButTheStar) {
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> viewer;
    int bottom;
  } cases[] = {{"nobody", nullptr, 41}, {"fan", kBoardFan, 41}, {"star", kBoardStar, 0}};
  // Each round builds the whole screen anew, because the viewer has to be logged in before the
  // controller is made.
  for (const auto& c : cases) {
    open(c.viewer);
    EXPECT_EQ(board->tableViewToBottomLayoutConstraint()->constant(), c.bottom) << c.name;
    EXPECT_EQ(board->messageButton()->isHidden(), c.bottom == 0) << c.name;
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a view 600 high,
    // a table from 0 with height 559 has bottom() 558, and 600 - 558 - 1 gives 41.
    EXPECT_EQ(board->view()->height() - board->tableView()->geometry().bottom() - 1, c.bottom) << c.name;
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    // Cleared so that the destructor does not use a board that has already been taken out of the
    // window.
    board = nullptr;
  }
}

TEST_F(BoardScreen, AFailedWriteComesBackAsTheDraftAndASuccessfulOneReloads) {
  open(kBoardFan);
  answer(boardAnswer(0, 3, true));
  screen.tap(board->messageButton(), board->messageButton()->rect().center());
  screen.advance(100);
  CommentsInputViewController* panel = board->commentsInputViewController();
  ASSERT_TRUE(panel->presentingViewController());
  EXPECT_EQ(panel->placeholder(), "写留言...");
  // The spaces around the text matter here: the request carries the trimmed text, while the draft
  // keeps what was typed, spaces included.
  send(QStringLiteral("  违禁的留言 "));
  EXPECT_EQ(panel->presentingViewController(), nullptr) << "the panel closes as soon as the text goes";
  ASSERT_EQ(sent("writeguestbook").size(), 1);
  EXPECT_EQ(sent("writeguestbook").last().value("content").toString(), "违禁的留言");
  answer(kBoardRefused);
  EXPECT_EQ(toasts(), QStringList{"留言含有违禁内容"});
  // The draft of a new message is kept under the writer's user id; the draft of a reply is kept
  // under the id of the entry.
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(kBoardFan->userId()), "  违禁的留言 ");

  screen.advance(3000);
  screen.tap(board->messageButton(), board->messageButton()->rect().center());
  screen.advance(100);
  EXPECT_EQ(panel->textView()->text(), "  违禁的留言 ") << "opening again shows the text that did not go";
  send(QStringLiteral("星遥加油"));
  // Counted after sending and before the answer, so the one extra list request can only come from
  // the successful write.
  const auto pages = sent("guestbooklist").size();
  answer(R"({"status":1,"msg":"","data":{"id":"gb99"}})");
  EXPECT_EQ(sent("guestbooklist").size(), pages + 1) << "a written message reloads the board";
  EXPECT_EQ(sent("guestbooklist").last().value("offset").toLongLong(), 0);
  // Success leaves no draft behind, although the first attempt had stored one under this key.
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(kBoardFan->userId()), "");
}

TEST_F(BoardScreen, ARepliesAndDeletionsLandOnTheEntryTheyWereSentFor) {
  open(kBoardStar);
  answer(boardAnswer(0, 4, true));
  // The list holds shared pointers to the entries the view model works on, so the changes made by
  // later answers can be read from these copies.
  const auto entries = board->viewModel()->messageBoard();
  ASSERT_EQ(entries.size(), 4);
  const auto first = entries.at(0);
  const auto second = entries.at(1);

  board->showCommentViewAndReplyCommentAction(first);
  screen.advance(100);
  send(QStringLiteral("谢谢你"));
  EXPECT_EQ(sent("guestbookreply").last().value("guestbookId").toString(), first->guestBookId());
  // Meanwhile the star opens a reply to another entry and closes it unsent.
  board->showCommentViewAndReplyCommentAction(second);
  screen.advance(100);
  // The panel was last opened for the second entry when the answer to the first reply arrives. A
  // reply applied to whatever entry the panel was last opened for would land on the wrong one.
  board->commentsInputViewController()->dismiss();
  answer(kBoardDone);
  EXPECT_EQ(first->landlordReply(), "谢谢你");
  EXPECT_TRUE(first->isMxyVisit());
  EXPECT_EQ(second->landlordReply(), "");
  // The table gives no cell for a row it is not showing, so the pointer is checked before use. The
  // row must show the new reply without the list being requested again.
  auto* row = static_cast<MessageBoardTableViewCell*>(board->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->replyMessageLable()->text(), "穆星遥：谢谢你");
  EXPECT_TRUE(row->replyMessageButton()->isHidden());
  screen.saveScreenshot(QStringLiteral("MessageBoard_star"));

  // A failed reply: the text is the entry's draft again.
  board->showCommentViewAndReplyCommentAction(second);
  screen.advance(100);
  send(QStringLiteral("收到"));
  answer(kBoardRefused);
  EXPECT_EQ(second->landlordReply(), "");
  // The refused text is stored under the entry's id and the entry itself stays unanswered.
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(second->guestBookId()), "收到");

  // Index 2 is the one entry the scripted page delivers with an answer.
  const auto answered = entries.at(2);
  ASSERT_FALSE(answered->landlordReply().isEmpty());
  board->deleteReplyCommentAction(answered);
  EXPECT_EQ(sent("deleteguestbookreply").last().value("guestbookId").toString(), answered->guestBookId());
  // The same overlap as with the reply: another entry is opened and closed while the deletion
  // waits for its answer, and the deletion must still clear the entry it was sent for.
  board->showCommentViewAndReplyCommentAction(second);
  screen.advance(100);
  board->commentsInputViewController()->dismiss();
  answer(kBoardDone);
  EXPECT_EQ(answered->landlordReply(), "");
  EXPECT_FALSE(answered->isMxyVisit());
  // The reply written earlier in this test has to survive the deletion.
  EXPECT_FALSE(first->landlordReply().isEmpty());
}

// Replies and new messages follow the same rule, one request at a time, but differ in operation,
// refusal text and success body, so both run through one sequence.
TEST_F(BoardScreen, ASecondSendWhileOneRunsStaysInTheOpenPanelAndSaysWhy) {
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> viewer;
    const char* operation;
    const char* reason;
    QByteArray success;
  } cases[] = {
      {"a reply", kBoardStar, "guestbookreply", "有回复正在发送中.", kBoardDone},
      {"a message", kBoardFan, "writeguestbook", "有留言正在发送中.", R"({"status":1,"msg":"","data":{"id":"gb99"}})"},
  };
  for (const auto& c : cases) {
    const QString operation = QString::fromLatin1(c.operation);
    open(c.viewer);
    answer(boardAnswer(0, 4, true));
    const auto entries = board->viewModel()->messageBoard();
    ASSERT_EQ(entries.size(), 4) << c.name;
    // The row matters only for the star, who answers a given entry; a fan's message belongs to the
    // board as a whole and ignores it.
    const auto write = [&](int row) {
      if (c.viewer == kBoardStar)
        board->showCommentViewAndReplyCommentAction(entries.at(row));
      else
        board->showCommentViewAndCommentAction();
      screen.advance(100);
    };
    CommentsInputViewController* panel = board->commentsInputViewController();

    write(0);
    send(QStringLiteral("第一条"));
    ASSERT_EQ(sent(operation).size(), 1) << c.name;
    EXPECT_EQ(panel->presentingViewController(), nullptr) << c.name << ": the first text went";
    write(1);
    send(QStringLiteral("第二条"));
    // The count is still 1 because the second text is held back on the client and never reaches
    // the transport.
    EXPECT_EQ(sent(operation).size(), 1) << c.name << ": one at a time";
    EXPECT_NE(panel->presentingViewController(), nullptr) << c.name << ": a text that did not go keeps its panel";
    EXPECT_EQ(panel->textView()->text(), "第二条") << c.name;
    EXPECT_EQ(toasts(), QStringList{c.reason}) << c.name;
    // The refused second send must not take down the progress display of the first.
    EXPECT_TRUE(board->hud()->isShowing()) << c.name << ": the first is still on its way";
    screen.advance(500);  // the toast has faded in
    if (c.viewer == kBoardStar) screen.saveScreenshot(QStringLiteral("MessageBoard_second_reply_refused"));

    // Once the first has its answer, the same panel sends the second.
    answer(c.success);
    EXPECT_FALSE(board->hud()->isShowing()) << c.name;
    EXPECT_NE(panel->presentingViewController(), nullptr) << c.name;
    // Runs the command directly instead of calling send(), which would type the text again; this
    // way the request shows that the panel had kept it.
    ASSERT_TRUE(panel->sendCommand().execute(0)) << c.name;
    screen.advance(50);
    ASSERT_EQ(sent(operation).size(), 2) << c.name;
    EXPECT_EQ(sent(operation).last().value("content").toString(), "第二条") << c.name;
    EXPECT_EQ(panel->presentingViewController(), nullptr) << c.name;
    answer(c.success);
    // A fan's message leaves no reply on an entry, so only the star's case has something to check:
    // each text sits on the entry it was written for.
    if (c.viewer == kBoardStar) {
      EXPECT_EQ(entries.at(0)->landlordReply(), "第一条");
      EXPECT_EQ(entries.at(1)->landlordReply(), "第二条");
    }

    screen.advance(3000);
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    board = nullptr;
    // The next case starts with an empty request list; open() puts the new layer in place as the
    // transport.
    netLayer = std::make_shared<ScriptedNetLayer>();
  }
}

}  // namespace
