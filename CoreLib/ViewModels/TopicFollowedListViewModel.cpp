/*
 * Configures the base class's paged list for followed topics: one function makes the page request,
 * another reads the cached list, and the constructor body then empties that list.
 */
#include "CoreLib/ViewModels/TopicFollowedListViewModel.h"

#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListSortTypeEnum.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

TopicFollowedListViewModel::TopicFollowedListViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum) {
                            return std::make_shared<TopicListNetRequestBean>(TopicListSortTypeEnumFollowed,
                                                                             TopicTypeEnumAll);
                          }),
                          cachedListByTag(CacheTagEnumFollowedTopicList), parent) {
  // The tag belongs to the class, not to one instance, so this also empties what another instance
  // cached under it.
  clearCachedTopics();
}

void TopicFollowedListViewModel::clearCachedTopics() {
  CacheManageSingleton::sharedInstance().clearCacheByTag(CacheTagEnumFollowedTopicList);
}
