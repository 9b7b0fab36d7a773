/*
 * Builds rows of a comment thread from two sources: a comment the server listed, or one the user
 * has just sent. Both factories fill a fresh row field by field and pass its time through
 * setTime(), so the number and its displayed text stay in step.
 */
#include "CoreLib/ViewModels/CommentViewModel.h"

#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

std::shared_ptr<CommentViewModel> CommentViewModel::fromComment(const std::shared_ptr<Comment>& comment) {
  if (!comment) return nullptr;
  // The constructor is private, so std::make_shared could not reach it; a static member can call
  // new.
  std::shared_ptr<CommentViewModel> row(new CommentViewModel());
  row->commentId_ = comment->commentId();
  row->publisher_ = comment->publisher();
  row->publisherId_ = comment->publisher() ? comment->publisher()->userId() : QString();
  row->setTime(comment->time());
  row->createTime_ = comment->createTime();
  row->content_ = comment->content();
  row->comment_ = comment;
  return row;
}

std::shared_ptr<CommentViewModel> CommentViewModel::sentComment(QString commentId, std::shared_ptr<LoginNetRespondBean> publisher,
                                                                QString content, const QDateTime& sentAt) {
  std::shared_ptr<CommentViewModel> row(new CommentViewModel());
  row->commentId_ = std::move(commentId);
  // Read before the next line moves publisher away; afterwards the pointer is null and the id
  // would come out empty.
  row->publisherId_ = publisher ? publisher->userId() : QString();
  row->publisher_ = std::move(publisher);
  row->setTime(sentAt.toSecsSinceEpoch());
  row->content_ = std::move(content);
  return row;
}

void CommentViewModel::setTime(qint64 seconds) {
  time_ = seconds;
  formatterTime_ = QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("MM-dd HH:mm"));
}
