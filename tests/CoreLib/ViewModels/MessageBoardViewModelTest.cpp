// The message board's view model over scripted answers in virtual time: paging by offset, a refresh
// that empties the board at once, an unknown direction, each cancel command ending its own request
// only, and replies and deletions answered with the entry they were sent for.

#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace {

const char kBoardOwner[] = "5a3c9e1d7b2f40c8e6d19a47";

// A board answer of `count` entries numbered from `first`.
QByteArray boardPage(int first, int count, bool isLastPage) {
  QJsonArray list;
  // Each entry is one second older than the one before it, so gb0 is the newest and later pages
  // carry on into the past. "total" stays 45 whatever the page holds.
  for (int i = first; i < first + count; ++i)
    list.append(QJsonObject{{"id", QStringLiteral("gb%1").arg(i)}, {"time", qint64(1765501200000) - i * 1000},
                            {"content", QStringLiteral("留言 %1").arg(i)}, {"landlordReply", ""}});
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""},
                                   {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}, {"total", 45}}}})
      .toJson(QJsonDocument::Compact);
}

// A success with no fields in its data, enough for requests whose answer is built from what was
// sent.
const QByteArray kEmptyAnswer = R"({"status":1,"msg":"","data":{}})";

class MessageBoard : public ::testing::Test {
 protected:
  // Runs after the members are built, so the board already exists when the scripted transport is
  // put in. The transport therefore has to be looked up when a request starts, not when the model
  // is made.
  void SetUp() override { seams.useTransport(netLayer); }

  // Answering alone isn't enough: virtual time has to move on for the result to reach the board,
  // so checks made before the advance would see the old state.
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    clock.advance(10);
  }
  QStringList ids() const {
    QStringList ids;
    for (const auto& entry : board.messageBoard()) ids << entry->guestBookId();
    return ids;
  }
  // Needs at least one sent request, since last() must not be called on an empty list.
  QVariantMap lastParams() const { return netLayer->sentRequests().last().httpParams; }
  // Static, so that the lambdas in the cancel test can call it without capturing the fixture. Only
  // the id is set, which is the part the requests send.
  static std::shared_ptr<GuestBook> entry(const QString& id) {
    auto guestBook = std::make_shared<GuestBook>();
    guestBook->setGuestBookId(id);
    return guestBook;
  }

  ScopedVirtualScheduler clock;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  // Declared last and so destroyed first, while the seams, the net layer and the clock still
  // exist.
  MessageBoardViewModel board{QString::fromLatin1(kBoardOwner)};
};

// The offset grows by the entries received, 0 to 20 to 40, and is what the next request sends. A
// refresh sets it back to 0 when it starts, not when its answer comes, so a board that was full is
// empty in between.
TEST_F(MessageBoard, PagesByOffsetAndARefreshEmptiesTheBoardAtOnce) {
  ASSERT_TRUE(board.requestMessageBoardCommand().execute(ListRequestDirectionEnumRefresh));
  EXPECT_TRUE(netLayer->sentRequests().last().urlString.endsWith("guestbooklist"));
  EXPECT_EQ(lastParams().value("userId").toString(), kBoardOwner);
  EXPECT_EQ(lastParams().value("offset").toLongLong(), 0);
  EXPECT_EQ(lastParams().value("limit").toLongLong(), 20);
  answer(boardPage(0, 20, false));
  EXPECT_EQ(board.offset(), 20);
  EXPECT_FALSE(board.isLastPage());

  ASSERT_TRUE(board.requestMessageBoardCommand().execute(ListRequestDirectionEnumMore));
  EXPECT_EQ(lastParams().value("offset").toLongLong(), 20);
  answer(boardPage(20, 20, false));
  EXPECT_EQ(board.offset(), 40);
  EXPECT_EQ(ids().size(), 40);

  // A refresh: empty before any answer, then the first page alone.
  ASSERT_TRUE(board.requestMessageBoardCommand().execute(ListRequestDirectionEnumRefresh));
  EXPECT_EQ(lastParams().value("offset").toLongLong(), 0);
  EXPECT_TRUE(board.messageBoard().isEmpty());
  EXPECT_TRUE(board.isListEmpty());
  EXPECT_EQ(board.offset(), 0);
  answer(boardPage(0, 20, false));
  EXPECT_EQ(board.offset(), 20);
  EXPECT_EQ(ids().first(), "gb0");
  EXPECT_EQ(ids().size(), 20);

  ASSERT_TRUE(board.requestMessageBoardCommand().execute(ListRequestDirectionEnumMore));
  EXPECT_EQ(lastParams().value("offset").toLongLong(), 20);
  // An empty page keeps the offset and entries and still takes the last-page mark.
  answer(R"({"status":1,"msg":"","data":{"list":[],"isLastPage":true}})");
  EXPECT_EQ(board.offset(), 20);
  EXPECT_EQ(ids().size(), 20);
  EXPECT_TRUE(board.isLastPage());
}

