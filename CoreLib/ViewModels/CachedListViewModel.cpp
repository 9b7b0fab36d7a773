/*
 * Joins a paged request to the list cache. A page arriving from the request command only triggers
 * a read-back: the rows and the last-page flag are copied from the cached list, not from the page.
 * The list is looked up anew at each read, so a list object replaced in the cache is picked up. A
 * cache notification leads to the same read-back without a request.
 */
#include "CoreLib/ViewModels/CachedListViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "Platform/Runtime/NotificationCenter.h"

CachedListViewModel::CachedList CachedListViewModel::cachedListByTag(int tag) {
  return [tag] {
    // An entry that is not a list casts to null and is treated like a missing one.
    return std::dynamic_pointer_cast<ListNetRespondBean>(CacheManageSingleton::sharedInstance().cacheByTag(tag));
  };
}

CachedListViewModel::CachedList CachedListViewModel::cachedListByTag(int tag, const QString& itemId) {
  return [tag, itemId]() -> std::shared_ptr<ListNetRespondBean> {
    return CacheManageSingleton::sharedInstance().cacheByTag(tag, itemId);
  };
}

CachedListViewModel::CachedListViewModel(PageRequest pageRequest, CachedList cachedList, QObject* parent)
    : PagedListViewModel(parent),
      cachedList_(std::move(cachedList)),
      requestCommand_([this, pageRequest = std::move(pageRequest)](const ListRequestDirectionEnum& direction) {
        if (!pageRequest) return Signal<Page, ErrorBean>::empty();
        // Any value sent on cancelled_ ends this page's signal; the 0 the cancel command sends has
        // no meaning of its own.
        return pageRequest(this, direction).takeUntil(cancelled_.asSignal());
      }),
      cancelCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before anybody else can subscribe: the rows are rebuilt before the screen hears the answer.
  requestCommand_.values().subscribe([this](const Page&) { transformViewModel(); });
  NotificationCenter::defaultCenter().addObserver(
      this, CacheManageSingleton::kListReadWhollyNotification, nullptr, [this](const Notification& notification) {
        const auto cached = cachedList_ ? cachedList_() : nullptr;
        // The notification can concern another list, so the object it names is compared by address
        // with the list cached for this view model.
        if (!cached || cached.get() != notification.object) return;
        transformViewModel();
        // Sent after the rebuild, so that whoever reacts reads the new rows.
        sendKeptRowsRebuilt();
      });
}

bool CachedListViewModel::isHasCache() const {
  const auto cached = cachedList_ ? cachedList_() : nullptr;
  return cached && !cached->list().isEmpty();
}

void CachedListViewModel::transformViewModel() {
  const auto cached = cachedList_ ? cachedList_() : nullptr;
  // Without a cached list the old rows are cleared and the last-page flag falls back to false.
  list_ = cached ? cached->list() : ListNetRespondBean::Items{};
  isLastPage_ = cached && cached->isLastPage();
}
