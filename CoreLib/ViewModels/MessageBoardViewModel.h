#pragma once

#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QString>

#include <memory>

class GuestBook;
class WriteGuestBookNetRespondBean;

// The star's message board: its entries paged by offset (twenty a page, kept here, not in the list
// cache), a new entry, and the star's reply to an entry and its deletion. Every board request names
// the star's account. A refresh (direction 0) empties the entries and the offset at once, before any
// answer; direction 1 continues from the entries received; any other direction builds no request and
// fails with the engine's missing-bean error. A failure changes nothing here.
//
// Each command has its own cancel command, which ends that command's running request and no other.
// The reply and delete-reply commands take the entry they act on and answer with it, so whoever
// applies an answer applies it to the entry it was sent for. This view model never changes an
// entry itself. Main thread only; it hears every page before the screen does.
class MessageBoardViewModel : public PagedListViewModel {
 public:
  static constexpr int kPageLimit = 20;
  // What a screen says when a second message or reply is sent while the last is still on its way.
  static constexpr auto kWriteStillSending = "有留言正在发送中.";
  static constexpr auto kReplyStillSending = "有回复正在发送中.";
  using CancelCommand = Command<int, int, NoError>;
  using WriteCommand = Command<int, std::shared_ptr<WriteGuestBookNetRespondBean>, ErrorBean>;
  using DeleteCommentCommand = Command<int, int, ErrorBean>;
  // The entry a reply or a deletion was sent for, and the reply text sent (empty for a deletion).
  struct ReplyAnswer {
    std::shared_ptr<GuestBook> guestBook;
    QString replyContent;
  };
  using ReplyCommand = Command<std::shared_ptr<GuestBook>, ReplyAnswer, ErrorBean>;

  // `boardOwnerId`: the account whose board this is (the app has only the star's).
  explicit MessageBoardViewModel(QString boardOwnerId, QObject* parent = nullptr);

  QString boardOwnerId() const { return boardOwnerId_; }

  const QList<std::shared_ptr<GuestBook>>& messageBoard() const { return messageBoard_; }
  qint64 offset() const { return offset_; }

  QString content() const { return content_; }
  void setContent(QString content) { content_ = std::move(content); }
  // The id of the entry last replied to or deleted from (set by those commands).
  QString guestbookId() const { return guestbookId_; }
  QString replyContent() const { return replyContent_; }
  void setReplyContent(QString replyContent) { replyContent_ = std::move(replyContent); }

  RequestCommand& requestMessageBoardCommand() { return requestMessageBoardCommand_; }
  // Writes content() on the board.
  WriteCommand& requestCommentCommand() { return requestCommentCommand_; }
  // The board has no deletion of entries: it logs so and fails with the missing-bean error.
  DeleteCommentCommand& requestDeleteCommentCommand() { return requestDeleteCommentCommand_; }
  // Sends replyContent() as the star's reply to the entry given.
  ReplyCommand& requestReplyCommentCommand() { return requestReplyCommentCommand_; }
  // Takes back the star's reply to the entry given.
  ReplyCommand& requestDeleteReplyCommentCommand() { return requestDeleteReplyCommentCommand_; }

  CancelCommand& cancelRequestMessageBoardCommand() { return cancelRequestMessageBoardCommand_; }
  CancelCommand& cancelRequestCommentCommand() { return cancelRequestCommentCommand_; }
  CancelCommand& cancelRequestDeleteCommentCommand() { return cancelRequestDeleteCommentCommand_; }
  CancelCommand& cancelRequestReplyCommentCommand() { return cancelRequestReplyCommentCommand_; }
  CancelCommand& cancelRequestDeleteReplyCommentCommand() { return cancelRequestDeleteReplyCommentCommand_; }

  RequestCommand& requestCommand() override { return requestMessageBoardCommand_; }
  bool isListEmpty() const override { return messageBoard_.isEmpty(); }
  bool isLastPage() const override { return isLastPage_; }
  // Nothing is kept beyond the screen: a failure shows the retry view, also over entries shown.
  bool isHasCache() const override { return false; }
  void transformViewModel() override {}

 private:
  void takePage(const Page& page);

  QString boardOwnerId_;
  Subject<int, NoError> listCancelled_;
  Subject<int, NoError> writeCancelled_;
  Subject<int, NoError> deleteCancelled_;
  Subject<int, NoError> replyCancelled_;
  Subject<int, NoError> deleteReplyCancelled_;
  QList<std::shared_ptr<GuestBook>> messageBoard_;
  qint64 offset_ = 0;
  bool isLastPage_ = false;
  QString content_;
  QString guestbookId_;
  QString replyContent_;
  RequestCommand requestMessageBoardCommand_;
  WriteCommand requestCommentCommand_;
  DeleteCommentCommand requestDeleteCommentCommand_;
  ReplyCommand requestReplyCommentCommand_;
  ReplyCommand requestDeleteReplyCommentCommand_;
  CancelCommand cancelRequestMessageBoardCommand_;
  CancelCommand cancelRequestCommentCommand_;
  CancelCommand cancelRequestDeleteCommentCommand_;
  CancelCommand cancelRequestReplyCommentCommand_;
  CancelCommand cancelRequestDeleteReplyCommentCommand_;
};
