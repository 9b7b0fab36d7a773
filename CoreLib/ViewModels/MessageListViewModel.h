#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <QList>

#include <memory>

class MessageViewModel;

// The user's messages, as the list cache keeps them (CacheTagEnumMessageList), newest first: the
// request command takes the direction (0 newer than the first cached message, 1 older than the last).
class MessageListViewModel : public CachedListViewModel {
 public:
  explicit MessageListViewModel(QObject* parent = nullptr);

  RequestCommand& requestMessageNotificationCommand() { return requestCommand(); }
  CancelCommand& cancelRequestMessageNotificationCommand() { return cancelCommand(); }
  const QList<std::shared_ptr<MessageViewModel>>& messageList() const { return messageList_; }

  void transformViewModel() override;

 private:
  QList<std::shared_ptr<MessageViewModel>> messageList_;
};
