/*
 * Fills the notice screen's rows from one tagged cache list, with page requests built per
 * direction.
 */
#include "CoreLib/ViewModels/NotificationListViewModel.h"

#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/NotificationViewModel.h"

NotificationListViewModel::NotificationListViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                            return std::make_shared<NoticeListNetRequestBean>(direction);
                          }),
                          cachedListByTag(CacheTagEnumNoticeList), parent) {}

void NotificationListViewModel::transformViewModel() {
  CachedListViewModel::transformViewModel();
  // Runs after the base transform and replaces the whole list, so a reference from noticeList()
  // shows the new rows while a copy keeps the old.
  noticeList_ = NotificationViewModel::toViewModelsFromDataModles(listOf<Notice>());
}
