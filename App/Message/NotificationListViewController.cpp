#include "App/Message/NotificationListViewController.h"

#include "App/Message/NotificationListTableViewCell.h"
#include "App/Shell/BannerControl.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "CoreLib/ViewModels/NotificationViewModel.h"
#include "Platform/UI/TableView.h"

namespace {
const QString kNoticeCellIdentifier = QString::fromLatin1(NotificationListTableViewCell::kIdentifier);
}  // namespace

NotificationListViewController::NotificationListViewController(QObject* parent) : MessageCentrePage(parent) {}

void NotificationListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  viewModel_ = new NotificationListViewModel(this);
  setUpList(kNoticeCellIdentifier, [] { return new NotificationListTableViewCell; }, viewModel_);
  // Always the first page anew, whatever the unread count.
  loadFirstPageAnew(CacheTagEnumNoticeList,
                    [this] { viewModel_->requestNotificationCommand().execute(ListRequestDirectionEnumMore); });
}

int NotificationListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->noticeList().size()) : 0;
}

TableViewCell* NotificationListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                              const IndexPath& indexPath) {
  auto* cell = static_cast<NotificationListTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kNoticeCellIdentifier, indexPath));
  cell->setNotice(viewModel_->noticeList().value(indexPath.row));
  return cell;
}

TableViewCell* NotificationListViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                                    const IndexPath& indexPath) {
  auto* cell =
      static_cast<NotificationListTableViewCell*>(tableView->sizingCellWithIdentifier(kNoticeCellIdentifier));
  cell->setNotice(viewModel_->noticeList().value(indexPath.row));
  return cell;
}

void NotificationListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView,
                                                                      const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const auto row = viewModel_->noticeList().value(indexPath.row);
  if (row) BannerControl(row->jump()).jumpToControllerFromParentViewController(this);
}
