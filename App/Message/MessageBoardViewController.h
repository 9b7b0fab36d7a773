#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Button;
class ErrorBean;
class CachedListBinder;
class CommentsInputViewController;
class GuestBook;
class LayoutConstant;
class LoginNetRespondBean;
class MessageBoardTableViewCell;
class MessageBoardViewModel;
class PreloadViewController;
class ProgressHUD;
class TableView;

// The star's message board ("MessageBoardActivity", "留言板"), pushed with the star's user record as
// userInfo. The list pages by offset through CachedListBinder (pull to refresh, load more, the
// overlay's loading, failed and retry states, no toast for a failed page). Anybody who passes the
// login gate writes a message from the button at the bottom; the star's account replies to an entry
// (its reply button or a tap on the row) and deletes its reply (long press, after a confirmation).
// The input panel closes as soon as a text is sent; when the request fails, the text becomes the
// panel's unsent draft for that key again, so opening the panel shows it. Each reply and deletion
// lands on the entry it was sent for. A write that succeeds reloads the board from the first page.
class MessageBoardViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;
  static constexpr int kMessageButtonHeight = 41;
  // A row asked for while a refresh has emptied the board.
  static constexpr int kEmptyRowHeight = 10;

  explicit MessageBoardViewController(QObject* parent = nullptr);

  const std::shared_ptr<LoginNetRespondBean>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<LoginNetRespondBean> userInfo) { userInfo_ = std::move(userInfo); }

  TableView* tableView() const { return tableView_; }
  Button* messageButton() const { return messageButton_; }
  LayoutConstant* tableViewToBottomLayoutConstraint() const { return tableViewToBottomLayoutConstraint_; }
  CommentsInputViewController* commentsInputViewController() const { return commentsInputViewController_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  ProgressHUD* hud() const { return hud_; }
  MessageBoardViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }

  void showCommentViewAndCommentAction();
  void showCommentViewAndReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook);
  void deleteReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void bindRow(MessageBoardTableViewCell* cell, int row);
  // Presents the panel under `key` for a message or, with `reply`, a reply. A sent text runs `send`
  // (false: nothing started) and the panel closes at once; while the last one of its kind is still
  // on its way, the panel stays open with the text and a toast says why.
  void presentInput(const QString& key, bool reply, std::function<bool(const QString& text)> send);
  bool isSending(bool reply) const;
  // The text sent under `key` failed: it is that key's draft again.
  static void keepUnsentDraft(const QString& key, const QString& text);
  static void showError(const ErrorBean& error);

  std::shared_ptr<LoginNetRespondBean> userInfo_;
  TableView* tableView_ = nullptr;
  Button* messageButton_ = nullptr;
  LayoutConstant* tableViewToBottomLayoutConstraint_ = nullptr;
  CommentsInputViewController* commentsInputViewController_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  MessageBoardViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  // The key and the typed text of the message and of the reply under way, for their failures: a
  // message and a reply may be on their way at the same time.
  struct SendingText {
    QString key;
    QString text;
  };
  SendingText sendingMessage_;
  SendingText sendingReply_;
};