TEST_F(MessageBoard, AFailedPageChangesNothingAndTheNextAsksForItAgain) {
  board.requestMessageBoardCommand().execute(ListRequestDirectionEnumRefresh);
  answer(boardPage(0, 20, false));
  std::optional<ErrorBean> error;
  // Subscribed after the good first page, so the error recorded can only belong to the second one.
  board.requestMessageBoardCommand().errors().subscribe([&](const ErrorBean& e) { error = e; });
  board.requestMessageBoardCommand().execute(ListRequestDirectionEnumMore);
  answer(R"({"status":0,"msg":"服务器忙"})");
  ASSERT_TRUE(error);
  EXPECT_EQ(board.offset(), 20);
  EXPECT_EQ(ids().size(), 20);
  // The offset didn't move on the failure, so the same command asks for entries from 20 again and
  // no page is skipped.
  board.requestMessageBoardCommand().execute(ListRequestDirectionEnumMore);
  EXPECT_EQ(lastParams().value("offset").toLongLong(), 20);
}

TEST_F(MessageBoard, AnUnknownDirectionOrTheEntryDeletionSendsNothing) {
  std::optional<ErrorBean> listError;
  board.requestMessageBoardCommand().errors().subscribe([&](const ErrorBean& e) { listError = e; });
  // The value 2 is made by a cast and is neither of the directions the other tests use. The error
  // is there as soon as execute() returns; no answer and no step of the clock is needed.
  board.requestMessageBoardCommand().execute(ListRequestDirectionEnum(2));
  ASSERT_TRUE(listError);
  EXPECT_EQ(listError->errorCode(), ErrorCodeEnumBadArgument);

  QStringList logged;
  // The sink refers to the local `logged`, so it must not outlive this test. It is put back before
  // the first ASSERT that follows, because a failing ASSERT returns from the test at once.
  const auto previous = Log::setSink([&](const QString& line) { logged << line; });
  std::optional<ErrorBean> deleteError;
  board.requestDeleteCommentCommand().errors().subscribe([&](const ErrorBean& e) { deleteError = e; });
  board.requestDeleteCommentCommand().execute(0);
  Log::setSink(previous);
  ASSERT_TRUE(deleteError);
  EXPECT_EQ(deleteError->errorCode(), ErrorCodeEnumBadArgument);
  EXPECT_TRUE(logged.contains(">>>>>>>>Assert:留言板删除评论接口未完成"));
  // Checked at the end, so it covers both commands above.
  EXPECT_TRUE(netLayer->sentRequests().isEmpty());
}

