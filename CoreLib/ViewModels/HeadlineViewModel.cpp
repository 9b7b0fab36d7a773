/*
 * Drives the headline screen from three requests: pages of news, the homepage and the sign-in.
 * News rows and homepage data are both rebuilt from the cache, not from the answers themselves.
 * Marking news as read changes the cached post first and then rebuilds from it.
 */
#include "CoreLib/ViewModels/HeadlineViewModel.h"

#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

HeadlineViewModel::HeadlineViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                            return PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(direction);
                          }),
                          cachedListByTag(CacheTagEnumNewsPostsList), parent),
      requestHeadlineCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<HomepageNetRequestBean>())
            .takeUntil(headlineCancelled_.asSignal());
      }),
      cancelRequestHeadlineCommand_([this](const int&) {
        // The homepage and the sign-in each have their own subject, so cancelling one leaves the
        // other running.
        headlineCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestSignInCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<SigninNetRequestBean>())
            .takeUntil(signInCancelled_.asSignal());
      }),
      cancelRequestSignInCommand_([this](const int&) {
        signInCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before the screen subscribes: it always finds the banners rebuilt. The sign-in answer is
  // stored by the sign-in manager; nothing to read back here.
  requestHeadlineCommand_.values().subscribe(
      [this](const std::shared_ptr<HomepageNetRespondBean>&) { transformViewModelFromHomepageNetRespondBean(); });
}

void HeadlineViewModel::transformViewModel() {
  CachedListViewModel::transformViewModel();
  newsList_ = NewsViewModel::toViewModelsFromDataModles(list());
}

void HeadlineViewModel::transformViewModelFromHomepageNetRespondBean() {
  // A missing entry, or one of another type, gives null here; the banners are then emptied and the
  // next-travel flag cleared, so nothing stays from an earlier homepage.
  const auto homepage = std::dynamic_pointer_cast<HomepageNetRespondBean>(
      CacheManageSingleton::sharedInstance().cacheByTag(CacheTagEnumHomepage));
  bannerList_ = homepage ? homepage->headerlinesbannerList() : QList<std::shared_ptr<Banner>>{};
  isHasNextTravel_ = homepage && homepage->isHasNextTravel();
  const auto travel = homepage ? homepage->travel() : nullptr;
  // The local travel pointer keeps the object alive during this call, which gets only a raw
  // pointer.
  itineraryViewModel_ = ItineraryViewModel::nextItineraryFromTravel(travel.get());
}

// True only when this call turned an unread post into a read one; a second call for the same post
// returns false and rebuilds nothing.
bool HeadlineViewModel::setNewsToReadWithIndex(int index) {
  const auto cached = std::dynamic_pointer_cast<ListNetRespondBean>(
      CacheManageSingleton::sharedInstance().cacheByTag(CacheTagEnumNewsPostsList));
  // The index is a position in the cached list: with 20 posts cached, 0 to 19 pass and 20 is
  // refused.
  if (!cached || index < 0 || index >= cached->list().size()) return false;
  const auto posts = std::dynamic_pointer_cast<Posts>(cached->list().at(index));
  if (!posts || posts->isRead()) return false;
  // Set on the cached instance before the rebuild, so the rebuild already finds the post marked.
  posts->setIsRead(true);
  transformViewModelFromPostsListNetRespondBean();
  return true;
}
