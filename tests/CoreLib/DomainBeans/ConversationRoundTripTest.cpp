// Comments, message boards, messages, notices and the heartbeat through the engine against the
// sample server.
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/Posts.h"
#include "RoundTripFixture.h"

namespace {

using ConversationRoundTrip = RoundTripFixture;

// Sets only the id and the type, which is what the comment requests below take from a post: the id
// says which post is meant, and the type decides the commentType that is sent.
std::shared_ptr<Posts> post(const char* id, PostsTypeEnum type) { return makeModel<Posts>({{"id", id}, {"postsType", type}}); }

// Searches the one page it is given and returns null when the id is not on it. The calls below
// dereference the result at once, so use it only where the comment must be on the first page.
std::shared_ptr<Comment> commentNamed(const CommentListNetRespondBean& list, const QString& id) {
  for (const auto& c : list.listOf<Comment>())
    if (c->commentId() == id) return c;
  return nullptr;
}

TEST_F(ConversationRoundTrip, CommentsPagedWrittenAnsweredAndDeleted) {
  // An empty time together with the More direction asks for the start of the list. The post has 15
  // comments and a page holds 10, so 5 remain and this cannot be the last page.
  auto page = ok<CommentListNetRespondBean>(std::make_shared<CommentListNetRequestBean>("", ListRequestDirectionEnumMore, post("n1", PostsTypeEnumNews)));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->total(), 15u);
  EXPECT_EQ(page->list().size(), 10);
  EXPECT_FALSE(page->isLastPage());
  EXPECT_EQ(page->listOf<Comment>().first()->commentId(), "c1");
  EXPECT_EQ(page->listOf<Comment>().first()->publisher()->nickname(), QStringLiteral("晚风"));

  // The author of f2 comments on it, answers the comment, takes the answer back, deletes it.
  loginAs("13800000001");
  const auto f2 = post("f2", PostsTypeEnumFans);
  auto written = ok<WriteCommentNetRespondBean>(std::make_shared<WriteCommentNetRequestBean>("第一条", f2));
  ASSERT_TRUE(written);
  ASSERT_FALSE(written->commentId().isEmpty());
  // The recorded fields are text, hence "1" and not a number. The value is derived from the kind
  // of post and is not simply its postsType: the catalogue table expects 2 for type 1.
  EXPECT_EQ(server().lastRequestTo("writecomment")->fields.value("commentType"), "1");
  // The answer to the write carries the new id, and a comment with nothing but that id is enough
  // to address the reply and both deletions.
  const auto comment = makeModel<Comment>({{"id", written->commentId()}});

  // Each call sends a new request, so every check below sees what the server holds after the step
  // before it. Keeping one page in a variable would show the old state.
  auto comments = [&] { return ok<CommentListNetRespondBean>(std::make_shared<CommentListNetRequestBean>("", ListRequestDirectionEnumMore, f2)); };
  ASSERT_TRUE(ok<ReplyCommentNetRespondBean>(std::make_shared<ReplyCommentNetRequestBean>(f2, comment, "谢谢")));
  EXPECT_EQ(commentNamed(*comments(), comment->commentId())->landlordReply(), QStringLiteral("谢谢"));
  ASSERT_TRUE(ok<DeleteCommentReplyNetRespondBean>(std::make_shared<DeleteCommentReplyNetRequestBean>(f2, comment)));
  // Qt treats a null and an empty QString as equal, so this passes whether the reply comes back
  // absent or empty.
  EXPECT_EQ(commentNamed(*comments(), comment->commentId())->landlordReply(), QString());
  ASSERT_TRUE(ok<DeleteCommentNetRespondBean>(std::make_shared<DeleteCommentNetRequestBean>(f2, comment->commentId())));
  // Zero also shows that f2 had no other comments, so the written one was on the first page
  // whenever it was looked up.
  EXPECT_EQ(comments()->total(), 0u);
}

