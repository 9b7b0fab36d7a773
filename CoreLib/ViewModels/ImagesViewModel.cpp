/*
 * Feeds the shared cached-list model with a request made for the asked direction and a reader of
 * the cached list, then keeps that list typed as picture sets.
 */
#include "CoreLib/ViewModels/ImagesViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

ImagesViewModel::ImagesViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                            return PostsListNetRequestBean::createImagesPostsListNetRequestBeanWithListRequestDirection(
                                direction);
                          }),
                          cachedListByTag(CacheTagEnumImagesPostsList), parent) {}

void ImagesViewModel::transformViewModel() {
  // posts_ is replaced, not appended to, so repeated calls never double the sets.
  CachedListViewModel::transformViewModel();
  posts_ = listOf<ImagesPosts>();
}
