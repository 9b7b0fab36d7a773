// The comment thread of a post against the sample server, through the HTTP layer: pages by anchor,
// sending, the author's reply and its deletion, deleting a comment shown at once and put back when
// refused, the server's refusals, and the requests that send nothing without a user or a post.

#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRespondBean.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

const char kCommentsFanPhone[] = "13800000001";      // 星光, author of no commented post
const char kCommentsAuthorPhone[] = "13800000002";   // 晚风, author of the fans' post f1
const char kCommentsStarPhone[] = "13800000000";
// The star's log-in passes a password, while the two fans' log-ins pass just the phone number.
const char kCommentsStarPassword[] = "star2015";

// Holds one view model, set to the post s1, over the sample server. The tests run its commands and
// then compare three things: the rows it lists, the request the server last received, and the data
// the server keeps. The helpers below read that data directly, so the expected values do not come
// from the code under test.
class CommentThread : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // Answers change the shared models and the user is kept, as start-up wires the engine.
    seams().useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    // The default post; a test about another thread calls setPosts() again before its first
    // request. This comes after the base set-up because postNamed() reads the server's data.
    thread.setPosts(postNamed("s1"));
  }

  // The post as a list would hold it: its id and kind (the kind picks the comment type).
  std::shared_ptr<Posts> postNamed(const QString& id) {
    // Copies just the id and kind, not the count of comments, so a commentNum() seen later comes
    // from the view model's work.
    for (const QJsonValue& v : server().dataValue("posts").toArray())
      if (v.toObject().value("id").toString() == id)
        return makeModel<Posts>(QJsonObject{{"id", id}, {"postsType", v.toObject().value("postsType")}});
    // An id the server does not hold, such as "gone", still gives a model, so a request can be
    // sent and be refused there.
    return makeModel<Posts>(QJsonObject{{"id", id}, {"postsType", 3}});
  }

  // The server's comments of a post, newest first: what the pages list, in order.
  QList<QJsonObject> serverComments(const QString& postId) {
    QList<QJsonObject> comments;
    for (const QJsonValue& v : server().dataValue("comments").toArray())
      if (v.toObject().value("postId").toString() == postId) comments.append(v.toObject());
    // Stable, so that comments with the same createTime keep the order of the server's data.
    std::stable_sort(comments.begin(), comments.end(), [](const QJsonObject& a, const QJsonObject& b) {
      return a.value("createTime").toInteger() > b.value("createTime").toInteger();
    });
    return comments;
  }
  // An unknown id gives nullopt, so the tests can use the result itself to ask whether a comment
  // still exists on the server.
  std::optional<QJsonObject> serverComment(const QString& id) {
    for (const QJsonValue& v : server().dataValue("comments").toArray())
      if (v.toObject().value("id").toString() == id) return v.toObject();
    return std::nullopt;
  }

  static QStringList rowIds(const CommentListViewModel::Rows& rows) {
    QStringList ids;
    for (const auto& row : rows) ids << row->commentId();
    return ids;
  }
  QStringList rowIds() const { return rowIds(thread.commandList()); }

  // Executes and waits until the execution ended; false when the command refused to start.
  template <class Command, class Input>
  bool run(Command& command, const Input& input) {
    // A command that refuses to start returns false without a wait. Otherwise this returns once
    // executing() is false, which holds for success, failure and cancelling alike, so the caller
    // has to check which of them it was.
    if (!command.execute(input)) return false;
    EXPECT_TRUE(waitUntil([&] { return !command.executing().get(); }));
    return true;
  }
  template <class Command>
  bool run(Command& command) {
    // For commands that take what they need from the view model; the 0 carries no meaning.
    return run(command, 0);
  }

  // The failures of a command, as the screen hears them.
  template <class Command>
  std::shared_ptr<std::vector<ErrorBean>> failuresOf(Command& command) {
    // The vector is shared with the callback because the view model, a fixture member, outlives
    // the test's locals; the subscription never points to a vector that is gone.
    auto failures = std::make_shared<std::vector<ErrorBean>>();
    command.errors().subscribe([failures](const ErrorBean& e) { failures->push_back(e); });
    return failures;
  }

  // A member of the derived fixture, so it is destroyed before the server fixture's own members.
  CommentListViewModel thread;
};

