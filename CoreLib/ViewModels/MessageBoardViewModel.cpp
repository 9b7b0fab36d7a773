/*
 * Runs the requests of one owner's message board and keeps the entries loaded so far. A list
 * request starts at offset_, and takePage moves that offset on and appends the page, so refresh
 * and more share one path. Writing and replying take their text from fields at execution, and the
 * reply commands answer with what was sent rather than with the server's record. The requests
 * listen to separate cancel subjects, so stopping one leaves the others running.
 */
#include "CoreLib/ViewModels/MessageBoardViewModel.h"

#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "Platform/Runtime/Log.h"

namespace {
// Ends at once without a value: what every cancel command runs after telling its request to stop.
Signal<int, NoError> cancelSignalOfMessageBoard(Subject<int, NoError>& cancelled) {
  // The running request's signal is cut by takeUntil on this subject, so the value sent does not
  // matter.
  cancelled.sendNext(0);
  return Signal<int, NoError>::empty();
}
}  // namespace

MessageBoardViewModel::MessageBoardViewModel(QString boardOwnerId, QObject* parent)
    : PagedListViewModel(parent),
      boardOwnerId_(std::move(boardOwnerId)),
      requestMessageBoardCommand_([this](const ListRequestDirectionEnum& direction) {
        std::shared_ptr<GuestBookListNetRequestBean> bean;
        // Must come before the bean is built, since the bean takes offset_ by value: a refresh
        // asks from 0, while a request for more goes on from the entries already counted.
        if (direction == ListRequestDirectionEnumRefresh) {
          // The list empties at once; it fills again when the first page arrives.
          offset_ = 0;
          // Nothing here puts the old entries back, so a refresh that fails or is cancelled leaves
          // the board empty.
          messageBoard_.clear();
        }
        if (direction == ListRequestDirectionEnumRefresh || direction == ListRequestDirectionEnumMore)
          bean = std::make_shared<GuestBookListNetRequestBean>(offset_, boardOwnerId_);
        // No bean for another direction: the engine refuses it with its missing-bean error.
        return OwnedNetRequest::signalFor(this, bean)
            .map([](const auto& page) { return Page(page); })
            .takeUntil(listCancelled_.asSignal());
      }),
      requestCommentCommand_([this](const int&) {
        // The text is read when the command is executed; content_ has to be set before that.
        return OwnedNetRequest::signalFor(this, std::make_shared<WriteGuestBookNetRequestBean>(boardOwnerId_, content_))
            .takeUntil(writeCancelled_.asSignal());
      }),
      requestDeleteCommentCommand_([this](const int&) {
        Log::line(QStringLiteral(">>>>>>>>Assert:留言板删除评论接口未完成"));
        return OwnedNetRequest::signalFor(this, std::shared_ptr<WriteGuestBookNetRequestBean>())
            .map([](const auto&) { return 0; })
            .takeUntil(deleteCancelled_.asSignal());
      }),
      requestReplyCommentCommand_([this](const std::shared_ptr<GuestBook>& guestBook) {
        // Without an entry the id is null, and the request is made all the same.
        guestbookId_ = guestBook ? guestBook->guestBookId() : QString();
        // Captured by value before sending, so the answer names the entry and text of this request
        // even if replyContent_ changes while it runs.
        const ReplyAnswer sent{guestBook, replyContent_};
        return OwnedNetRequest::signalFor(this, std::make_shared<GuestBookReplyNetRequestBean>(guestbookId_, replyContent_))
            .map([sent](const auto&) { return sent; })
            .takeUntil(replyCancelled_.asSignal());
      }),
      requestDeleteReplyCommentCommand_([this](const std::shared_ptr<GuestBook>& guestBook) {
        // The same field serves replying, so it holds the id of whichever of the two was executed
        // last; the request is given the id as it is now.
        guestbookId_ = guestBook ? guestBook->guestBookId() : QString();
        // The answer has the same shape as a reply's, with a null text because the reply is gone.
        const ReplyAnswer sent{guestBook, QString()};
        return OwnedNetRequest::signalFor(this, std::make_shared<DeleteGuestbookReplyNetRequestBean>(guestbookId_))
            .map([sent](const auto&) { return sent; })
            .takeUntil(deleteReplyCancelled_.asSignal());
      }),
      cancelRequestMessageBoardCommand_([this](const int&) { return cancelSignalOfMessageBoard(listCancelled_); }),
      cancelRequestCommentCommand_([this](const int&) { return cancelSignalOfMessageBoard(writeCancelled_); }),
      cancelRequestDeleteCommentCommand_([this](const int&) { return cancelSignalOfMessageBoard(deleteCancelled_); }),
      cancelRequestReplyCommentCommand_([this](const int&) { return cancelSignalOfMessageBoard(replyCancelled_); }),
      cancelRequestDeleteReplyCommentCommand_(
          [this](const int&) { return cancelSignalOfMessageBoard(deleteReplyCancelled_); }) {
  // Subscribed before anybody else can: the entries are in before the screen hears of the page.
  requestMessageBoardCommand_.values().subscribe([this](const Page& page) { takePage(page); });
}

void MessageBoardViewModel::takePage(const Page& page) {
  // A null page changes neither the offset nor the last-page flag.
  if (!page) return;
  // Counts what the server sent, not what is shown: if one of 20 items is not a GuestBook, 19 are
  // appended but the offset grows by 20. Counting only the shown entries would make the next page
  // overlap this one.
  offset_ += page->list().size();
  isLastPage_ = page->isLastPage();
  // Entries are not compared: one the server sends twice shows twice.
  for (const auto& item : page->list())
    if (auto entry = std::dynamic_pointer_cast<GuestBook>(item)) messageBoard_.append(std::move(entry));
}
