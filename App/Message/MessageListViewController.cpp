#include "App/Message/MessageListViewController.h"

#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageListTableViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

namespace {
const QString kMessageCellIdentifier = QString::fromLatin1(MessageListTableViewCell::kIdentifier);
}  // namespace

MessageListViewController::MessageListViewController(QObject* parent) : MessageCentrePage(parent) {}

void MessageListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  viewModel_ = new MessageListViewModel(this);
  setUpList(kMessageCellIdentifier, [] { return new MessageListTableViewCell; }, viewModel_);
  // Read before the centre clears the count.
  if (HeartbeatManage::sharedInstance().newMessageNumber() < 1) {
    loadFirstPageAnew(CacheTagEnumMessageList,
                      [this] { viewModel_->requestMessageNotificationCommand().execute(ListRequestDirectionEnumMore); });
  } else {
    // The cached rows at once, then the messages newer than the first of them.
    binder()->start();
  }
}

int MessageListViewController::numberOfRows() const { return viewModel_ ? int(viewModel_->messageList().size()) : 0; }

void MessageListViewController::showRowInCell(TableViewCell* cell, int row) const {
  static_cast<MessageListTableViewCell*>(cell)->setMessage(viewModel_->messageList().value(row));
}

void MessageListViewController::openRow(int row) {
  const auto message = viewModel_->messageList().value(row);
  if (!message || !navigationController()) return;
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity"));
  auto* detail = qobject_cast<DetailViewController*>(screen);
  if (!detail) {
    delete screen;
    return;
  }
  navigationController()->pushViewController(detail, true);
  detail->setArgumentsWithPostsId(message->postsId(), message->postsType());
}
