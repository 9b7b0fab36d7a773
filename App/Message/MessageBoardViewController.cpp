/*
 * Shows a message board in a table and runs three requests on it: writing an entry, replying to
 * one and deleting a reply. viewDidLoad builds the views and subscribes to the commands' answers
 * before the binder starts loading. Writing and replying share one input panel: a tap sets its
 * placeholder, the permission gate lets the user through, and presentInput installs what sending
 * does. The text under way is kept in sendingMessage_ or sendingReply_, so a failure can save it
 * as a draft. A new entry refreshes the list, while a changed reply alters the entry in place.
 */
#include "App/Message/MessageBoardViewController.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/AlertViewBlocks.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
const QString kBoardCellIdentifier = QString::fromLatin1(MessageBoardTableViewCell::kIdentifier);
const QString kBoardEmptyCellIdentifier = QStringLiteral("MessageBoardEmptyCell");

// Both ends trimmed of spaces and line breaks.
QString trimmedBoardText(const QString& text) { return text.trimmed(); }
}  // namespace

MessageBoardViewController::MessageBoardViewController(QObject* parent) : ViewController(parent) {}

void MessageBoardViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("留言板"));
  viewModel_ = new MessageBoardViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);

  tableView_ = new TableView;
  tableView_->registerClass(kBoardCellIdentifier, [] { return new MessageBoardTableViewCell; });
  // A plain cell for rows the table still asks for after the board has become shorter.
  tableView_->registerClass(kBoardEmptyCellIdentifier, [] { return new TableViewCell(kBoardEmptyCellIdentifier); });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  View::setBackgroundColor(tableView_, QColor(0xF2, 0xF2, 0xF2));

  messageButton_ = new Button;
  messageButton_->setObjectName(QStringLiteral("messageButton"));
  messageButton_->setTitle(QStringLiteral("写留言"));
  messageButton_->setTitleFont(Font::system(15));
  messageButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  View::setBackgroundColor(messageButton_, QColor(0xF7, 0xF7, 0xF7));
  // The panel is created further down, which is in time because this handler runs on a tap. The
  // placeholder is set here since replies use the same panel with another one.
  messageButton_->addTarget(
      ControlEventTouchUpInside, [this](Control*) {
        commentsInputViewController_->setPlaceholder(QStringLiteral("写留言..."));
        showCommentViewAndCommentAction();
      },
      this);
  // The room under the list: the write button's, none for the star's account.
  tableViewToBottomLayoutConstraint_ = new LayoutConstant(this, kMessageButtonHeight, [this](qreal bottom) {
    messageButton_->setFixedHeight(qRound(bottom));
    messageButton_->setHidden(qRound(bottom) == 0);
  });
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tableView_, 1);
  column->addWidget(messageButton_);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(tableView_, this);

  // One panel for the screen's life, shown or not.
  commentsInputViewController_ = new CommentsInputViewController(this);

  // A child of the view but not of the column, so viewDidLayoutSubviews has to size it.
  hud_ = new ProgressHUD(view());
  hud_->hide(false);

  // Pages: no toast for a failed one, the overlay says it.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_);

  // The new entry is not inserted here; a refresh through the header fetches the list with it.
  viewModel_->requestCommentCommand().values().subscribe([this](const auto&) {
    hud_->hide(true);
    binder_->refreshHeader()->beginRefreshing();
  });
  // By now the panel is closed, so the text remembered when sending began is the copy to save as
  // the draft.
  viewModel_->requestCommentCommand().errors().subscribe([this](const ErrorBean& error) {
    hud_->hide(true);
    keepUnsentDraft(sendingMessage_.key, sendingMessage_.text);
    showError(error);
  });
  // The entry is shared with the view model's list, so changing it and reloading the rows shows
  // the reply without another request. An answer without an entry just reloads.
  viewModel_->requestReplyCommentCommand().values().subscribe([this](const MessageBoardViewModel::ReplyAnswer& answer) {
    hud_->hide(true);
    if (answer.guestBook) answer.guestBook->starAddReply(answer.replyContent);
    tableView_->reloadData();
  });
  viewModel_->requestReplyCommentCommand().errors().subscribe([this](const ErrorBean& error) {
    hud_->hide(true);
    keepUnsentDraft(sendingReply_.key, sendingReply_.text);
    showError(error);
  });
  // Removes the reply from the entry in place, after which the reloaded row can offer its reply
  // button again.
  viewModel_->requestDeleteReplyCommentCommand().values().subscribe(
      [this](const MessageBoardViewModel::ReplyAnswer& answer) {
        hud_->hide(true);
        if (answer.guestBook) answer.guestBook->starDeleteReply();
        tableView_->reloadData();
      });
  // Deleting involves no typed text, so there is no draft to keep.
  viewModel_->requestDeleteReplyCommentCommand().errors().subscribe([this](const ErrorBean& error) {
    hud_->hide(true);
    showError(error);
  });

  // Last, so that the table, the overlay and the subscriptions are ready for the first answer.
  binder_->start();
}