TEST_F(ConversationRoundTrip, TheStarsMessageBoard) {
  // The first argument is the offset. With 25 entries and 20 of them skipped, 5 are left, which
  // makes this the last page.
  auto board = ok<GuestBookListNetRespondBean>(std::make_shared<GuestBookListNetRequestBean>(20, kStarId));
  ASSERT_TRUE(board);
  EXPECT_EQ(board->total(), 25);
  EXPECT_EQ(board->list().size(), 5);
  EXPECT_TRUE(board->isLastPage());

  loginAs("13800000001");
  auto written = ok<WriteGuestBookNetRespondBean>(std::make_shared<WriteGuestBookNetRequestBean>(kStarId, "星遥加油"));
  ASSERT_TRUE(written);
  const QString entry = written->guestBookId();
  ASSERT_FALSE(entry.isEmpty());
  // The logged-in fan asked for the star's board: the board owner's id replaces the public userId.
  ok<GuestBookListNetRespondBean>(std::make_shared<GuestBookListNetRequestBean>(0, kStarId));
  EXPECT_EQ(server().lastRequestTo("guestbooklist")->fields.value("userId"), kStarId);

  // The reply and both deletions are sent under this second login, while the entry was written
  // under the fan's. The entry id is the link between the two halves.
  loginAs("13800000000", "star2015");
  ASSERT_TRUE(ok<GuestBookReplyNetRespondBean>(std::make_shared<GuestBookReplyNetRequestBean>(entry, "收到")));
  auto first = ok<GuestBookListNetRespondBean>(std::make_shared<GuestBookListNetRequestBean>(0, kStarId))->listOf<GuestBook>().first();
  // A new entry is expected at the head of the board, which is why taking the first one is enough
  // to find it.
  EXPECT_EQ(first->guestBookId(), entry);
  EXPECT_EQ(first->landlordReply(), QStringLiteral("收到"));
  EXPECT_TRUE(first->isMxyVisit());
  ASSERT_TRUE(ok<DeleteGuestbookReplyNetRespondBean>(std::make_shared<DeleteGuestbookReplyNetRequestBean>(entry)));
  ASSERT_TRUE(ok<DeleteGuestBookNetRespondBean>(std::make_shared<DeleteGuestBookNetRequestBean>(kStarId, entry)));
  // The count is back at the 25 seen at the start, so the entry is gone and nothing else was
  // removed with it.
  EXPECT_EQ(ok<GuestBookListNetRespondBean>(std::make_shared<GuestBookListNetRequestBean>(0, kStarId))->total(), 25);
}

// The message and notice lists page from the anchors of the cached lists.
class FakeListAnchors : public IListAnchorProvider {
 public:
  // Only tag 8 has anchors, and they are times in milliseconds: the two lie 43200000 apart, which
  // is 12 hours. An empty string for other tags means there is no cached list to page from.
  QString listAnchorIdByTag(int tag, int direction) const override {
    if (tag != 8) return QString();
    // The newest cached message is m3, the oldest m9.
    return direction == 0 ? QStringLiteral("1765490400000") : QStringLiteral("1765447200000");
  }
  QString listAnchorIdByTag(int, int, const QString&) const override { return {}; }
  qint64 cachedItemCountByTag(int) const override { return 0; }
};

TEST_F(ConversationRoundTrip, MessagesNoticesAndTheHeartbeat) {
  loginAs("13800000001");
  auto messages = ok<MessageListNetRespondBean>(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->list().size(), 10);
  const auto m1 = messages->listOf<Message>().first();
  EXPECT_EQ(m1->messageId(), "m1");
  EXPECT_EQ(m1->postsType(), PostsTypeEnumFans);
  EXPECT_EQ(m1->publisher()->nickname(), QStringLiteral("晚风"));

  // Declared outside the block because the results are checked after the anchors object is gone.
  std::shared_ptr<MessageListNetRespondBean> older, newer;
  {
    // This object lives only until the end of the block, so the notice and heartbeat requests
    // further down are made after its destruction.
    ScopedEngineSeams anchors;
    anchors.useListAnchors(std::make_shared<FakeListAnchors>());
    older = ok<MessageListNetRespondBean>(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumMore));
    newer = ok<MessageListNetRespondBean>(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
  }
  ASSERT_TRUE(older && newer);
  // Anchors are exclusive. Of the 12 messages, those older than m9 are m10, m11 and m12, and those
  // newer than m3 are m1 and m2, hence the sizes 3 and 2.
  EXPECT_EQ(older->listOf<Message>().first()->messageId(), "m10");
  EXPECT_EQ(older->list().size(), 3);
  EXPECT_TRUE(older->isLastPage());
  ASSERT_EQ(newer->list().size(), 2);
  EXPECT_EQ(newer->listOf<Message>().first()->messageId(), "m1");
  EXPECT_TRUE(newer->isLastPage());

  auto notices = ok<NoticeListNetRespondBean>(std::make_shared<NoticeListNetRequestBean>(ListRequestDirectionEnumRefresh));
  ASSERT_TRUE(notices);
  ASSERT_EQ(notices->list().size(), 10);
  // The jump is a pointer that the next line follows, so a missing one has to stop the test here.
  ASSERT_TRUE(notices->listOf<Notice>().first()->jump());
  EXPECT_EQ(notices->listOf<Notice>().first()->jump()->content(), "g1");

  auto beat = std::make_shared<HeartbeatNetRequestBean>();
  // These ids are really times, sent as lastMessageTime and lastNoticeTime. With 0 every message
  // counts as new, which gives all 12.
  beat->setMessageId("0");
  beat->setNoticeId("1765497600000");  // the time of notice no1: nothing newer
  auto counts = ok<HeartbeatNetRespondBean>(beat);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->numberOfNewMessages(), 12);
  EXPECT_EQ(counts->numberOfNewNotice(), 0);
  EXPECT_TRUE(counts->isMxyOnline());
}

}  // namespace