// ---- Pages -----------------------------------------------------------------------------------------

struct CommentPagesCase {
  const char* name;
  const char* postId;
  // Running totals and not page sizes: {10, 20, 23} stands for three requests that bring 10, 10
  // and 3 rows.
  std::vector<int> rowsAfterEachPage;  // the last one is the last page
};

class CommentPages : public CommentThread, public ::testing::WithParamInterface<CommentPagesCase> {};

// Replays the paging from outside: after each page the creation time of the last row is noted, and
// the next request has to carry just that as "time". When the last page is in, the whole list is
// compared with the server's comments, so a row lost, doubled or out of place between pages is
// found.
TEST_P(CommentPages, FollowOneAnotherByTheLastRowsCreationTime) {
  const CommentPagesCase& c = GetParam();
  const auto posts = postNamed(c.postId);
  thread.setPosts(posts);
  const QList<QJsonObject> expected = serverComments(c.postId);
  ASSERT_EQ(qsizetype(c.rowsAfterEachPage.back()), expected.size()) << "the sample data changed";

  QString anchor;  // the first page names none
  for (size_t page = 0; page < c.rowsAfterEachPage.size(); ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    ASSERT_TRUE(run(thread.requestCommentListCommand()));
    const auto sent = server().lastRequestTo("commentlist");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields.value("postId"), c.postId);
    // On the first page the anchor is empty, and value() also gives an empty string for a field
    // that was not sent.
    EXPECT_EQ(sent->fields.value("time"), anchor);
    EXPECT_EQ(sent->fields.contains("forward"), !anchor.isEmpty());
    if (!anchor.isEmpty()) {
      EXPECT_EQ(sent->fields.value("forward"), "false");
    }

    const int rows = c.rowsAfterEachPage[page];
    ASSERT_EQ(thread.commandList().size(), rows);
    // The total is the server's count from the first page on: for s1 it is 23 while ten rows are
    // listed.
    EXPECT_EQ(thread.total(), expected.size());
    EXPECT_EQ(posts->commentNum(), expected.size()) << "the post's count follows the server's";
    EXPECT_EQ(thread.isLastPage(), page + 1 == c.rowsAfterEachPage.size());
    // The thread n2 has no rows, and last() must not be called on an empty list.
    if (rows > 0) anchor = QString::number(thread.commandList().last()->createTime());
  }
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const auto& row = thread.commandList()[i];
    const QJsonObject& comment = expected[i];
    // Stops at the first wrong id, since the field checks that follow would compare two different
    // comments.
    ASSERT_EQ(row->commentId(), comment.value("id").toString()) << "row " << i;
    EXPECT_EQ(row->content(), comment.value("content").toString());
    EXPECT_EQ(row->createTime(), comment.value("createTime").toInteger());
    // The server keeps milliseconds and the row holds whole seconds, so the division drops the
    // remainder.
    EXPECT_EQ(row->time(), comment.value("time").toInteger() / 1000);
    EXPECT_EQ(row->formatterTime(), QDateTime::fromMSecsSinceEpoch(comment.value("time").toInteger()).toString("MM-dd HH:mm"));
    EXPECT_EQ(row->publisherId(), comment.value("publisher").toString());
    ASSERT_TRUE(row->publisher());
    EXPECT_FALSE(row->publisher()->nickname().isEmpty());
    ASSERT_TRUE(row->comment());
    EXPECT_EQ(row->comment()->landlordReply(), comment.value("landlordReply").toString());
  }
}