// Crosses four requests with five cancel commands. In 20 pairs the transfer may be cancelled only
// in the four where the names agree.
TEST_F(MessageBoard, EachCancelCommandEndsItsOwnRequestAndNoOther) {
  using Start = std::function<void(MessageBoardViewModel&)>;
  using Cancel = std::function<void(MessageBoardViewModel&)>;
  // The write and reply entries set their text first, because a comment with no text is refused
  // unsent and there would be no transfer to look at.
  const struct Request {
    const char* name;
    Start start;
  } requests[] = {
      {"list", [](auto& vm) { vm.requestMessageBoardCommand().execute(ListRequestDirectionEnumRefresh); }},
      {"write", [](auto& vm) { vm.setContent("星遥加油"); vm.requestCommentCommand().execute(0); }},
      {"reply", [](auto& vm) { vm.setReplyContent("谢谢"); vm.requestReplyCommentCommand().execute(entry("gb1")); }},
      {"delete reply", [](auto& vm) { vm.requestDeleteReplyCommentCommand().execute(entry("gb1")); }},
  };
  // The names pair this table with the one above and must be spelled alike. "delete entry" has no
  // partner there, as that command sends nothing, so it must leave every request running.
  const struct CancelCase {
    const char* name;
    Cancel cancel;
  } cancels[] = {
      {"list", [](auto& vm) { vm.cancelRequestMessageBoardCommand().execute(0); }},
      {"write", [](auto& vm) { vm.cancelRequestCommentCommand().execute(0); }},
      {"reply", [](auto& vm) { vm.cancelRequestReplyCommentCommand().execute(0); }},
      {"delete reply", [](auto& vm) { vm.cancelRequestDeleteReplyCommentCommand().execute(0); }},
      {"delete entry", [](auto& vm) { vm.cancelRequestDeleteCommentCommand().execute(0); }},
  };
  for (const Request& request : requests) {
    for (const CancelCase& cancel : cancels) {
      // A new model for each pair, so that a request or cancel from an earlier pair can't affect
      // this one.
      MessageBoardViewModel viewModel{QString::fromLatin1(kBoardOwner)};
      request.start(viewModel);
      // The handle made last belongs to the request just started. The cast fails to null if the
      // handle doesn't offer the cancel state, and the assertion stops the test there.
      const auto transfer = std::dynamic_pointer_cast<INetRequestIsCancelled>(netLayer->handles().last());
      ASSERT_TRUE(transfer);
      cancel.cancel(viewModel);
      // One side is made a std::string so that the texts are compared and not the pointers.
      EXPECT_EQ(transfer->isCancelled(), std::string(request.name) == cancel.name)
          << request.name << " request, " << cancel.name << " cancel";
    }
  }
}

TEST_F(MessageBoard, RepliesAndDeletionsAnswerWithTheEntryTheyWereSentFor) {
  const auto first = entry("gb1");
  const auto second = entry("gb2");
  std::optional<MessageBoardViewModel::ReplyAnswer> replied;
  board.requestReplyCommentCommand().values().subscribe([&](const auto& a) { replied = a; });
  board.setReplyContent("谢谢你");
  ASSERT_TRUE(board.requestReplyCommentCommand().execute(first));
  EXPECT_EQ(lastParams().value("guestbookId").toString(), "gb1");
  EXPECT_EQ(lastParams().value("content").toString(), "谢谢你");
  // Whatever is asked about meanwhile, the answer names the entry and text sent.
  board.setReplyContent("另一条");
  // A second request, for another entry, starts while the reply still waits. A model that kept
  // just one current entry would now answer the reply with gb2, and with the text set a line
  // above.
  board.requestDeleteReplyCommentCommand().execute(second);
  answer(kEmptyAnswer);
  ASSERT_TRUE(replied);
  // Compares the pointers: the answer must hand back the same object, so the caller can update the
  // entry it already shows.
  EXPECT_EQ(replied->guestBook, first);
  EXPECT_EQ(replied->replyContent, "谢谢你");

  std::optional<MessageBoardViewModel::ReplyAnswer> deleted;
  board.requestDeleteReplyCommentCommand().values().subscribe([&](const auto& a) { deleted = a; });
  board.requestDeleteReplyCommentCommand().execute(second);
  EXPECT_EQ(lastParams().value("guestbookId").toString(), "gb2");
  answer(kEmptyAnswer);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->guestBook, second);
}

TEST_F(MessageBoard, WritesTheContentOnTheOwnersBoard) {
  std::shared_ptr<WriteGuestBookNetRespondBean> written;
  board.requestCommentCommand().values().subscribe([&](const auto& a) { written = a; });
  board.setContent("星遥加油！");
  board.requestCommentCommand().execute(0);
  // Writing names the board's owner as "receiver", while the list request sends the same id as
  // "userId".
  EXPECT_EQ(lastParams().value("receiver").toString(), kBoardOwner);
  EXPECT_EQ(lastParams().value("content").toString(), "星遥加油！");
  answer(R"({"status":1,"msg":"","data":{"id":"gb99"}})");
  ASSERT_TRUE(written);

  // An empty text is refused before anything is sent.
  std::optional<ErrorBean> error;
  board.requestCommentCommand().errors().subscribe([&](const ErrorBean& e) { error = e; });
  // The count is taken before the attempt, as the earlier comment has already been sent through
  // this layer.
  const auto sent = netLayer->sentRequests().size();
  board.setContent(QString());
  board.requestCommentCommand().execute(0);
  // The refusal arrives within execute(), so neither answer() nor a step of the clock comes before
  // this check.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 1005);
  EXPECT_EQ(netLayer->sentRequests().size(), sent);
}

}  // namespace
