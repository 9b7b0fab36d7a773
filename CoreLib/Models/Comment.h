#pragma once

#include <QString>
#include <memory>

#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

// One comment on a post, with the post author's reply to it.
class Comment : public ListItem {
  DECLARED_CLASS(Comment)

 public:
  Comment() = default;

  QString commentId() const { return commentId_; }
  void setCommentId(QString commentId) { commentId_ = std::move(commentId); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }
  QString content() const { return content_; }
  void setContent(QString content) { content_ = std::move(content); }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  // The post author's reply; empty when there is none.
  QString landlordReply() const { return landlordReply_; }
  void setLandlordReply(QString landlordReply) { landlordReply_ = std::move(landlordReply); }

 private:
  QString commentId_;
  qint64 time_ = 0;
  QString content_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  QString landlordReply_;
};
