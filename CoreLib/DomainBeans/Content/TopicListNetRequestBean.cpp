/*
 * Describes the topic list request and works out its parameters in code, because the offset may
 * come from the cache instead of the bean. The sort and topic types select a cache tag; with a tag
 * the offset is the number of cached items, without one it is the bean's own.
 */
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListSortTypeEnum.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/IsTopicTypeValid.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

#include <optional>

DEFINE_DECLARED_CLASS(TopicListNetRequestBean, ListNetRequestBeanEx,
    field("sortType", &TopicListNetRequestBean::sortType_),
    field("topicType", &TopicListNetRequestBean::topicType_))

namespace {

// The cache tag of the topic lists that are kept: the followed topics, and the hot topics of any
// kind, of text-and-picture topics and of voice topics.
std::optional<int> cachedListTag(const TopicListNetRequestBean& bean) {
  // Tested first because the followed topics share one cached list, whatever the topic type.
  if (bean.sortType() == TopicListSortTypeEnumFollowed) return CacheTagEnumFollowedTopicList;
  if (bean.sortType() != TopicListSortTypeEnumHot) return std::nullopt;
  switch (bean.topicType()) {
    case TopicTypeEnumAll: return CacheTagEnumHotTopicList;
    case TopicTypeEnumTextAndPicture: return CacheTagEnumImageTextTopicList;
    case TopicTypeEnumVoice: return CacheTagEnumVoiceTopicList;
    default: return std::nullopt;
  }
}

void page(const TopicListNetRequestBean& bean, ParamsBuilder& params) {
  const std::optional<int> tag = cachedListTag(bean);
  // With 40 followed topics cached, the offset sent is 40; a list without a tag uses the bean's
  // offset, which the constructor sets to 0.
  params.put(QStringLiteral("offset"), tag ? ListAnchors::cachedItemCountByTag(*tag) : bean.offset());
  params.put(QStringLiteral("limit"), bean.limit());
  params.put(QStringLiteral("sortType"), bean.sortType());
  // A type that is not valid is left out of the request instead of being sent.
  if (IsTopicTypeValid(bean.topicType())) params.put(QStringLiteral("topicType"), bean.topicType());
}

const bool declaredTopicListNetRequestBean = declareDomainBean<TopicListNetRequestBean>(
    {.path = "topiclist", .httpMethod = "POST"}, {Param::with<TopicListNetRequestBean>(page)});

}  // namespace

TopicListNetRequestBean::TopicListNetRequestBean(qint64 sortType, qint64 topicType)
    : ListNetRequestBeanEx(0, kDefaultLimit), sortType_(sortType), topicType_(topicType) {}