// The login can change while the screen is out of sight, so the button's room is decided again at
// each appearance: 0 for the star's account, kMessageButtonHeight otherwise. The layout is then
// applied at once rather than after the screen shows.
void MessageBoardViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  tableViewToBottomLayoutConstraint_->setConstant(LoginManager::sharedInstance().isStarLogin() ? 0 : kMessageButtonHeight);
  view()->layout()->activate();
}

void MessageBoardViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // The check covers a layout pass that comes before viewDidLoad has made the overlay. Raising it
  // keeps it above the table and the button.
  if (hud_) {
    hud_->setGeometry(view()->rect());
    hud_->raise();
  }
}

// Opens the panel for a new entry. The signed-in user's id becomes the panel's comment id, which
// is also the key of the draft.
void MessageBoardViewController::showCommentViewAndCommentAction() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  if (user) commentsInputViewController_->setCommentID(user->userId());
  // The gate may call back after this screen is gone, and sending comes later still, so both
  // blocks check the guarded pointer.
  QPointer<MessageBoardViewController> self(this);
  auto* gate = new UserPermissions(this);
  gate->authenticateUsersAndJumpToViewFromParentViewController(this, [self] {
    if (!self) return;
    self->presentInput(self->commentsInputViewController_->commentID(), false, [self](const QString& text) {
      if (!self) return false;
      // The command is not given the text, so it has to be in the view model before execute().
      self->viewModel_->setContent(text);
      return self->viewModel_->requestCommentCommand().execute(0);
    });
  });
}

// Same path as writing, but the draft is kept under the entry's own id, so each entry has its own
// unsent reply. The blocks hold the entry by shared pointer, which keeps it alive if the list is
// refreshed while the user types.
void MessageBoardViewController::showCommentViewAndReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook) {
  if (!guestBook) return;
  commentsInputViewController_->setCommentID(guestBook->guestBookId());
  QPointer<MessageBoardViewController> self(this);
  auto* gate = new UserPermissions(this);
  gate->authenticateUsersAndJumpToViewFromParentViewController(this, [self, guestBook] {
    if (!self) return;
    self->presentInput(guestBook->guestBookId(), true, [self, guestBook](const QString& text) {
      if (!self) return false;
      self->viewModel_->setReplyContent(text);
      return self->viewModel_->requestReplyCommentCommand().execute(guestBook);
    });
  });
}

// Shared end of both paths: `key` names the draft, `reply` picks which of the two sends is meant,
// and `send` starts the request and answers whether it did. Setting the block replaces that of the
// previous use, as there is one panel for both.
void MessageBoardViewController::presentInput(const QString& key, bool reply, std::function<bool(const QString&)> send) {
  QPointer<MessageBoardViewController> self(this);
  commentsInputViewController_->setSendCommentActionBlock([self, key, reply, send](const QString& typed) {
    if (!self) return;
    // One of each kind at a time. The text must not look sent: the panel stays open with it.
    if (self->isSending(reply)) {
      SimpleToast::showWithText(QString::fromUtf8(reply ? MessageBoardViewModel::kReplyStillSending
                                                        : MessageBoardViewModel::kWriteStillSending),
                                kToastDuration);
      return;
    }
    // The order matters from here on: the key and text are recorded before send(), because the
    // error handlers read them and may run before it returns.
    CommentsInputViewController* panel = self->commentsInputViewController_;
    // The trimmed text is sent, while a draft keeps what was typed: "  hi " goes out as "hi" but
    // comes back with its spaces.
    const QString text = trimmedBoardText(typed);
    panel->showHud();
    (reply ? self->sendingReply_ : self->sendingMessage_) = {key, typed};
    // Closed before the request starts, so that a failure answered at once leaves its draft behind.
    panel->dismissHud();
    panel->dismissForSubmitCommentSuccess();
    self->hud_->show(true);
    // False means the request did not start, so the overlay is hidden and the draft kept here
    // instead of in the subscriptions.
    if (!send(text)) {
      self->hud_->hide(true);
      keepUnsentDraft(key, typed);
    }
  });
  presentViewController(commentsInputViewController_, false);
}

