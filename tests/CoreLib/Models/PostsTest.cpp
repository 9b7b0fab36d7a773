/*
 * Builds posts from JSON text with makeModel and checks what the getters, replaceToOther, the
 * archive and the copies give back. The tests on filling, replacing, archiving and copying all
 * start from kVoicePost, so a changed value there has to be changed in several expectations. Whole
 * posts are compared through their description() text, which saves listing every field. Each test
 * makes its own models, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/PostsKinds.h"
#include "JsonText.h"

namespace {

// Both times lie in the same second and differ only in their milliseconds, 123 and 999, so a value
// kept in milliseconds can be told from one cut to seconds. Flags come as true, as 1 and as the
// text "0", and the second picture has nothing but its small URL.
const char* const kVoicePost = R"({
  "id": "p1", "createTime": 1700000000123, "postsType": 3, "time": 1700000000999,
  "publisher": {"id": "u7", "nickname": "小星", "level": 2},
  "content": "听听这个", "commentNum": 4, "topicId": "3", "topicName": "唱歌", "topicType": 3,
  "isRead": false, "shareUrl": "http://share/p1", "isDistillate": 1, "isTop": "0",
  "imageAlbumList": [{"smallImageUrl": "s1", "mediumImageUrl": "m1", "largeImageUrl": "l1", "size": "640x480"},
                     {"smallImageUrl": "s2"}],
  "tipInfo": {"latestTipPeople": ["http://img/a.png", "http://img/b.png"], "tipPeopleTotal": 9},
  "audioUrl": "http://audio/p1.mp3", "audioSpectrum": "0.1,0.5,1", "audioLength": 12, "isMxyVisit": true
})";

TEST(PostsTest, FillsAVoicePostWithItsNestedModels) {
  const auto post = makeModel<FansPosts>(jsonObject(kVoicePost));
  EXPECT_EQ(post->postsId(), "p1");
  EXPECT_EQ(post->createTime(), 1700000000123);
  EXPECT_EQ(post->postsType(), PostsTypeEnumFans);
  // time() gives whole seconds and cuts without rounding: 1700000000999 reads as 1700000000, not
  // 1700000001. createTime() keeps its milliseconds.
  EXPECT_EQ(post->time(), 1700000000);
  ASSERT_NE(post->publisher(), nullptr);
  EXPECT_EQ(post->publisher()->userId(), "u7");
  EXPECT_EQ(post->publisher()->nickname(), "小星");
  EXPECT_EQ(post->content(), "听听这个");
  EXPECT_EQ(post->commentNum(), 4);
  EXPECT_EQ(post->topicId(), "3");
  EXPECT_EQ(post->topicType(), TopicTypeEnumVoice);
  EXPECT_TRUE(post->isDistillate());
  EXPECT_FALSE(post->isTop());
  ASSERT_EQ(post->imageAlbumList().size(), 2);
  EXPECT_EQ(post->imageAlbumList()[0]->largeImageUrl(), "l1");
  EXPECT_EQ(post->imageAlbumList()[0]->size(), "640x480");
  EXPECT_EQ(post->imageAlbumList()[1]->smallImageUrl(), "s2");
  ASSERT_NE(post->tipInfo(), nullptr);
  EXPECT_EQ(post->tipInfo()->tipPeopleTotal(), 9);
  EXPECT_EQ(post->tipInfo()->latestTipPeople().first(), "http://img/a.png");
  EXPECT_EQ(post->audioUrl(), "http://audio/p1.mp3");
  EXPECT_EQ(post->audioSpectrumList(), QList<float>({0.1f, 0.5f, 1.0f}));
  EXPECT_EQ(post->audioLength(), 12);
  EXPECT_TRUE(post->isMxyVisit());
}

// Fields arrive here with the wrong JSON kind or out of range. Text and numbers convert into each
// other, a nested model that is not an object stays null, and the other fields must still be
// filled.
TEST(PostsTest, HostilePostStaysUsable) {
  const auto post = makeModel<Posts>(jsonObject(R"({
    "id": 12345, "time": "1500", "commentNum": "-3", "publisher": "u7", "tipInfo": [1, 2],
    "imageAlbumList": ["http://img/1.png", null, {"largeImageUrl": "l"}, 7], "topicType": null,
    "audioSpectrum": 5, "isMxyVisit": {"yes": true}
  })"));
  EXPECT_EQ(post->postsId(), "12345");
  // The text "1500" counts as 1500 milliseconds, which is cut to 1 second.
  EXPECT_EQ(post->time(), 1);
  EXPECT_EQ(post->commentNum(), 0);
  EXPECT_EQ(post->publisher(), nullptr);
  EXPECT_EQ(post->tipInfo(), nullptr);
  // The URL text, the null and the 7 are dropped, so the one object moves from index 2 to index 0.
  ASSERT_EQ(post->imageAlbumList().size(), 1);
  EXPECT_EQ(post->imageAlbumList()[0]->largeImageUrl(), "l");
  EXPECT_EQ(post->topicType(), TopicTypeEnumAll);
  EXPECT_EQ(post->audioSpectrumList(), QList<float>({5.0f}));
  EXPECT_FALSE(post->isMxyVisit());
}

// Each piece between commas gives one level, so there is one level more than there are commas:
// "0.2,,x,0.4" has three commas and four levels. Spaces around a number do not matter.
TEST(PostsTest, SpectrumTextBecomesNumbers) {
  const struct {
    const char* text;
    QList<float> levels;
  } cases[] = {
      {"1,2.5,3", {1.0f, 2.5f, 3.0f}},
      {"0.75", {0.75f}},
      {"", {0.0f}},
      {"0.2,,x,0.4", {0.2f, 0.0f, 0.0f, 0.4f}},  // unreadable pieces count as 0, keeping the bar count
      {" 0.3 ,0.6", {0.3f, 0.6f}},
  };
  for (const auto& c : cases) {
    Posts post;
    post.setAudioSpectrum(QString::fromUtf8(c.text));
    EXPECT_EQ(post.audioSpectrumList(), c.levels) << c.text;
  }
  // A spectrum that was never set differs from one set to empty text: no levels at all, against a
  // single level of 0.
  EXPECT_TRUE(Posts().audioSpectrumList().isEmpty()) << "a post without a voice clip has no bars";
}

// The setter raises negative values to 0, so a caller may take one off the count without checking
// it first.
TEST(PostsTest, CommentCountNeverGoesBelowZero) {
  Posts post;
  post.setCommentNum(2);
  post.setCommentNum(post.commentNum() - 1);
  EXPECT_EQ(post.commentNum(), 1);
  for (qint64 value : {0, -1, -100}) {
    post.setCommentNum(value);
    EXPECT_EQ(post.commentNum(), 0) << value;
  }
}

// replaceToOther copies a freshly loaded post over the one shown in a list, except for createTime,
// which stays at the listed post's 111.
TEST(PostsTest, ReplaceToOtherTakesOverTheDetail) {
  auto listed = makeModel<Posts>(jsonObject(R"({"id": "p1", "createTime": 111, "commentNum": 1, "isRead": true,
                                               "audioSpectrum": "0.9,0.9"})"));
  const auto detail = makeModel<Posts>(jsonObject(kVoicePost));
  detail->setCreateTime(999);

  listed->replaceToOther(*detail);

  EXPECT_EQ(listed->createTime(), 111) << "the listed post keeps its place in the list";
  EXPECT_EQ(listed->time(), 1700000000) << "milliseconds copied, so seconds read alike";
  EXPECT_EQ(listed->commentNum(), 4);
  EXPECT_FALSE(listed->isRead());
  EXPECT_EQ(listed->publisher(), detail->publisher()) << "nested objects are shared";
  EXPECT_EQ(listed->tipInfo(), detail->tipInfo());
  EXPECT_EQ(listed->imageAlbumList(), detail->imageAlbumList());
  EXPECT_EQ(listed->audioSpectrum(), "0.1,0.5,1");
  // The old text "0.9,0.9" stood for two bars, so levels left over from it would show here.
  EXPECT_EQ(listed->audioSpectrumList(), QList<float>({0.1f, 0.5f, 1.0f})) << "bars follow the copied text";
  // createTime is the one field that differs by design. Once it is made equal, description() can
  // compare all the others in one go.
  detail->setCreateTime(111);
  EXPECT_EQ(listed->description(), detail->description()) << "every other field taken over";
}

TEST(PostsTest, ArchiveKeepsTippersPublisherAndPictures) {
  const auto post = makeModel<Posts>(jsonObject(kVoicePost));
  const auto restored = ModelArchive::unarchiveObject<Posts>(ModelArchive::archivedData(post));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->description(), post->description());
  EXPECT_EQ(restored->createTime(), 1700000000123);
  ASSERT_NE(restored->tipInfo(), nullptr);
  EXPECT_EQ(restored->tipInfo()->latestTipPeople(), post->tipInfo()->latestTipPeople());
  EXPECT_EQ(restored->tipInfo()->tipPeopleTotal(), 9);
  ASSERT_NE(restored->publisher(), nullptr);
  EXPECT_EQ(restored->publisher()->nickname(), "小星");
  ASSERT_EQ(restored->imageAlbumList().size(), 2);
  EXPECT_EQ(restored->imageAlbumList()[0]->mediumImageUrl(), "m1");
  EXPECT_EQ(restored->audioSpectrumList(), post->audioSpectrumList());
  // The restored post is a separate object, so this equality has to come from the content and not
  // from the address.
  EXPECT_TRUE(restored->isEqual(post.get()));
}

TEST(PostsTest, CopiesAreCopies) {
  const auto post = makeModel<Posts>(jsonObject(kVoicePost));
  for (const auto& copied : {post->copy(), post->mutableCopy()}) {
    // The copies come back as pointers to a base type, so the cast also proves that a copy is
    // still a Posts.
    const auto copiedPost = std::dynamic_pointer_cast<Posts>(copied);
    ASSERT_NE(copiedPost, nullptr);
    EXPECT_NE(copiedPost, post);
    EXPECT_EQ(copiedPost->description(), post->description());
    EXPECT_EQ(copiedPost->audioSpectrumList(), post->audioSpectrumList());
    // From here the copy has 40 comments and one bar, while the original must still have 4 and
    // three.
    copiedPost->setCommentNum(40);
    copiedPost->setAudioSpectrum("1");
    EXPECT_EQ(post->commentNum(), 4);
    EXPECT_EQ(post->audioSpectrumList().size(), 3);
  }
}

}  // namespace
