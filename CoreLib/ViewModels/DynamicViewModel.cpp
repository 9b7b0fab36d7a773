/*
 * Supplies the star feed's page request and cache tag to the shared list logic, then wraps the
 * cached posts as rows.
 */
#include "CoreLib/ViewModels/DynamicViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

DynamicViewModel::DynamicViewModel(const QString& starId, QObject* parent)
    : CachedListViewModel(pageRequest([starId](ListRequestDirectionEnum direction) {
                            // starId is captured by copy, since the constructor's parameter is
                            // only a reference.
                            return PostsListNetRequestBean::createStarPostsListNetRequestBeanWithListRequestDirection(
                                direction, starId);
                          }),
                          cachedListByTag(CacheTagEnumStarPostsList), parent) {}

void DynamicViewModel::transformViewModel() {
  // The base runs first, then its list is wrapped afresh, replacing the earlier rows.
  CachedListViewModel::transformViewModel();
  starList_ = DynamicDetailedlyViewModelList(listOf<Posts>(), DynamicTypeEnumStar);
}
