#pragma once

#include "CoreLib/Models/PostsTypeEnum.h"

#include <QList>
#include <QString>

#include <memory>

class LoginNetRespondBean;
class Message;

// One row of the messages list, made from one cached Message: a comment that concerns the user,
// its author, the status text shown before it, and the post it belongs to (its picture, or its text
// when it has none), which a tap opens.
class MessageViewModel {
 public:
  // The comment's time as the list shows it (relative when recent).
  static constexpr auto kTimeFormat = "MM-dd HH:mm";

  explicit MessageViewModel(const Message& message);
  // One row per message, same order.
  static QList<std::shared_ptr<MessageViewModel>> toViewModelsFromDataModles(
      const QList<std::shared_ptr<Message>>& messages);

  qint64 messageType() const { return messageType_; }
  QString messageId() const { return messageId_; }
  QString commentId() const { return commentId_; }
  QString postsId() const { return postsId_; }
  PostsTypeEnum postsType() const { return postsType_; }
  QString commentPublishTime() const { return commentPublishTime_; }
  QString commentContent() const { return commentContent_; }
  QString postsContent() const { return postsContent_; }
  QString postsImageUrl() const { return postsImageUrl_; }
  QString status() const { return status_; }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }

 private:
  qint64 messageType_ = 0;
  QString messageId_;
  QString commentId_;
  QString postsId_;
  PostsTypeEnum postsType_;
  QString commentPublishTime_;
  QString commentContent_;
  QString postsContent_;
  QString postsImageUrl_;
  QString status_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
};
