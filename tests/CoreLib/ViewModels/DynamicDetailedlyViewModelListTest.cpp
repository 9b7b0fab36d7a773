// A feed's rows over its posts, made when first asked for: which rows exist, that each is made once
// and shared by copies of the list, and that a late row reads its time as of the wrapping.

#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

const QDateTime kListNow(QDate(2026, 3, 9), QTime(18, 25));

QList<std::shared_ptr<Posts>> listPosts(int count) {
  QList<std::shared_ptr<Posts>> posts;
  for (int i = 0; i < count; ++i) {
    auto post = std::make_shared<Posts>();
    post->setPostsId(QStringLiteral("p%1").arg(i));
    post->setContent(QStringLiteral("第%1条").arg(i));
    post->setCommentNum(i);
    post->setTime(kListNow.toMSecsSinceEpoch() - 20 * 1000);
    posts.append(post);
  }
  return posts;
}

TEST(DynamicDetailedlyViewModelList, RowsAreMadeOnlyWhenAskedForOnceEachAndSharedByCopies) {
  ScopedVirtualScheduler clock{kListNow};
  const auto posts = listPosts(1000);
  const DynamicDetailedlyViewModelList rows(posts, DynamicTypeEnumStar);
  EXPECT_EQ(rows.size(), 1000);
  EXPECT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.madeCount(), 0);

  const auto row = rows.at(500);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(rows.madeCount(), 1);
  EXPECT_EQ(row->posts(), posts[500]);  // the cached post itself
  EXPECT_EQ(row->dynamicPostsId(), "p500");
  EXPECT_EQ(row->dynamicPostsContent(), "第500条");
  EXPECT_EQ(row->commentNum(), 500);
  EXPECT_EQ(row->dynamicType(), DynamicTypeEnumStar);
  EXPECT_EQ(rows.at(500), row) << "asked again: the same row";

  const DynamicDetailedlyViewModelList copy = rows;
  EXPECT_EQ(copy.at(500), row) << "a copy hands out the rows already made";
  const auto last = copy.last();
  EXPECT_EQ(rows.last(), last) << "and rows a copy made";
  EXPECT_EQ(last->dynamicPostsId(), "p999");
  EXPECT_EQ(rows.first()->dynamicPostsId(), "p0");
  EXPECT_EQ(rows.madeCount(), 3);

  for (qsizetype outside : {qsizetype(-1), qsizetype(1000), qsizetype(5000)}) EXPECT_EQ(rows.at(outside), nullptr) << outside;
  EXPECT_EQ(rows.madeCount(), 3);
}

TEST(DynamicDetailedlyViewModelList, FeedTypesWrapAllPostsOtherTypesAndEmptyListsNone) {
  ScopedVirtualScheduler clock{kListNow};
  const struct {
    int type;
    qsizetype rows;
  } cases[] = {{DynamicTypeEnumStar, 3}, {DynamicTypeEnumFans, 3}, {DynamicTypeEnumTopic, 3}, {3, 0}, {-1, 0}};
  for (const auto& c : cases) {
    const DynamicDetailedlyViewModelList rows(listPosts(3), c.type);
    EXPECT_EQ(rows.size(), c.rows) << c.type;
    EXPECT_EQ(rows.isEmpty(), c.rows == 0) << c.type;
    if (c.rows) {
      EXPECT_EQ(rows.at(2)->dynamicType(), c.type);
    } else {
      EXPECT_EQ(rows.first(), nullptr) << c.type;
    }
  }
  EXPECT_TRUE(DynamicDetailedlyViewModelList({}, DynamicTypeEnumStar).isEmpty());
  EXPECT_EQ(DynamicDetailedlyViewModelList().last(), nullptr);
}

TEST(DynamicDetailedlyViewModelList, ARowMadeLateReadsItsTimeAsOfTheWrapping) {
  ScopedVirtualScheduler clock{kListNow};
  const DynamicDetailedlyViewModelList rows(listPosts(2), DynamicTypeEnumStar);
  clock.advance(2 * 3600 * 1000);
  // The posts were 20 seconds old when wrapped; a row made two hours later still says so.
  EXPECT_EQ(rows.at(1)->dynamicPostsTime(), QStringLiteral("刚刚"));
  // A list wrapped now reads the two hours.
  EXPECT_EQ(DynamicDetailedlyViewModelList(listPosts(1), DynamicTypeEnumStar).at(0)->dynamicPostsTime(),
            QStringLiteral("2小时前"));
}

}  // namespace
