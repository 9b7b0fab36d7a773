#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Comment;
class CommentListNetRespondBean;
class CommentViewModel;
class DeleteCommentNetRespondBean;
class DeleteCommentReplyNetRespondBean;
class LoginNetRespondBean;
class Posts;
class ReplyCommentNetRespondBean;
class WriteCommentNetRespondBean;

// The comment thread of the post a detail screen shows: its own list of rows (comments are not in
// the list cache), the post's comment total and whether the last page is in, and the commands that
// load the next page, send a comment, delete one, send and delete the post author's reply, and tip
// the post.
//
// The host sets the inputs a command reads (posts, commentContent, ...) and executes it. Each
// command runs one execution at a time (a second execute() answers false); a failure reaches the
// command's errors() as an ErrorBean and leaves the command usable. This view model applies its own
// effect of an answer before any other subscriber of values() or errors() hears of it, so the
// screen's handler finds the rows and the total already changed. The shared models change in place
// before that (the post's commentNum, a comment's landlordReply, the tippers: the list cache's side
// effects of each answer), so the host only reloads.
//
// Requests that act as a user (all but the page) send nothing without a logged-in user: they fail at
// once with 1005 "丢失关键参数 : token". Main thread only.
class CommentListViewModel : public QObject {
 public:
  using Rows = QList<std::shared_ptr<CommentViewModel>>;
  using ListAnswer = std::shared_ptr<CommentListNetRespondBean>;
  using SendAnswer = std::shared_ptr<WriteCommentNetRespondBean>;
  using DeleteAnswer = std::shared_ptr<DeleteCommentNetRespondBean>;
  using ReplyAnswer = std::shared_ptr<ReplyCommentNetRespondBean>;
  using DeleteReplyAnswer = std::shared_ptr<DeleteCommentReplyNetRespondBean>;
  using RewardAnswer = std::shared_ptr<LoginNetRespondBean>;
  // Commands whose input is ignored take an int: execute() with nothing.
  using RequestCommentListCommand = Command<int, ListAnswer, ErrorBean>;
  using RequestSendCommentCommand = Command<int, SendAnswer, ErrorBean>;
  // Input: the id of the comment to delete.
  using RequestDeleteCommentCommand = Command<QString, DeleteAnswer, ErrorBean>;
  using RequestReplyCommentCommand = Command<int, ReplyAnswer, ErrorBean>;
  using RequestDeleteReplyCommentCommand = Command<int, DeleteReplyAnswer, ErrorBean>;
  // Input: the post to tip. The answer is the user record after paying. The tip is a SpendingRequest:
  // this view model going, or a cancel, stops the hearing, not the tip.
  using RequestRewardCommand = Command<std::shared_ptr<Posts>, RewardAnswer, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit CommentListViewModel(QObject* parent = nullptr);

  // Inputs, read when a command executes.
  const std::shared_ptr<Posts>& posts() const { return posts_; }
  void setPosts(std::shared_ptr<Posts> posts) { posts_ = std::move(posts); }
  // The comment the author's reply, or its deletion, is about.
  const std::shared_ptr<Comment>& comment() const { return comment_; }
  void setComment(std::shared_ptr<Comment> comment) { comment_ = std::move(comment); }
  QString commentContent() const { return commentContent_; }
  void setCommentContent(QString commentContent) { commentContent_ = std::move(commentContent); }
  QString replyCommentContent() const { return replyCommentContent_; }
  void setReplyCommentContent(QString replyCommentContent) { replyCommentContent_ = std::move(replyCommentContent); }

  // Outputs. The rows, newest first as the server orders them, a sent comment first of all; replaced
  // as a whole on every change. Empty until the first page or the first sent comment.
  const Rows& commandList() const { return commandList_.get(); }
  const Observable<Rows>& commandListObservable() const { return commandList_; }
  // The post's number of comments: the server's count of the last page, moved by one for each
  // comment sent or deleted since.
  qint64 total() const { return total_.get(); }
  const Observable<qint64>& totalObservable() const { return total_; }
  // The last page loaded was the last one.
  bool isLastPage() const { return isLastPage_.get(); }
  const Observable<bool>& isLastPageObservable() const { return isLastPage_; }

