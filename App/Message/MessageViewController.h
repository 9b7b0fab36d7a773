#pragma once

#include "App/Message/MessageBarViewModel.h"
#include "Platform/UI/ScreenPager.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class MessageListViewController;
class NMNavigationMessageTitleViewViewController;
class NotificationListViewController;
class ScrollView;

// The message centre ("MessageActivity"), pushed by the Me tab: the messages page and the notices
// page side by side in a horizontal pager, under a two-segment title whose badges follow the
// heartbeat's unread counts. Choosing a page (a tap or double tap on its segment, or appearing with
// unread items) clears that page's count, after asking its list for the newer items first, so what
// the badge announced is on screen before the badge goes; a swipe only moves the selection. The
// heartbeat is stopped from will-appear to will-disappear, so no badge turns on meanwhile.
class MessageViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr quint64 kPageCount = 2;

  explicit MessageViewController(QObject* parent = nullptr);
  ~MessageViewController() override;

  ScrollView* scrollView() const { return pager_ ? pager_->scrollView() : nullptr; }
  QWidget* scrollContentView() const { return pager_ ? pager_->contentView() : nullptr; }
  MessageListViewController* messageListViewController() const { return messageListViewController_; }
  NotificationListViewController* notificationListViewController() const { return notificationListViewController_; }
  NMNavigationMessageTitleViewViewController* navigationMessageTitleViewViewController() const {
    return navigationMessageTitleViewViewController_;
  }
  const std::shared_ptr<MessageBarViewModel>& viewModel() const { return viewModel_; }
  // Every assignment, the same model too, shows the model's page and clears its count.
  void setViewModel(std::shared_ptr<MessageBarViewModel> viewModel);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  void layoutChildViews() override;

 private:
  // Sets the page and applies it again (a tap, appearing with unread items).
  void choosePage(quint64 page);
  void applyPage();

  std::shared_ptr<MessageBarViewModel> viewModel_;
  ScreenPager* pager_ = nullptr;
  MessageListViewController* messageListViewController_ = nullptr;
  NotificationListViewController* notificationListViewController_ = nullptr;
  NMNavigationMessageTitleViewViewController* navigationMessageTitleViewViewController_ = nullptr;
};
