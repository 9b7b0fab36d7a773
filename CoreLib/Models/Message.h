#pragma once

#include <QString>
#include <memory>

#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/PostsTypeEnum.h"

// One entry of the user's message list: a comment that concerns the user, with the post it belongs
// to. Equal when of exactly the same class with the same messageId.
class Message : public ListItem {
  DECLARED_CLASS(Message)

 public:
  Message() = default;

  QString messageId() const { return messageId_; }
  void setMessageId(QString messageId) { messageId_ = std::move(messageId); }
  qint64 messageType() const { return messageType_; }
  void setMessageType(qint64 messageType) { messageType_ = messageType; }
  QString commentId() const { return commentId_; }
  void setCommentId(QString commentId) { commentId_ = std::move(commentId); }
  QString postsId() const { return postsId_; }
  void setPostsId(QString postsId) { postsId_ = std::move(postsId); }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 commentPublishTime() const;
  void setCommentPublishTime(qint64 milliseconds) { commentPublishTime_ = milliseconds; }
  QString commentContent() const { return commentContent_; }
  void setCommentContent(QString commentContent) { commentContent_ = std::move(commentContent); }
  QString postsContent() const { return postsContent_; }
  void setPostsContent(QString postsContent) { postsContent_ = std::move(postsContent); }
  QString postsImageUrl() const { return postsImageUrl_; }
  void setPostsImageUrl(QString postsImageUrl) { postsImageUrl_ = std::move(postsImageUrl); }
  QString status() const { return status_; }
  void setStatus(QString status) { status_ = std::move(status); }
  // The kind of the post, from the server's comment type: news, a picture set, or else a fans' post.
  PostsTypeEnum postsType() const { return postsType_; }
  void setPostsType(PostsTypeEnum postsType) { postsType_ = postsType; }

  bool isEqual(const BaseModel* other) const override;
  size_t hash() const override;

 private:
  QString messageId_;
  qint64 messageType_ = 0;
  QString commentId_;
  QString postsId_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  qint64 commentPublishTime_ = 0;
  QString commentContent_;
  QString postsContent_;
  QString postsImageUrl_;
  QString status_;
  PostsTypeEnum postsType_ = PostsTypeEnumNews;
};