// A command that is not enabled counts as still running. The two kinds are asked separately, so a
// reply under way does not hold up a new entry.
bool MessageBoardViewController::isSending(bool reply) const {
  return reply ? !viewModel_->requestReplyCommentCommand().enabled().get()
               : !viewModel_->requestCommentCommand().enabled().get();
}

void MessageBoardViewController::deleteReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook) {
  if (!guestBook) return;
  // Shown before execute(), so that an answer arriving at once can still hide it. If the command
  // does not start, it is hidden here.
  hud_->show(true);
  if (!viewModel_->requestDeleteReplyCommentCommand().execute(guestBook)) hud_->hide(true);
}

// Without a key there is nothing to file the text under, so it is dropped. The cache takes the
// text first and the key second, the reverse of this method.
void MessageBoardViewController::keepUnsentDraft(const QString& key, const QString& text) {
  if (key.isEmpty()) return;
  CacheManageSingleton::sharedInstance().setUnSubmitComment(text, key);
}

void MessageBoardViewController::showError(const ErrorBean& error) {
  SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
}

// Before viewDidLoad there is no view model, and the table has no rows.
int MessageBoardViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->messageBoard().size()) : 0;
}

// Used for both shown and measuring cells, so that their heights agree. The entry goes last
// because setting it fills the row from the user info. A single entry is first and last at once:
// it gets the top gap and no bottom gap.
void MessageBoardViewController::bindRow(MessageBoardTableViewCell* cell, int row) {
  const auto& entries = viewModel_->messageBoard();
  cell->setShowTopLine(row == 0);
  cell->setHiddenBottomLine(row == entries.size() - 1);
  cell->setUserInfo(userInfo_);
  cell->setGuestBook(entries.value(row));
}

TableViewCell* MessageBoardViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                          const IndexPath& indexPath) {
  // Between a refresh's start and its answer the board is empty: a plain row.
  if (indexPath.row >= viewModel_->messageBoard().size())
    return tableView->dequeueReusableCellWithIdentifier(kBoardEmptyCellIdentifier, indexPath);
  auto* cell = static_cast<MessageBoardTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kBoardCellIdentifier, indexPath));
  bindRow(cell, indexPath.row);
  QPointer<MessageBoardViewController> self(this);
  // Set anew each time a cell is handed out. The block receives the entry and not a row number, so
  // it stays right when rows move.
  cell->setTapReplyActionBlock([self](const std::shared_ptr<GuestBook>& entry) {
    if (!self || !entry) return;
    // An entry without a publisher gives the placeholder "回复 :".
    const QString nickname = entry->publisher() ? entry->publisher()->nickname() : QString();
    self->commentsInputViewController_->setPlaceholder(QStringLiteral("回复 %1:").arg(nickname));
    self->showCommentViewAndReplyCommentAction(entry);
  });
  cell->setTapLongPressGestureActionBlock([self](const std::shared_ptr<GuestBook>& entry) {
    // The long press works on any account's row, so the login is checked here, at the time of the
    // press.
    if (!self || !LoginManager::sharedInstance().isStarLogin()) return;
    // Deletion waits for the answer to this question; the block holds the entry meanwhile, even if
    // the list changes behind the alert.
    Blocks::showAlertViewWithTitle(
        QStringLiteral("确定删除评论吗?"), QString(), QStringLiteral("取消"), {QStringLiteral("确定")},
        AlertViewStyleDefault,
        [self, entry](AlertView*, int) {
          if (self) self->deleteReplyCommentAction(entry);
        },
        {});
  });
  return cell;
}

// Mirrors the choice of cell above, but leaves out the blocks, since this cell is only measured.
TableViewCell* MessageBoardViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                                const IndexPath& indexPath) {
  if (indexPath.row >= viewModel_->messageBoard().size())
    return tableView->sizingCellWithIdentifier(kBoardEmptyCellIdentifier);
  auto* cell = static_cast<MessageBoardTableViewCell*>(tableView->sizingCellWithIdentifier(kBoardCellIdentifier));
  bindRow(cell, indexPath.row);
  return cell;
}

// Entries are measured by their own layout because their texts wrap; the plain row has no content
// to measure and takes a fixed height.
qreal MessageBoardViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  if (indexPath.row >= viewModel_->messageBoard().size()) return kEmptyRowHeight;
  return TableViewAutomaticDimension;
}

// Clearing the selection lets the same row be selected again; the reply itself is started by the
// cell's setSelected.
void MessageBoardViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The row itself acts as its reply button (where that shows) when selected.
  tableView->deselectRowAtIndexPath(indexPath, true);
}