  // The next older page after the last listed row (the first page when none is listed). Rows
  // already listed are not listed twice.
  RequestCommentListCommand& requestCommentListCommand() { return requestCommentListCommand_; }
  CancelCommand& cancelRequestCommentListCommand() { return cancelRequestCommentListCommand_; }
  // Sends commentContent on posts; the answer puts the new row first and raises the total.
  RequestSendCommentCommand& requestSendCommentCommand() { return requestSendCommentCommand_; }
  CancelCommand& cancelRequestSendCommentCommand() { return cancelRequestSendCommentCommand_; }
  // Deletes a comment of posts. Its row leaves the list and the total falls at once; when the server
  // refuses (or the deletion is cancelled) the row returns to its place and the total rises again,
  // before errors() reports the refusal.
  RequestDeleteCommentCommand& requestDeleteCommentCommand() { return requestDeleteCommentCommand_; }
  CancelCommand& cancelRequestDeleteCommentCommand() { return cancelRequestDeleteCommentCommand_; }
  // The author's reply replyCommentContent to comment on posts.
  RequestReplyCommentCommand& requestReplyCommentCommand() { return requestReplyCommentCommand_; }
  CancelCommand& cancelRequestReplyCommentCommand() { return cancelRequestReplyCommentCommand_; }
  // Takes the author's reply to comment on posts back.
  RequestDeleteReplyCommentCommand& requestDeleteReplyCommentCommand() { return requestDeleteReplyCommentCommand_; }
  CancelCommand& cancelRequestDeleteReplyCommentCommand() { return cancelRequestDeleteReplyCommentCommand_; }
  RequestRewardCommand& requestRewardCommand() { return requestRewardCommand_; }
  CancelCommand& cancelRequestRewardCommand() { return cancelRequestRewardCommand_; }

 private:
  struct Removal;

  Signal<ListAnswer, ErrorBean> requestPage();
  Signal<SendAnswer, ErrorBean> requestSend();
  Signal<DeleteAnswer, ErrorBean> requestDelete(const QString& commentId);
  void appendPage(const ListAnswer& answer);
  // Takes the row out and remembers where it stood; null when no row has that id.
  std::shared_ptr<Removal> removeCommand(const QString& commentId);
  void restore(const Removal& removal);
  QString anchorOfNextPage() const;

  std::shared_ptr<Posts> posts_;
  std::shared_ptr<Comment> comment_;
  QString commentContent_;
  QString replyCommentContent_;
  Observable<Rows> commandList_;
  Observable<qint64> total_{0};
  Observable<bool> isLastPage_{false};
  // Pages answered so far: a deletion refused after a page leaves that page's total alone.
  quint64 pagesAnswered_ = 0;

  Subject<int, NoError> listCancelled_;
  Subject<int, NoError> sendCancelled_;
  Subject<int, NoError> deleteCancelled_;
  Subject<int, NoError> replyCancelled_;
  Subject<int, NoError> deleteReplyCancelled_;
  Subject<int, NoError> rewardCancelled_;
  // Last, so that they and their running requests go first.
  RequestCommentListCommand requestCommentListCommand_;
  CancelCommand cancelRequestCommentListCommand_;
  RequestSendCommentCommand requestSendCommentCommand_;
  CancelCommand cancelRequestSendCommentCommand_;
  RequestDeleteCommentCommand requestDeleteCommentCommand_;
  CancelCommand cancelRequestDeleteCommentCommand_;
  RequestReplyCommentCommand requestReplyCommentCommand_;
  CancelCommand cancelRequestReplyCommentCommand_;
  RequestDeleteReplyCommentCommand requestDeleteReplyCommentCommand_;
  CancelCommand cancelRequestDeleteReplyCommentCommand_;
  RequestRewardCommand requestRewardCommand_;
  CancelCommand cancelRequestRewardCommand_;
};
