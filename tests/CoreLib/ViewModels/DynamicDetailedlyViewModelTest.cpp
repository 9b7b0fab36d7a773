// The feed row model: which rows a feed's list becomes, what a row copies and what it reads live,
// and equality and hash by post id.

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// 2026-03-07 18:25 plus two days, in Shanghai (the tests' zone).
const QDateTime kFeedNow(QDate(2026, 3, 9), QTime(18, 25));

std::shared_ptr<Posts> feedPost(const QString& id, qint64 timeMs = kFeedNow.toMSecsSinceEpoch()) {
  auto posts = std::make_shared<Posts>();
  if (!id.isNull()) posts->setPostsId(id);
  posts->setTime(timeMs);
  return posts;
}

struct WrapCase {
  int type;
  int expectedCount;  // of a list of two
};

class DynamicDetailedlyWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(DynamicDetailedlyWrap, EachFeedTypeWrapsTheWholeListInOrderAnUnknownTypeNothing) {
  ScopedVirtualScheduler clock{kFeedNow};
  const QList<std::shared_ptr<Posts>> list{feedPost(QStringLiteral("a")), feedPost(QStringLiteral("b"))};
  const auto items = DynamicDetailedlyViewModel::toViewModelsFromDataModles(list, GetParam().type);
  ASSERT_EQ(items.size(), GetParam().expectedCount);
  for (int i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->posts(), list[i]);  // the cached post itself, not a copy
    EXPECT_EQ(items[i]->starPosts(), list[i]);
    EXPECT_EQ(items[i]->fansPosts(), list[i]);
    EXPECT_EQ(items[i]->dynamicType(), GetParam().type);
  }
  EXPECT_TRUE(DynamicDetailedlyViewModel::toViewModelsFromDataModles({}, GetParam().type).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, DynamicDetailedlyWrap,
                         testing::Values(WrapCase{DynamicTypeEnumStar, 2}, WrapCase{DynamicTypeEnumFans, 2},
                                         WrapCase{DynamicTypeEnumTopic, 2}, WrapCase{3, 0}, WrapCase{-1, 0}));

TEST(DynamicDetailedlyViewModel, CopiesTheDisplayFieldsOnceAndReadsMarksThroughTheSharedPost) {
  ScopedVirtualScheduler clock{kFeedNow};
  auto posts = feedPost(QStringLiteral("p9"), QDateTime(QDate(2026, 3, 7), QTime(18, 25)).toMSecsSinceEpoch() - 1000);
  auto publisher = std::make_shared<LoginNetRespondBean>();
  publisher->setNickname(QStringLiteral("晚风"));
  posts->setPublisher(publisher);
  posts->setSource(QStringLiteral("微博"));
  posts->setContent(QStringLiteral("今天的排练"));
  posts->setCommentNum(4);
  posts->setTopicId(QStringLiteral("t1"));
  posts->setTopicName(QStringLiteral("澜星日常"));
  posts->setTopicType(TopicTypeEnumTextAndPictureWithoutWeibo);
  auto album = std::make_shared<Album>();
  posts->setImageAlbumList({album});

  DynamicDetailedlyViewModel item(DynamicTypeEnumFans, posts);
  EXPECT_EQ(item.dynamicPostsId(), QStringLiteral("p9"));
  EXPECT_EQ(item.dynamicPostsSource(), QStringLiteral("微博"));
  EXPECT_EQ(item.dynamicPostsContent(), QStringLiteral("今天的排练"));
  EXPECT_EQ(item.commentNum(), 4);
  EXPECT_EQ(item.dynamicPostsTime(), QStringLiteral("03-07 18:24"));  // older than two days: the date
  EXPECT_EQ(item.publisher(), publisher);
  EXPECT_EQ(item.topicId(), QStringLiteral("t1"));
  EXPECT_EQ(item.topicName(), QStringLiteral("澜星日常"));
  EXPECT_EQ(item.topicType(), TopicTypeEnumTextAndPictureWithoutWeibo);
  ASSERT_EQ(item.imageAlbumList().size(), 1);
  EXPECT_EQ(item.imageAlbumList().first(), album);

  // The comment count is the wrapping's; the marks are the post's now.
  posts->setCommentNum(5);
  posts->setIsTop(true);
  EXPECT_EQ(item.commentNum(), 4);
  EXPECT_TRUE(item.posts()->isTop());
}

