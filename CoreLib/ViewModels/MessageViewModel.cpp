/*
 * Copies a cached message into a flat row for the list, so later changes to the message's own
 * fields do not reach a row already made.
 */
#include "CoreLib/ViewModels/MessageViewModel.h"

#include "CoreLib/Models/Message.h"
#include "CoreLib/Utils/ProjectHelper.h"

// The time becomes text here, once; a relative text stays as it is until the row is made again.
MessageViewModel::MessageViewModel(const Message& message)
    : messageType_(message.messageType()),
      messageId_(message.messageId()),
      commentId_(message.commentId()),
      postsId_(message.postsId()),
      postsType_(message.postsType()),
      commentPublishTime_(ProjectHelper::formatTimeFromCurrentTimeInterval(message.commentPublishTime(),
                                                                           QString::fromLatin1(kTimeFormat))),
      commentContent_(message.commentContent()),
      postsContent_(message.postsContent()),
      postsImageUrl_(message.postsImageUrl()),
      status_(message.status()),
      publisher_(message.publisher()) {}

// Null entries are skipped, so a row's index can be lower than its message's.
QList<std::shared_ptr<MessageViewModel>> MessageViewModel::toViewModelsFromDataModles(
    const QList<std::shared_ptr<Message>>& messages) {
  QList<std::shared_ptr<MessageViewModel>> rows;
  for (const auto& message : messages)
    if (message) rows.append(std::make_shared<MessageViewModel>(*message));
  return rows;
}
