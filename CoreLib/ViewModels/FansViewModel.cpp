/*
 * Feeds the shared list logic with the logged-in user's page requests and the fans' cache tag, and
 * wraps the cached posts as fans' rows.
 */
#include "CoreLib/ViewModels/FansViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"

FansViewModel::FansViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                            // Looked up inside the lambda, at each page request, so a login or
                            // logout after construction is followed; without a user the id is a
                            // null string.
                            const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
                            return PostsListNetRequestBean::createUserPostsListNetRequestBeanWithListRequestDirection(
                                direction, user ? user->userId() : QString());
                          }),
                          cachedListByTag(CacheTagEnumFansPostsList), parent) {}

void FansViewModel::transformViewModel() {
  CachedListViewModel::transformViewModel();
  fansList_ = DynamicDetailedlyViewModelList(listOf<Posts>(), DynamicTypeEnumFans);
}
