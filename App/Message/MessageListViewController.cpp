#include "App/Message/MessageListViewController.h"

#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageListTableViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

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

int MessageListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->messageList().size()) : 0;
}

TableViewCell* MessageListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                         const IndexPath& indexPath) {
  auto* cell = static_cast<MessageListTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kMessageCellIdentifier, indexPath));
  cell->setMessage(viewModel_->messageList().value(indexPath.row));
  return cell;
}

TableViewCell* MessageListViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                               const IndexPath& indexPath) {
  auto* cell = static_cast<MessageListTableViewCell*>(tableView->sizingCellWithIdentifier(kMessageCellIdentifier));
  cell->setMessage(viewModel_->messageList().value(indexPath.row));
  return cell;
}

void MessageListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const auto row = viewModel_->messageList().value(indexPath.row);
  if (!row || !navigationController()) return;
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity"));
  auto* detail = qobject_cast<DetailViewController*>(screen);
  if (!detail) {
    delete screen;
    return;
  }
  navigationController()->pushViewController(detail, true);
  detail->setArgumentsWithPostsId(row->postsId(), row->postsType());
}
