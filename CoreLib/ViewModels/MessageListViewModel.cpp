/*
 * Fills the message screen's rows from one tagged cache list, with page requests built per
 * direction.
 */
#include "CoreLib/ViewModels/MessageListViewModel.h"

#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/MessageViewModel.h"

MessageListViewModel::MessageListViewModel(QObject* parent)
    : CachedListViewModel(pageRequest([](ListRequestDirectionEnum direction) {
                            return std::make_shared<MessageListNetRequestBean>(direction);
                          }),
                          cachedListByTag(CacheTagEnumMessageList), parent) {}

void MessageListViewModel::transformViewModel() {
  CachedListViewModel::transformViewModel();
  // The base transform runs first, then the rows are replaced as a whole; a row object taken from
  // an earlier list is not updated.
  messageList_ = MessageViewModel::toViewModelsFromDataModles(listOf<Message>());
}
