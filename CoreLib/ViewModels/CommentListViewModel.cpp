#include "CoreLib/ViewModels/CommentListViewModel.h"

#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SpendingRequest.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "Platform/Runtime/Scheduler.h"

#include <QSet>

#include <functional>

namespace {

// The cancel command of one request command: it ends that command's running execution.
CommentListViewModel::CancelCommand::Producer cancellingCommentThreadRequest(const Subject<int, NoError>* cancelled) {
  return [cancelled](const int&) {
    cancelled->sendNext(0);
    return Signal<int, NoError>::empty();
  };
}

// The request, ended early by `cancelled`, with the thread's own effects applied before anybody else
// hears the outcome: `answered` with the answer, `unanswered` when it failed or ended without one.
template <class Answer>
Signal<Answer, ErrorBean> commentThreadOutcome(const Signal<Answer, ErrorBean>& request, const Subject<int, NoError>& cancelled,
                                               std::function<void(const Answer&)> answered,
                                               std::function<void()> unanswered = {}) {
  const auto bounded = request.takeUntil(cancelled.asSignal());
  return Signal<Answer, ErrorBean>::create([bounded, answered, unanswered](auto s) {
    auto gotAnswer = std::make_shared<bool>(false);
    return bounded.subscribe(
        [s, answered, gotAnswer](const Answer& answer) {
          *gotAnswer = true;
          if (answered) answered(answer);
          s->sendNext(answer);
        },
        [s, unanswered](const ErrorBean& error) {
          if (unanswered) unanswered();
          s->sendError(error);
        },
        [s, unanswered, gotAnswer] {
          if (!*gotAnswer && unanswered) unanswered();
          s->sendCompleted();
        });
  });
}

// Requests made as the logged-in user need one: without it the server could only refuse them.
template <class Answer>
Signal<Answer, ErrorBean> commentThreadNeedsUser() {
  return Signal<Answer, ErrorBean>::error(ErrorBean::errorBeanWithErrorCode(
      ErrorCodeEnumBadRequestBean, QString::fromUtf8(ErrorMessages::kMissingParameterPrefix) + QStringLiteral("token")));
}

std::shared_ptr<LoginNetRespondBean> commentThreadUser() { return LoginManager::sharedInstance().latestLoginNetRespondBean(); }

}  // namespace

// Where a deleted row stood, to put it back when the deletion fails.
struct CommentListViewModel::Removal {
  std::shared_ptr<CommentViewModel> row;
  qsizetype index = 0;
  // The row after it, if any: the row goes back before it even when rows came or went meanwhile.
  std::shared_ptr<CommentViewModel> following;
  bool loweredTotal = false;
  quint64 pagesAnsweredThen = 0;
};

CommentListViewModel::CommentListViewModel(QObject* parent)
    : QObject(parent),
      requestCommentListCommand_([this](const int&) { return requestPage(); }),
      cancelRequestCommentListCommand_(cancellingCommentThreadRequest(&listCancelled_)),
      requestSendCommentCommand_([this](const int&) { return requestSend(); }),
      cancelRequestSendCommentCommand_(cancellingCommentThreadRequest(&sendCancelled_)),
      requestDeleteCommentCommand_([this](const QString& commentId) { return requestDelete(commentId); }),
      cancelRequestDeleteCommentCommand_(cancellingCommentThreadRequest(&deleteCancelled_)),
      requestReplyCommentCommand_([this](const int&) -> Signal<ReplyAnswer, ErrorBean> {
        if (!commentThreadUser()) return commentThreadNeedsUser<ReplyAnswer>();
        auto bean = std::make_shared<ReplyCommentNetRequestBean>(posts_, comment_, replyCommentContent_);
        return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(replyCancelled_.asSignal());
      }),
      cancelRequestReplyCommentCommand_(cancellingCommentThreadRequest(&replyCancelled_)),
      requestDeleteReplyCommentCommand_([this](const int&) -> Signal<DeleteReplyAnswer, ErrorBean> {
        if (!commentThreadUser()) return commentThreadNeedsUser<DeleteReplyAnswer>();
        auto bean = std::make_shared<DeleteCommentReplyNetRequestBean>(posts_, comment_);
        return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(deleteReplyCancelled_.asSignal());
      }),
      cancelRequestDeleteReplyCommentCommand_(cancellingCommentThreadRequest(&deleteReplyCancelled_)),
      requestRewardCommand_([this](const std::shared_ptr<Posts>& posts) -> Signal<RewardAnswer, ErrorBean> {
        if (!commentThreadUser()) return commentThreadNeedsUser<RewardAnswer>();
        return SpendingRequest::signalFor(std::make_shared<TipNetRequestBean>(posts))
            .takeUntil(rewardCancelled_.asSignal());
      }),
      cancelRequestRewardCommand_(cancellingCommentThreadRequest(&rewardCancelled_)) {}

