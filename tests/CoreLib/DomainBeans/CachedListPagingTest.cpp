// The list builders that page from the cached lists: which list each asks for, in which direction,
// and how the answer goes out.
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "support/DomainBeans/DeclaredOperation.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

namespace {

// A list cache whose list under tag T (and item I) starts at 100*T (+ the item's length) and holds T
// items; tag 2 (news) holds nothing.
class FakeListCache : public IListAnchorProvider {
 public:
  QString listAnchorIdByTag(int tag, int direction) const override {
    asked.append(QStringLiteral("%1/%2").arg(tag).arg(direction));
    return tag == 2 ? QString() : QString::number(tag * 100 + direction);
  }
  QString listAnchorIdByTag(int tag, int direction, const QString& itemId) const override {
    asked.append(QStringLiteral("%1/%2/%3").arg(tag).arg(direction).arg(itemId));
    return QString::number(tag * 100 + direction + itemId.size());
  }
  qint64 cachedItemCountByTag(int tag) const override { return tag; }

  mutable QStringList asked;
};

class CachedListPaging : public ::testing::Test {
 protected:
  CachedListPaging() { seams.useListAnchors(cache); }

  QVariantMap paramsOf(std::shared_ptr<DeclaredObject> bean) {
    ErrorBean error;
    auto params = DeclaredOperation::of(std::move(bean)).params(&error);
    EXPECT_TRUE(params) << error.errorMessage().toStdString();
    QVariantMap text;
    if (params)
      for (auto it = params->cbegin(); it != params->cend(); ++it) text.insert(it.key(), it.value().toString());
    return text;
  }

  std::shared_ptr<FakeListCache> cache = std::make_shared<FakeListCache>();
  ScopedEngineSeams seams;
};

TEST_F(CachedListPaging, PostListsAskTheirOwnCachedList) {
  using Bean = PostsListNetRequestBean;
  const struct {
    std::shared_ptr<Bean> bean;
    QString asked;
    QVariantMap params;
  } cases[] = {
      // Nothing cached: neither time nor forward.
      {Bean::createNewsPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumRefresh), "2/0", {}},
      {Bean::createImagesPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore), "3/1",
       {{"time", "301"}, {"forward", "false"}}},
      {Bean::createStarPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumRefresh, "star9"), "4/0",
       {{"time", "400"}, {"forward", "true"}, {"userId", "star9"}}},
      {Bean::createUserPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, "u1"), "5/1",
       {{"time", "501"}, {"forward", "false"}}},
      {Bean::createTopicPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, "t33"), "6/1/t33",
       {{"time", "604"}, {"forward", "false"}, {"topicId", "t33"}}},
      // Pinned posts page without anchor, and the bean's own anchor is never used.
      {std::make_shared<Bean>("999", ListRequestDirectionEnumMore, 6, "t33"), "", {{"topicId", "t33"}}},
  };
  for (const auto& c : cases) {
    cache->asked.clear();
    EXPECT_EQ(paramsOf(c.bean), c.params) << c.bean->type();
    EXPECT_EQ(cache->asked.join(' '), c.asked) << c.bean->type();
  }
}

TEST_F(CachedListPaging, MessagesAndNoticesAskTheirCachedLists) {
  EXPECT_EQ(paramsOf(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumMore)),
            (QVariantMap{{"time", "801"}, {"forward", "false"}}));
  EXPECT_EQ(paramsOf(std::make_shared<NoticeListNetRequestBean>(ListRequestDirectionEnumRefresh)),
            (QVariantMap{{"time", "900"}, {"forward", "true"}}));
}

TEST_F(CachedListPaging, KeptTopicListsPageFromTheNumberOfCachedTopics) {
  const struct {
    qint64 sortType, topicType;
    QString offset;
  } cases[] = {{1, 0, "10"}, {1, 1, "11"}, {1, 3, "12"}, {2, 0, "13"}, {2, 3, "13"},
               // Lists that are not kept page from the bean's own offset.
               {1, 2, "0"}, {3, 0, "0"}};
  for (const auto& c : cases) {
    const QVariantMap params = paramsOf(std::make_shared<TopicListNetRequestBean>(c.sortType, c.topicType));
    EXPECT_EQ(params.value("offset").toString(), c.offset) << c.sortType << "/" << c.topicType;
    EXPECT_EQ(params.value("limit").toString(), "20");
  }
}

}  // namespace
