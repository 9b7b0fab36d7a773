/*
 * Tests two ways of handling object identity: deep copies that rebuild a graph of models, and
 * integer tags attached to a QObject. Comparing shared pointers compares addresses, which is how
 * the tests tell a new object from a shared one.
 */
#include "support/TestUsers/TestUser.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Utils/DeepCopyingSupport.h"
#include "CoreLib/Utils/PopoverTag.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

// The tests need only a nickname and a distinct address, so the first argument stays empty.
std::shared_ptr<LoginNetRespondBean> user(const QString& nickname) { return testUser(QString(), nickname); }

TEST(DeepCopyingSupport, NestedModelsAreNewObjectsUnlikeACopy) {
  auto topic = std::make_shared<Topic>();
  topic->setTopicId("t1");
  topic->setName(QStringLiteral("澜星日常"));
  topic->setPublisher(user(QStringLiteral("穆星遥")));

  const std::shared_ptr<Topic> deep = DeepCopyingSupport::deepCopy(topic);
  ASSERT_NE(deep, nullptr);
  EXPECT_NE(deep, topic);
  EXPECT_EQ(deep->name(), topic->name());
  ASSERT_NE(deep->publisher(), nullptr);
  EXPECT_NE(deep->publisher(), topic->publisher()) << "the publisher is copied too";
  // Writing through the copy proves the separation that unequal pointers only suggest.
  deep->publisher()->setNickname("changed");
  EXPECT_EQ(topic->publisher()->nickname(), QStringLiteral("穆星遥")) << "changing the copy leaves the original";
  EXPECT_EQ(topic->copyAs<Topic>()->publisher(), topic->publisher()) << "a plain copy shares it";
}

// Identity inside the input must survive: the first two entries are one object, so their copies
// must be one new object too, while the third gets its own.
TEST(DeepCopyingSupport, SharedObjectsStaySharedAndEmptyValuesStayEmpty) {
  const auto star = user(QStringLiteral("穆星遥"));
  const QList<std::shared_ptr<LoginNetRespondBean>> twice{star, star, user("fan")};
  const auto copied = DeepCopyingSupport::deepCopy(twice);
  ASSERT_EQ(copied.size(), 3);
  EXPECT_NE(copied[0], star);
  EXPECT_EQ(copied[0], copied[1]) << "one object in, one object out";
  EXPECT_NE(copied[1], copied[2]);
  EXPECT_EQ(copied[2]->nickname(), "fan");

  EXPECT_EQ(DeepCopyingSupport::deepCopy(std::shared_ptr<Topic>()), nullptr);
  EXPECT_EQ(DeepCopyingSupport::deepCopy(QStringList{"a", "", "c"}), (QStringList{"a", "", "c"}));
}

TEST(PopoverTag, EachObjectKeepsItsOwnTagFromZero) {
  QObject first, second;
  EXPECT_EQ(Tag::tag(&first), 0);
  Tag::setTag(&first, 7);
  Tag::setTag(&second, -3);
  // The second call replaces -3, and 2 to the power of 40 would not fit a 32-bit tag.
  Tag::setTag(&second, Q_INT64_C(1) << 40);
  EXPECT_EQ(Tag::tag(&first), 7);
  EXPECT_EQ(Tag::tag(&second), Q_INT64_C(1) << 40);
  // Tagging null is ignored, and reading null gives the same 0 as an untagged object.
  Tag::setTag(nullptr, 5);
  EXPECT_EQ(Tag::tag(nullptr), 0);
}

}  // namespace