// The names become part of the test names, where GoogleTest allows letters, digits and
// underscores. The row for n2 still stands for one request: an empty first page is also the last
// page.
INSTANTIATE_TEST_SUITE_P(
    AgainstSampleServer, CommentPages,
    ::testing::Values(CommentPagesCase{"three_pages_with_the_stars_replies", "s1", {10, 20, 23}},
                      CommentPagesCase{"two_pages", "n1", {10, 15}},
                      CommentPagesCase{"one_page_with_a_fans_reply", "f1", {3}},
                      CommentPagesCase{"none", "n2", {0}}),
    [](const ::testing::TestParamInfo<CommentPagesCase>& info) { return std::string(info.param.name); });

// A failed page ends the execution with its error (the footer stops spinning); the rows stay, and the
// next try continues where the list ends.
TEST_F(CommentThread, AFailedPageReportsItselfAndKeepsTheRows) {
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  const QStringList firstPage = rowIds();
  // Subscribed after the page that works, so it counts from the failing one on.
  auto failures = failuresOf(thread.requestCommentListCommand());

  server().answerHttpError("commentlist", 502, "bad gateway", "text/plain");
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  ASSERT_EQ(failures->size(), 1u);
  EXPECT_EQ(rowIds(), firstPage);
  EXPECT_EQ(thread.total(), 23);
  EXPECT_FALSE(thread.isLastPage());

  server().clearOverrides();
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  // Ten kept rows plus the page that failed before: the failure did not move the place where the
  // list goes on.
  EXPECT_EQ(thread.commandList().size(), 20);
  EXPECT_EQ(failures->size(), 1u);
}

// Cancelling a page ends its execution without a change; cancelling when nothing runs does nothing.
TEST_F(CommentThread, ACancelledPageChangesNothing) {
  // Nothing is running yet, and the cancel command still accepts the call.
  ASSERT_TRUE(thread.cancelRequestCommentListCommand().execute());
  // Uses execute() and not run(), since run() would wait for the answer and leave nothing to
  // cancel.
  ASSERT_TRUE(thread.requestCommentListCommand().execute(0));
  ASSERT_TRUE(thread.requestCommentListCommand().executing().get());
  EXPECT_FALSE(thread.requestCommentListCommand().execute(0)) << "one page at a time";
  int answers = 0;
  // Added while the page is still running, so an answer that slipped past the cancel would be
  // counted along with the next page's and make 2.
  thread.requestCommentListCommand().values().subscribe([&](const auto&) { ++answers; });
  ASSERT_TRUE(thread.cancelRequestCommentListCommand().execute());
  EXPECT_FALSE(thread.requestCommentListCommand().executing().get());
  EXPECT_TRUE(thread.commandList().isEmpty());
  EXPECT_EQ(thread.total(), 0);

  // The next page is still the first one, and only its answer arrives.
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(server().lastRequestTo("commentlist")->fields.contains("time"));
  EXPECT_EQ(thread.commandList().size(), 10);
}

// ---- Sending and paging after it -------------------------------------------------------------------

