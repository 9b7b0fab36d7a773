/*
 * Checks two small functions that classify raw 64-bit type numbers, feeding them known types as
 * well as zero, negative and very large ones.
 */
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/CommentTypeFromPostsType.h"
#include "CoreLib/DomainBeans/IsTopicTypeValid.h"

TEST(CommentTypeFromPostsType, MapsEveryPostsTypeAndRefusesTheRest) {
  // 5 is refused although 4 and 6 are mapped, so a plain range check would fail here.
  const struct {
    qint64 postsType;
    qint64 commentType;
  } cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, -1}, {6, 1}, {7, -1}, {-1, -1}, {INT64_MIN, -1}, {INT64_MAX, -1}};
  for (const auto& c : cases) EXPECT_EQ(CommentTypeFromPostsType(c.postsType), c.commentType) << "posts type " << c.postsType;
}

TEST(IsTopicTypeValid, OnlyTheThreeKindsOfTopic) {
  for (qint64 type : {1, 2, 3}) EXPECT_TRUE(IsTopicTypeValid(type)) << type;
  for (qint64 type : {0LL, 4LL, -1LL, -3LL, 1LL << 32}) EXPECT_FALSE(IsTopicTypeValid(type)) << type;
}
