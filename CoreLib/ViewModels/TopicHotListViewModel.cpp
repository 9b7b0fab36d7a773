/*
 * Two separate paths feed the screen. Topics go through the base class, which gets a request maker
 * and a reader for the hot-list tag; banners go through a command of their own, whose answer lands
 * directly in bannerList_. Cancelling the banners does not touch the topic request.
 */
#include "CoreLib/ViewModels/TopicHotListViewModel.h"

#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/BannerListTypeEnum.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListSortTypeEnum.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

TopicHotListViewModel::TopicHotListViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum) {
                            // The offset is the number of topics cached under the hot-list tag.
                            return std::make_shared<TopicListNetRequestBean>(TopicListSortTypeEnumHot, TopicTypeEnumAll);
                          }),
                          cachedListByTag(CacheTagEnumHotTopicList), parent),
      requestBannerCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<BannerListNetRequestBean>(BannerListTypeEnumPostBar))
            .takeUntil(bannerCancelled_.asSignal());
      }),
      cancelRequestBannerCommand_([this](const int&) {
        // Only the signal tied to bannerCancelled_ ends here; the banners already held stay.
        bannerCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed during construction, before a caller can reach the command, so bannerList_ is
  // replaced before later subscribers hear the same answer.
  requestBannerCommand_.values().subscribe(
      [this](const std::shared_ptr<BannerListNetRespondBean>& answer) { bannerList_ = answer->list(); });
}