// A sent comment is first, made locally (no server time); the next page is appended after the last
// row, and the total becomes the server's again.
TEST_F(CommentThread, ASentCommentStaysFirstAndTheNextPageFollowsTheLastListedRow) {
  ASSERT_TRUE(logIn(kCommentsFanPhone));
  const auto posts = thread.posts();
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  const QStringList firstPage = rowIds();

  thread.setCommentContent(QStringLiteral("第一次来，星遥加油！"));
  // Taken in seconds like the row's time(), as a lower bound for the local time that the sent row
  // gets.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  ASSERT_TRUE(run(thread.requestSendCommentCommand()));
  ASSERT_EQ(thread.commandList().size(), 11);
  const auto sent = thread.commandList().first();
  EXPECT_EQ(sent->content(), QStringLiteral("第一次来，星遥加油！"));
  // The row is made from local data: its creation time stays 0 and it has no comment model. Code
  // that pages or replies must not count on either for a row just sent.
  EXPECT_EQ(sent->createTime(), 0);
  EXPECT_FALSE(sent->comment());
  EXPECT_EQ(sent->publisherId(), LoginManager::sharedInstance().latestLoginNetRespondBean()->userId());
  // Compares shared pointers, so the row has to refer to the logged-in user's own object and not
  // to a copy.
  EXPECT_EQ(sent->publisher(), LoginManager::sharedInstance().latestLoginNetRespondBean());
  EXPECT_GE(sent->time(), before);
  EXPECT_EQ(sent->formatterTime(), QDateTime::fromSecsSinceEpoch(sent->time()).toString("MM-dd HH:mm"));
  const auto stored = serverComment(sent->commentId());
  ASSERT_TRUE(stored) << "the server keeps the comment under the id it answered";
  EXPECT_EQ(stored->value("content").toString(), sent->content());
  // 23 comments on the server and the new one. The post's own count moves along with the thread's
  // total.
  EXPECT_EQ(thread.total(), 24);
  EXPECT_EQ(posts->commentNum(), 24);

  // The anchor must come from the last listed row. The sent row stands first with creation time 0
  // and has no part in it.
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  EXPECT_EQ(server().lastRequestTo("commentlist")->fields.value("time"),
            QString::number(serverComment(firstPage.last())->value("createTime").toInteger()));
  // One sent row, ten of the first page and ten of the second.
  ASSERT_EQ(thread.commandList().size(), 21);
  EXPECT_EQ(rowIds().first(), sent->commentId()) << "the sent row stays first";
  EXPECT_EQ(rowIds().mid(1, 10), firstPage);
  EXPECT_EQ(thread.total(), 24) << "the server's count";
}

// Into an empty thread: the sent row is the only one and has no server time, so the next page is the
// first page (not the page older than 0, which is none), and the sent comment it lists is not listed
// twice.
TEST_F(CommentThread, AfterSendingIntoAnEmptyThreadThePageIsTheFirstAndListsTheSentCommentOnce) {
  ASSERT_TRUE(logIn(kCommentsFanPhone));
  thread.setPosts(postNamed("n2"));
  thread.setCommentContent(QStringLiteral("沙发"));
  ASSERT_TRUE(run(thread.requestSendCommentCommand()));
  ASSERT_EQ(thread.commandList().size(), 1);
  const QString sentId = thread.commandList().first()->commentId();

  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  EXPECT_FALSE(server().lastRequestTo("commentlist")->fields.contains("time")) << "nothing listed yet: the first page";
  // The server's page holds the sent comment too, now under the id it was answered with, so an
  // exact match means that it was not added a second time.
  EXPECT_EQ(rowIds(), QStringList{sentId});
  EXPECT_EQ(thread.total(), 1);
  EXPECT_TRUE(thread.isLastPage());
}

// ---- Deleting --------------------------------------------------------------------------------------

// The row leaves at once and the total falls before the server answers; the answer keeps it so.
TEST_F(CommentThread, DeletingOnesOwnCommentShowsAtOnce) {
  ASSERT_TRUE(logIn(kCommentsFanPhone));
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  // The fan wrote none of the listed comments the test could count on, so it sends one of its own,
  // which the server will agree to delete.
  thread.setCommentContent(QStringLiteral("写错了，删掉"));
  ASSERT_TRUE(run(thread.requestSendCommentCommand()));
  const QString mine = thread.commandList().first()->commentId();
  const auto posts = thread.posts();
  ASSERT_EQ(posts->commentNum(), 24);

  // Runs without waiting, so that the next two checks see the thread between the tap and the
  // server's answer.
  ASSERT_TRUE(thread.requestDeleteCommentCommand().execute(mine));
  EXPECT_FALSE(rowIds().contains(mine)) << "gone before the answer";
  EXPECT_EQ(thread.total(), 23);
  ASSERT_TRUE(waitUntil([&] { return !thread.requestDeleteCommentCommand().executing().get(); }));
  EXPECT_FALSE(rowIds().contains(mine));
  // Still 23, that is 24 less one: the answer confirms the early change and must not subtract a
  // second time.
  EXPECT_EQ(thread.total(), 23);
  EXPECT_EQ(posts->commentNum(), 23);
  EXPECT_FALSE(serverComment(mine)) << "deleted on the server";
  EXPECT_EQ(server().lastRequestTo("deletecomment")->fields.value("commentId"), mine);
}

