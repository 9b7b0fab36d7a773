#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <memory>

class Comment;
class LoginNetRespondBean;

// One row of a post's comment thread, as the comment cell shows it. Made by the comment list view
// model, either from a comment the server listed or from a comment the user has just sent; fixed
// once made. The author's reply is read live from comment(), which the reply requests change in place.
class CommentViewModel {
 public:
  // A row of a listed comment; null for no comment.
  static std::shared_ptr<CommentViewModel> fromComment(const std::shared_ptr<Comment>& comment);
  // The row of a comment just sent, before any page lists it: no comment() and createTime() 0.
  static std::shared_ptr<CommentViewModel> sentComment(QString commentId, std::shared_ptr<LoginNetRespondBean> publisher,
                                                       QString content, const QDateTime& sentAt);

  QString commentId() const { return commentId_; }
  // The server's creation time in milliseconds; 0 for a row made after sending.
  qint64 createTime() const { return createTime_; }
  // Seconds since 1970.
  qint64 time() const { return time_; }
  // time() as "MM-dd HH:mm" in the device's time zone.
  QString formatterTime() const { return formatterTime_; }
  QString content() const { return content_; }
  // The publisher's userId; empty when the publisher is unknown.
  QString publisherId() const { return publisherId_; }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  // The listed comment the row was made from (its landlordReply is the author's reply); null for a
  // row made after sending.
  const std::shared_ptr<Comment>& comment() const { return comment_; }
  // Whether the row came from a page of the server (and so may anchor the next one).
  bool isListed() const { return comment_ != nullptr; }

 private:
  CommentViewModel() = default;
  void setTime(qint64 seconds);

  QString commentId_;
  qint64 createTime_ = 0;
  qint64 time_ = 0;
  QString formatterTime_;
  QString content_;
  QString publisherId_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  std::shared_ptr<Comment> comment_;
};
