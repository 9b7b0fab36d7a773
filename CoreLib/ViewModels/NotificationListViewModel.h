#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <QList>

#include <memory>

class NotificationViewModel;

// The system notices, as the list cache keeps them (CacheTagEnumNoticeList), newest first: the
// request command takes the direction (0 newer than the first cached notice, 1 older than the last).
class NotificationListViewModel : public CachedListViewModel {
 public:
  explicit NotificationListViewModel(QObject* parent = nullptr);

  RequestCommand& requestNotificationCommand() { return requestCommand(); }
  CancelCommand& cancelRequestNotificationCommand() { return cancelCommand(); }
  const QList<std::shared_ptr<NotificationViewModel>>& noticeList() const { return noticeList_; }

  void transformViewModel() override;

 private:
  QList<std::shared_ptr<NotificationViewModel>> noticeList_;
};