QString CommentListViewModel::anchorOfNextPage() const {
  // A row sent from here has no creation time of the server's (0): the page after it is the one after
  // the last listed row, or the first page when nothing is listed yet.
  const Rows& rows = commandList_.get();
  for (auto it = rows.crbegin(); it != rows.crend(); ++it)
    if ((*it)->isListed()) return QString::number((*it)->createTime());
  return QString();
}

Signal<CommentListViewModel::ListAnswer, ErrorBean> CommentListViewModel::requestPage() {
  auto bean = std::make_shared<CommentListNetRequestBean>(anchorOfNextPage(), ListRequestDirectionEnumMore, posts_);
  return commentThreadOutcome<ListAnswer>(OwnedNetRequest::signalFor(this, std::move(bean)), listCancelled_,
                                          [this](const ListAnswer& answer) { appendPage(answer); });
}

void CommentListViewModel::appendPage(const ListAnswer& answer) {
  if (!answer) return;
  ++pagesAnswered_;
  total_.set(static_cast<qint64>(answer->total()));
  Rows rows = commandList_.get();
  QSet<QString> listed;
  for (const auto& row : rows)
    if (!row->commentId().isEmpty()) listed.insert(row->commentId());
  // A comment sent from here, or one that moved to a later page while others were deleted, is
  // already listed: it is not listed twice.
  for (const auto& comment : answer->listOf<Comment>()) {
    auto row = CommentViewModel::fromComment(comment);
    if (!row) continue;
    if (!row->commentId().isEmpty()) {
      if (listed.contains(row->commentId())) continue;
      listed.insert(row->commentId());
    }
    rows.append(std::move(row));
  }
  commandList_.set(std::move(rows));
  isLastPage_.set(answer->isLastPage());
}

Signal<CommentListViewModel::SendAnswer, ErrorBean> CommentListViewModel::requestSend() {
  // The row shows who sent what, as it was when sent: the text box and the session may change before
  // the answer comes.
  auto user = commentThreadUser();
  if (!user) return commentThreadNeedsUser<SendAnswer>();
  const QString content = commentContent_;
  return commentThreadOutcome<SendAnswer>(
      OwnedNetRequest::signalFor(this, std::make_shared<WriteCommentNetRequestBean>(content, posts_)), sendCancelled_,
      [this, user, content](const SendAnswer& answer) {
        if (!answer) return;
        Rows rows = commandList_.get();
        rows.prepend(CommentViewModel::sentComment(answer->commentId(), user, content, Scheduler::current().now()));
        commandList_.set(std::move(rows));
        total_.set(total_.get() + 1);
      });
}

Signal<CommentListViewModel::DeleteAnswer, ErrorBean> CommentListViewModel::requestDelete(const QString& commentId) {
  if (!commentThreadUser()) return commentThreadNeedsUser<DeleteAnswer>();
  // Shown at once; put back when the server refuses or the deletion is called off.
  const std::shared_ptr<Removal> removal = removeCommand(commentId);
  return commentThreadOutcome<DeleteAnswer>(
      OwnedNetRequest::signalFor(this, std::make_shared<DeleteCommentNetRequestBean>(posts_, commentId)), deleteCancelled_,
      {}, [this, removal] {
        if (removal) restore(*removal);
      });
}

std::shared_ptr<CommentListViewModel::Removal> CommentListViewModel::removeCommand(const QString& commentId) {
  if (commentId.isEmpty()) return nullptr;
  Rows rows = commandList_.get();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows[i]->commentId() != commentId) continue;
    auto removal = std::make_shared<Removal>();
    removal->row = rows[i];
    removal->index = i;
    if (i + 1 < rows.size()) removal->following = rows[i + 1];
    removal->pagesAnsweredThen = pagesAnswered_;
    rows.removeAt(i);
    commandList_.set(std::move(rows));
    // A count never falls below none.
    removal->loweredTotal = total_.get() > 0;
    if (removal->loweredTotal) total_.set(total_.get() - 1);
    return removal;
  }
  return nullptr;
}

void CommentListViewModel::restore(const Removal& removal) {
  Rows rows = commandList_.get();
  for (const auto& row : rows)
    if (row->commentId() == removal.row->commentId()) return;  // a page listed it again meanwhile
  qsizetype at = std::min(removal.index, rows.size());
  if (removal.following) {
    const qsizetype following = rows.indexOf(removal.following);
    if (following >= 0) at = following;
  }
  rows.insert(at, removal.row);
  commandList_.set(std::move(rows));
  // A page answered since counted the comment itself.
  if (removal.loweredTotal && removal.pagesAnsweredThen == pagesAnswered_) total_.set(total_.get() + 1);
}
