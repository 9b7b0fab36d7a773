/*
 * Fills the content models from inline JSON through makeModel and checks what their getters
 * answer, then sends some of them through ModelArchive and back. Server times arrive in
 * milliseconds and several getters answer whole seconds, and some values are derived from another
 * member of the JSON. TipInfo and GuestBook are also changed through their own methods, to pin the
 * rules those methods keep.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/Travel.h"
#include "JsonText.h"

namespace {

// The JSON mixes numbers and numeric texts on purpose: isFollowed "1" must read as true and
// topicType "3" as the voice type.
TEST(ContentModelsTest, FillTopicCommentAndGuestBookWithTheirUsers) {
  const auto topic = makeModel<Topic>(jsonObject(R"({
    "id": "3", "iconUrl": "http://img/t3.png", "name": "唱歌", "intro": "一起唱", "creationDate": 1420070400500,
    "publisher": {"id": "u1"}, "creator": {"id": "u2", "nickname": "主持"}, "isFollowed": "1",
    "shareUrl": "http://share/t3", "topicType": "3", "topicFollowStateEnum": 3, "createTime": 77
  })"));
  EXPECT_EQ(topic->topicId(), "3");
  EXPECT_EQ(topic->name(), "唱歌");
  EXPECT_EQ(topic->intro(), "一起唱");
  // 1420070400500 ms reads as 1420070400 s, the half second dropped. createTime below gets no such
  // conversion: 77 stays 77.
  EXPECT_EQ(topic->creationDate(), 1420070400);
  ASSERT_NE(topic->creator(), nullptr);
  EXPECT_EQ(topic->creator()->nickname(), "主持");
  EXPECT_EQ(topic->publisher()->userId(), "u1");
  EXPECT_TRUE(topic->isFollowed());
  EXPECT_EQ(topic->topicType(), TopicTypeEnumVoice);
  EXPECT_EQ(topic->createTime(), 77);
  // The follow state must agree with isFollowed, which "1" has made true.
  EXPECT_EQ(topic->topicFollowStateEnum(), TopicFollowStateEnumFollowed) << "the state is local, never from the server";

  const auto comment = makeModel<Comment>(jsonObject(R"({"id": "c1", "time": 2500, "content": "好听",
      "publisher": {"id": "u3"}, "landlordReply": "谢谢", "createTime": 2500})"));
  EXPECT_EQ(comment->commentId(), "c1");
  EXPECT_EQ(comment->time(), 2);
  EXPECT_EQ(comment->publisher()->userId(), "u3");
  EXPECT_EQ(comment->landlordReply(), "谢谢");

  // A null reply and a numeric 0 for a flag must not stop the rest of the entry from filling.
  const auto entry = makeModel<GuestBook>(jsonObject(R"({"id": "g1", "time": 1000, "content": "加油",
      "publisher": {"id": "u4"}, "landlordReply": null, "isMxyVisit": 0})"));
  EXPECT_EQ(entry->guestBookId(), "g1");
  EXPECT_EQ(entry->time(), 1);
  EXPECT_EQ(entry->publisher()->userId(), "u4");
  EXPECT_FALSE(entry->isMxyVisit());
}

// 0 means news and 2 means images, whether 2 comes as a number or as text; the other numbers
// tried, 1, 7 and -1, all give the fans' kind. A null leaves the default, which is news.
TEST(ContentModelsTest, MessageTakesItsPostsTypeFromTheCommentType) {
  const struct {
    const char* commentType;
    PostsTypeEnum postsType;
  } cases[] = {
      {"0", PostsTypeEnumNews}, {"2", PostsTypeEnumImages}, {"\"2\"", PostsTypeEnumImages},
      {"1", PostsTypeEnumFans}, {"7", PostsTypeEnumFans},   {"-1", PostsTypeEnumFans},
      {"null", PostsTypeEnumNews},  // no comment type: the kind stays as it was
  };
  for (const auto& c : cases) {
    // Each commentType is pasted in as raw JSON, so the table entry with escaped quotes becomes a
    // string, and null becomes a JSON null instead of the text "null".
    const QByteArray text = QByteArray(R"({"id": "m1", "commentType": )") + c.commentType + "}";
    const auto message = makeModel<Message>(jsonObject(text.constData()));
    EXPECT_EQ(message->postsType(), c.postsType) << c.commentType;
  }

  const auto message = makeModel<Message>(jsonObject(R"({"id": "m2", "messageType": 1, "commentId": "c1",
      "postsId": "p1", "publisher": {"id": "u1"}, "commentPublishTime": 1999, "commentContent": "回复",
      "postsContent": "原文", "postsImageUrl": "http://img/p1.png", "status": "0", "commentType": 2})"));
  EXPECT_EQ(message->messageId(), "m2");
  EXPECT_EQ(message->commentPublishTime(), 1);
  EXPECT_EQ(message->publisher()->userId(), "u1");
  EXPECT_EQ(message->status(), "0");
  // commentType 2 made this an images message. The kind must come back from the archive too, since
  // a fall back to the default would show as news.
  const auto restored = ModelArchive::unarchiveObject<Message>(ModelArchive::archivedData(message));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->postsType(), PostsTypeEnumImages) << "the archive keeps the derived kind";
}

// A jump object becomes a nested banner whose category and content can be read.
TEST(ContentModelsTest, NoticeLeadsWhereItsBannerSays) {
  const auto notice = makeModel<Notice>(jsonObject(R"({"id": "n1", "title": "活动", "text": "来参加",
      "iconUrl": "i", "status": "1", "time": 3000, "jump": {"category": 6, "content": "w9", "coverImageUrl": "c"}})"));
  EXPECT_EQ(notice->noticeId(), "n1");
  EXPECT_EQ(notice->time(), 3);
  ASSERT_NE(notice->jump(), nullptr);
  EXPECT_EQ(notice->jump()->category(), 6);
  EXPECT_EQ(notice->jump()->content(), "w9");

  // When jump is a text instead of an object, no banner is made and jump() is null, so callers
  // have to check it before use.
  const auto broken = makeModel<Notice>(jsonObject(R"({"id": "n2", "jump": "w9"})"));
  EXPECT_EQ(broken->jump(), nullptr);
}

// type() is filled from "category", and the member really called "type" has no effect. The time is
// cut to seconds, while travelTime is display text and stays as sent.
TEST(ContentModelsTest, TravelTypeComesFromCategory) {
  const auto travel = makeModel<Travel>(jsonObject(R"({"id": "tr1", "category": "演出", "type": "ignored",
      "event": "演唱会", "time": 1420070400000, "location": "上海", "eventImageUrl": "e", "travelTime": "1月1日"})"));
  EXPECT_EQ(travel->travelId(), "tr1");
  EXPECT_EQ(travel->type(), "演出");
  EXPECT_EQ(travel->time(), 1420070400);
  EXPECT_EQ(travel->travelTime(), "1月1日");
}

// Starting from {"a"} with a total of 1, the first "b" goes to the front and makes the total 2.
// The second "b" changes nothing, and "a", already listed, is neither counted again nor moved to
// the front.
TEST(ContentModelsTest, TipperCountsOncePerAvatarNewestFirst) {
  TipInfo tips;
  tips.setLatestTipPeople({"a"});
  tips.setTipPeopleTotal(1);
  tips.addTipper("b");
  tips.addTipper("b");
  tips.addTipper("a");
  EXPECT_EQ(tips.tipPeopleTotal(), 2);
  EXPECT_EQ(tips.latestTipPeople(), QStringList({"b", "a"}));
}

// Adding a reply also sets isMxyVisit, and deleting it clears the flag. The deleted reply is left
// as an empty string, not a null one, and the two checks on it keep that difference.
TEST(ContentModelsTest, StarRepliesOnTheMessageBoard) {
  GuestBook entry;
  entry.starAddReply("谢谢支持");
  EXPECT_EQ(entry.landlordReply(), "谢谢支持");
  EXPECT_TRUE(entry.isMxyVisit());
  entry.starDeleteReply();
  EXPECT_FALSE(entry.landlordReply().isNull());
  EXPECT_TRUE(entry.landlordReply().isEmpty());
  EXPECT_FALSE(entry.isMxyVisit());
}

// Comparing descriptions covers the comment's own fields; the prop count, two levels down inside
// the publisher, shows that nested models are archived as well.
TEST(ContentModelsTest, ArchiveKeepsACommentWithItsPublisher) {
  const auto comment = makeModel<Comment>(jsonObject(R"({"id": "c1", "time": 2500, "content": "好听",
      "publisher": {"id": "u3", "propList": [{"propCode": 1, "number": 2}]}, "landlordReply": "谢谢"})"));
  const auto restored = ModelArchive::unarchiveObject<Comment>(ModelArchive::archivedData(comment));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->description(), comment->description());
  ASSERT_NE(restored->publisher(), nullptr);
  EXPECT_EQ(restored->publisher()->propNumber(1), 2);
}

}  // namespace