TEST(DynamicDetailedlyViewModel, ARecentPostReadsAsARelativeTimeAndAPostWithoutPicturesHasAnEmptyList) {
  ScopedVirtualScheduler clock{kFeedNow};
  DynamicDetailedlyViewModel item(DynamicTypeEnumStar, feedPost(QStringLiteral("p1"), kFeedNow.toMSecsSinceEpoch() - 20 * 1000));
  EXPECT_EQ(item.dynamicPostsTime(), QStringLiteral("刚刚"));
  EXPECT_TRUE(item.imageAlbumList().isEmpty());
}

// A feed makes a row for every cached post but shows few: the time text is the one of the row's
// making, whenever it is first shown, and a row filled again reads as of that moment.
TEST(DynamicDetailedlyViewModel, TheTimeTextReadsAsOfTheRowsMakingWhenFirstShownLater) {
  const struct {
    qint64 ageSeconds;      // of the post when its row is made
    qint64 shownAfterMs;    // when the row is first asked for its time
    QString text;
    QString afterRefill;    // once filled again at that later moment
  } cases[] = {
      {20, 2 * 3600 * 1000, QStringLiteral("刚刚"), QStringLiteral("2小时前")},
      {30 * 60, 23 * 3600 * 1000, QStringLiteral("30分钟前"), QStringLiteral("23小时前")},
      {2 * 3600, 24 * 3600 * 1000, QStringLiteral("2小时前"), QStringLiteral("昨天")},
      {3600, 0, QStringLiteral("1小时前"), QStringLiteral("1小时前")},
  };
  for (const auto& c : cases) {
    ScopedVirtualScheduler clock{kFeedNow};
    auto posts = feedPost(QStringLiteral("p1"), kFeedNow.toMSecsSinceEpoch() - c.ageSeconds * 1000);
    DynamicDetailedlyViewModel item(DynamicTypeEnumStar, posts);
    clock.advance(c.shownAfterMs);
    EXPECT_EQ(item.dynamicPostsTime(), c.text) << "age " << c.ageSeconds;
    EXPECT_EQ(item.dynamicPostsTime(), c.text) << "asked again, age " << c.ageSeconds;
    item.translationDataModel(posts);
    EXPECT_EQ(item.dynamicPostsTime(), c.afterRefill) << "refilled, age " << c.ageSeconds;
  }
}

TEST(DynamicDetailedlyViewModel, RowsAreEqualByPostIdWhateverTheirFeedAndHashAlike) {
  ScopedVirtualScheduler clock{kFeedNow};
  DynamicDetailedlyViewModel star(DynamicTypeEnumStar, feedPost(QStringLiteral("p1")));
  DynamicDetailedlyViewModel topic(DynamicTypeEnumTopic, feedPost(QStringLiteral("p1")));  // another object
  DynamicDetailedlyViewModel other(DynamicTypeEnumStar, feedPost(QStringLiteral("p2")));
  EXPECT_TRUE(star.isEqual(&topic));
  EXPECT_TRUE(star == topic);
  EXPECT_EQ(star.hash(), topic.hash());
  EXPECT_EQ(star.hash(), qHash(QStringLiteral("p1")) + 31);
  EXPECT_FALSE(star.isEqual(&other));
  EXPECT_FALSE(star.isEqual(nullptr));
  EXPECT_TRUE(star.isEqual(&star));

  // An empty id is an id: equal to another empty one. No id at all equals only itself.
  DynamicDetailedlyViewModel emptyA(DynamicTypeEnumFans, feedPost(QStringLiteral("")));
  DynamicDetailedlyViewModel emptyB(DynamicTypeEnumFans, feedPost(QStringLiteral("")));
  DynamicDetailedlyViewModel noIdA(DynamicTypeEnumFans, feedPost(QString()));
  DynamicDetailedlyViewModel noIdB(DynamicTypeEnumFans, feedPost(QString()));
  EXPECT_TRUE(emptyA.isEqual(&emptyB));
  EXPECT_EQ(emptyA.hash(), 31u);
  EXPECT_FALSE(noIdA.isEqual(&noIdB));
  EXPECT_FALSE(noIdA.isEqual(&emptyA));
  EXPECT_TRUE(noIdA.isEqual(&noIdA));
  EXPECT_EQ(noIdA.hash(), 31u);
}

}  // namespace