// A deletion the server refuses, or one called off, puts the row back where it stood and the total
// back, before the screen hears of it; the refusal reaches errors().
enum class CommentDeletionEnd { Refused, Cancelled };

class CommentDeletionUndone : public CommentThread, public ::testing::WithParamInterface<CommentDeletionEnd> {};

TEST_P(CommentDeletionUndone, PutsTheRowBackInItsPlace) {
  ASSERT_TRUE(logIn(kCommentsFanPhone));
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  const QStringList listed = rowIds();
  // The third row, not the first or last, so that a row put back at either end of the list would
  // be noticed.
  const QString othersComment = listed[2];
  // The refusal depends on the comment belonging to somebody else; the server would delete the
  // fan's own. It also keeps the cancelled case definite: even a request that still arrived could
  // not remove the comment.
  ASSERT_NE(serverComment(othersComment)->value("publisher").toString(),
            LoginManager::sharedInstance().latestLoginNetRespondBean()->userId());

  // Stays empty until an error is heard, so a refusal that never arrived cannot pass for one with
  // the right rows.
  std::optional<QStringList> rowsWhenHeard;
  qint64 totalWhenHeard = -1;
  auto failures = std::make_shared<std::vector<ErrorBean>>();
  // Records the thread from inside the error callback. The row has to be back by then; if it came
  // back later, a screen that redraws on the error would still show the list without it.
  thread.requestDeleteCommentCommand().errors().subscribe([&](const ErrorBean& e) {
    failures->push_back(e);
    rowsWhenHeard = rowIds();
    totalWhenHeard = thread.total();
  });

  ASSERT_TRUE(thread.requestDeleteCommentCommand().execute(othersComment));
  ASSERT_FALSE(rowIds().contains(othersComment));
  // 23 less the row hidden before the answer.
  ASSERT_EQ(thread.total(), 22);
  if (GetParam() == CommentDeletionEnd::Cancelled) {
    // Called while the deletion is still running; this has to undo the early change just as a
    // refusal does.
    ASSERT_TRUE(thread.cancelRequestDeleteCommentCommand().execute());
  }
  ASSERT_TRUE(waitUntil([&] { return !thread.requestDeleteCommentCommand().executing().get(); }));

  EXPECT_EQ(rowIds(), listed);
  EXPECT_EQ(thread.total(), 23);
  EXPECT_EQ(thread.posts()->commentNum(), 23);
  EXPECT_TRUE(serverComment(othersComment));
  if (GetParam() == CommentDeletionEnd::Refused) {
    ASSERT_EQ(failures->size(), 1u);
    EXPECT_EQ(failures->front().errorMessage(), QStringLiteral("不能删除别人的评论"));
    EXPECT_EQ(rowsWhenHeard, listed) << "the row is back when the screen shows the error";
    EXPECT_EQ(totalWhenHeard, 23);
  } else {
    // Cancelling is not a failure, so the screen gets no message to show.
    EXPECT_TRUE(failures->empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, CommentDeletionUndone,
                         ::testing::Values(CommentDeletionEnd::Refused, CommentDeletionEnd::Cancelled),
                         [](const ::testing::TestParamInfo<CommentDeletionEnd>& info) {
                           return std::string(info.param == CommentDeletionEnd::Refused ? "refused" : "cancelled");
                         });

// ---- The author's reply ----------------------------------------------------------------------------

// The author of f1 answers the star's comment and takes the answer back; the row's comment shows each
// change, as the server keeps it.
TEST_F(CommentThread, TheAuthorRepliesAndDeletesTheReply) {
  ASSERT_TRUE(logIn(kCommentsAuthorPhone));
  thread.setPosts(postNamed("f1"));
  ASSERT_TRUE(run(thread.requestCommentListCommand()));
  // Looks the row up by id, so the test does not depend on where cf2 stands in the list.
  const auto row = std::find_if(thread.commandList().cbegin(), thread.commandList().cend(),
                                [](const auto& r) { return r->commentId() == "cf2"; });
  ASSERT_NE(row, thread.commandList().cend());
  // Keeps the shared model itself. The reply is expected to show up in this object without loading
  // the page again.
  const auto comment = (*row)->comment();
  ASSERT_TRUE(comment->landlordReply().isEmpty());

  // The reply commands take no input: they act on the comment set here, and the deletion below
  // works on the same one.
  thread.setComment(comment);
  thread.setReplyCommentContent(QStringLiteral("谢谢星遥！！"));
  ASSERT_TRUE(run(thread.requestReplyCommentCommand()));
  EXPECT_EQ(comment->landlordReply(), QStringLiteral("谢谢星遥！！"));
  EXPECT_EQ(serverComment("cf2")->value("landlordReply").toString(), QStringLiteral("谢谢星遥！！"));

  ASSERT_TRUE(run(thread.requestDeleteReplyCommentCommand()));
  EXPECT_EQ(comment->landlordReply(), QString());
  EXPECT_EQ(serverComment("cf2")->value("landlordReply").toString(), QString());
  EXPECT_EQ(thread.commandList().size(), 3) << "replies change no rows";
}

// ---- Refusals --------------------------------------------------------------------------------------

enum class CommentAct { Page, Send, Delete, Reply, DeleteReply, Reward };
// Who is logged in when the act runs: nobody, a user unknown to the server, or one of the three
// sample accounts.
enum class CommentActor { Nobody, Stranger, Fan, Author, Star };

struct CommentRefusalCase {
  const char* name;
  CommentActor actor;
  CommentAct act;
  const char* postId;     // empty: no post set
  const char* commentId;  // the comment acted on
  // The error code expected. In the table, 1005 goes with requests that are stopped before sending
  // and the other codes with answers from the server.
  qint64 code;
  const char* message;    // empty: any
  const char* path;       // empty: nothing may reach the server
};

class CommentRefusals : public CommentThread, public ::testing::WithParamInterface<CommentRefusalCase> {
 protected:
  // Returns void because of the ASSERTs in it. Nobody leaves the session as the fixture set it up,
  // without a log-in.
  void actAs(CommentActor actor) {
    switch (actor) {
      case CommentActor::Nobody: break;
      case CommentActor::Stranger: {
        // A user the server does not know: its token is not valid there.
        auto stranger = std::make_shared<LoginNetRespondBean>();
        stranger->setUserId(QStringLiteral("nobody-here"));
        stranger->setNickname(QStringLiteral("路人"));
        // Sets the user straight into the session with no log-in request, so the app counts
        // somebody as logged in while the server has never issued the token.
        LoginManager::sharedInstance().setLatestLoginNetRespondBean(stranger);
        break;
      }
      case CommentActor::Fan: ASSERT_TRUE(logIn(kCommentsFanPhone)); break;
      case CommentActor::Author: ASSERT_TRUE(logIn(kCommentsAuthorPhone)); break;
      case CommentActor::Star: ASSERT_TRUE(logIn(kCommentsStarPhone, kCommentsStarPassword)); break;
    }
  }
};

// One path serves all rows: load the page, take on the role, clear the request log, run one act,
// then check the single error, what reached the server, and that the thread is unchanged.
TEST_P(CommentRefusals, FailWithTheirErrorAndLeaveTheThreadAsItWas) {
  const CommentRefusalCase& c = GetParam();
  const QString postId = QString::fromLatin1(c.postId);
  std::shared_ptr<Comment> comment;  // the row's own comment when the post lists it
  if (!postId.isEmpty()) {
    thread.setPosts(postNamed(postId));
    // For the post "gone" this page is refused as well. run() still returns true, because it tells
    // whether the command ran and not whether it succeeded.
    ASSERT_TRUE(run(thread.requestCommentListCommand()));
    for (const auto& row : thread.commandList())
      if (row->commentId() == QLatin1String(c.commentId)) comment = row->comment();
  } else {
    thread.setPosts(nullptr);
  }
  const bool listed = comment != nullptr;
  // A comment the page did not list, such as cf1 under s1, gets a model with just its id, so that
  // the request can be sent and refused. An empty id leaves the comment null, which is what the
  // row without a comment tests.
  if (*c.commentId && !comment) comment = makeModel<Comment>(QJsonObject{{"id", c.commentId}});
  actAs(c.actor);
  // Drops the requests made by the page and the log-in, so that the checks on the path see just
  // what the act itself sent.
  server().clearRequests();
  const QStringList rowsBefore = rowIds();
  const qint64 totalBefore = thread.total();

  std::vector<ErrorBean> failures;
  const auto heard = [&](const ErrorBean& e) { failures.push_back(e); };
  // All inputs are set whatever the act is, so the one thing a row leaves out is what causes its
  // error.
  thread.setComment(comment);
  thread.setCommentContent(QStringLiteral("评论"));
  thread.setReplyCommentContent(QStringLiteral("回复"));
  switch (c.act) {
    case CommentAct::Page:
      thread.requestCommentListCommand().errors().subscribe(heard);
      ASSERT_TRUE(run(thread.requestCommentListCommand()));
      break;
    case CommentAct::Send:
      thread.requestSendCommentCommand().errors().subscribe(heard);
      ASSERT_TRUE(run(thread.requestSendCommentCommand()));
      break;
    case CommentAct::Delete:
      thread.requestDeleteCommentCommand().errors().subscribe(heard);
      // Deleting takes the comment's id as input and does not use the comment set above.
      ASSERT_TRUE(run(thread.requestDeleteCommentCommand(), QString::fromLatin1(c.commentId)));
      break;
    case CommentAct::Reply:
      thread.requestReplyCommentCommand().errors().subscribe(heard);
      ASSERT_TRUE(run(thread.requestReplyCommentCommand()));
      break;
    case CommentAct::DeleteReply:
      thread.requestDeleteReplyCommentCommand().errors().subscribe(heard);
      ASSERT_TRUE(run(thread.requestDeleteReplyCommentCommand()));
      break;
    case CommentAct::Reward:
      thread.requestRewardCommand().errors().subscribe(heard);
      // The tip takes the post as its input, so the object passed is the one the view model holds.
      ASSERT_TRUE(run(thread.requestRewardCommand(), thread.posts()));
      break;
  }

  // Exactly one: a failure must be neither swallowed nor reported twice.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front().errorCode(), c.code);
  if (*c.message) {
    EXPECT_EQ(failures.front().errorMessage(), QString::fromUtf8(c.message));
  }
  // The description must not show the text "(null)", not even where the expected message is left
  // open.
  EXPECT_FALSE(failures.front().localizedDescription().contains("(null)"));
  if (*c.path) {
    EXPECT_TRUE(server().lastRequestTo(QString::fromLatin1(c.path)));
  } else {
    EXPECT_TRUE(server().requests().empty()) << "nothing is sent that could only be refused";
  }
  // For a refused deletion this also shows that the row hidden early has come back.
  EXPECT_EQ(rowIds(), rowsBefore);
  EXPECT_EQ(thread.total(), totalBefore);
  // Just for a comment from the loaded page; a model built from an id alone has no reply to
  // compare with this thread. The reply set above must not stay in the model once the server has
  // refused it.
  if (listed) {
    EXPECT_EQ(comment->landlordReply(), serverComment(c.commentId)->value("landlordReply").toString());
  }
}

// In the first group the path names the request that has to reach the server. In the second it is
// empty, and the message ends with the name of the thing left out. Pages need no user: the first
// row gets to the server with nobody logged in, so the page without a post complains about the
// post and not the token.
INSTANTIATE_TEST_SUITE_P(
    AgainstSampleServer, CommentRefusals,
    ::testing::Values(
        // The server's refusals.
        CommentRefusalCase{"page_of_an_unknown_post", CommentActor::Nobody, CommentAct::Page, "gone", "", 300008, "帖子已被删除", "commentlist"},
        CommentRefusalCase{"send_to_an_unknown_post", CommentActor::Fan, CommentAct::Send, "gone", "", 300008, "帖子已被删除", "writecomment"},
        CommentRefusalCase{"send_by_a_user_the_server_does_not_know", CommentActor::Stranger, CommentAct::Send, "s1", "", 300011, "", "writecomment"},
        CommentRefusalCase{"delete_anothers_comment", CommentActor::Fan, CommentAct::Delete, "s1", "cs3", 0, "不能删除别人的评论", "deletecomment"},
        CommentRefusalCase{"the_author_deletes_anothers_comment", CommentActor::Author, CommentAct::Delete, "f1", "cf1", 0, "不能删除别人的评论", "deletecomment"},
        CommentRefusalCase{"delete_an_unknown_comment", CommentActor::Fan, CommentAct::Delete, "s1", "nothing", 0, "评论 不存在", "deletecomment"},
        CommentRefusalCase{"reply_not_being_the_author", CommentActor::Fan, CommentAct::Reply, "s1", "cs2", 0, "只有楼主可以回复", "replycomment"},
        CommentRefusalCase{"delete_a_reply_not_being_the_author", CommentActor::Fan, CommentAct::DeleteReply, "s1", "cs1", 0, "只有楼主可以删除回复", "deletecommentreply"},
        CommentRefusalCase{"reply_to_a_comment_of_another_post", CommentActor::Star, CommentAct::Reply, "s1", "cf1", 0, "评论 不存在", "replycomment"},
        CommentRefusalCase{"tip_ones_own_post", CommentActor::Star, CommentAct::Reward, "s1", "", 0, "不能打赏自己的帖子", "tip"},
        // Nothing is sent without a logged-in user, a post or a comment.
        CommentRefusalCase{"send_without_a_user", CommentActor::Nobody, CommentAct::Send, "s1", "", 1005, "丢失关键参数 : token", ""},
        CommentRefusalCase{"delete_without_a_user", CommentActor::Nobody, CommentAct::Delete, "s1", "cs2", 1005, "丢失关键参数 : token", ""},
        CommentRefusalCase{"reply_without_a_user", CommentActor::Nobody, CommentAct::Reply, "s1", "cs2", 1005, "丢失关键参数 : token", ""},
        CommentRefusalCase{"delete_reply_without_a_user", CommentActor::Nobody, CommentAct::DeleteReply, "s1", "cs1", 1005, "丢失关键参数 : token", ""},
        CommentRefusalCase{"tip_without_a_user", CommentActor::Nobody, CommentAct::Reward, "s1", "", 1005, "丢失关键参数 : token", ""},
        CommentRefusalCase{"page_without_a_post", CommentActor::Nobody, CommentAct::Page, "", "", 1005, "丢失关键参数 : posts", ""},
        CommentRefusalCase{"send_without_a_post", CommentActor::Fan, CommentAct::Send, "", "", 1005, "丢失关键参数 : sourcePosts", ""},
        CommentRefusalCase{"reply_without_a_comment", CommentActor::Star, CommentAct::Reply, "s1", "", 1005, "丢失关键参数 : comment", ""}),
    [](const ::testing::TestParamInfo<CommentRefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
