#include "App/Message/MessageViewController.h"

#include "App/Message/MessageListViewController.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Shell/NMNavigationMessageTitleViewViewController.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"

MessageViewController::MessageViewController(QObject* parent)
    : ViewController(parent), viewModel_(std::make_shared<MessageBarViewModel>()) {}

MessageViewController::~MessageViewController() = default;

void MessageViewController::setViewModel(std::shared_ptr<MessageBarViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) applyPage();
}

void MessageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationMessageTitleViewViewController_ = new NMNavigationMessageTitleViewViewController(this);
  navigationItem()->setTitleView(navigationMessageTitleViewViewController_->view());

  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  QPointer<NMNavigationMessageTitleViewViewController> title(navigationMessageTitleViewViewController_);
  heartbeat.newMessageNumberObservable().observe(this, [title](const qint64& count) {
    if (title) title->setHasNewMessage(count > 0);
  });
  heartbeat.newNoticeNumberObservable().observe(this, [title](const qint64& count) {
    if (title) title->setHasNewNotification(count > 0);
  });

  pager_ = new ScreenPager(this, kPageCount);
  QPointer<MessageViewController> pageEnded(this);
  pager_->setPageEndedBlock([pageEnded](quint64 page) {
    if (pageEnded) pageEnded->viewModel_->setTransitionType(page);
  });

  // Loading a page's view loads its list, before the message count is cleared below.
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  ViewController* messages = main.instantiateViewControllerWithIdentifier(QStringLiteral("MessageListActivity"));
  ViewController* notices = main.instantiateViewControllerWithIdentifier(QStringLiteral("NotificationListActivity"));
  messageListViewController_ = qobject_cast<MessageListViewController*>(messages);
  notificationListViewController_ = qobject_cast<NotificationListViewController*>(notices);
  pager_->addPage(messages);
  pager_->addPage(notices);
  layoutChildViews();

  applyPage();
  QPointer<MessageViewController> self(this);
  viewModel_->observeTransitionType(this, [self](quint64 page) {
    if (!self) return;
    self->navigationMessageTitleViewViewController_->setSelectedIndexpath(qint64(page));
    if (page >= kPageCount) return;
    if (self->messageListViewController_) self->messageListViewController_->setIsScrollToTop(page == 0);
    if (self->notificationListViewController_) self->notificationListViewController_->setIsScrollToTop(page == 1);
  });
  const auto tapped = [self](qint64 index) {
    if (self) self->choosePage(quint64(index));
  };
  navigationMessageTitleViewViewController_->setSingleTapActionBlock(tapped);
  navigationMessageTitleViewViewController_->setDoubleTapActionBlock(tapped);
}

void MessageViewController::layoutChildViews() {
  if (pager_) pager_->layout();
}

void MessageViewController::choosePage(quint64 page) {
  viewModel_->setTransitionType(page);
  setViewModel(viewModel_);
}

void MessageViewController::applyPage() {
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  const quint64 page = viewModel_->transitionType();
  if (page == MessageBarTransitionTypeEnumMessage) {
    // What the badge announced comes in before the badge goes.
    if (heartbeat.newMessageNumber() > 0 && messageListViewController_ && messageListViewController_->viewModel())
      messageListViewController_->viewModel()->requestMessageNotificationCommand().execute(
          ListRequestDirectionEnumRefresh);
    heartbeat.resetNewMessageMark();
  } else if (page == MessageBarTransitionTypeEnumNotification) {
    if (heartbeat.newNoticeNumber() > 0 && notificationListViewController_ &&
        notificationListViewController_->viewModel())
      notificationListViewController_->viewModel()->requestNotificationCommand().execute(
          ListRequestDirectionEnumRefresh);
    heartbeat.resetNewNoticeMark();
  } else {
    return;
  }
  if (pager_) pager_->showPage(page, true);
}

void MessageViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  HeartbeatManage::sharedInstance().stop();
}

void MessageViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  if (heartbeat.newNoticeNumber() > 0) choosePage(MessageBarTransitionTypeEnumNotification);
  if (heartbeat.newMessageNumber() > 0) choosePage(MessageBarTransitionTypeEnumMessage);
}

void MessageViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  HeartbeatManage::sharedInstance().start();
}
