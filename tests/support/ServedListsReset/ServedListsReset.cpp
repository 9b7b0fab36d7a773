/*
 * Empties three post lists of the shared cache, skipping null ones, and clears their last-page
 * flags before storing, so the archives match memory.
 */
#include "ServedListsReset.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"

void forgetServedPostLists() {
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  for (const auto& list : {cache.newsPostsList(), cache.imagesPostsList(), cache.starPostsList()}) {
    if (!list) continue;
    list->clear();
    list->setIsLastPage(false);
  }
  cache.storeAllCacheToDevice();
}
