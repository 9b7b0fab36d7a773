/*
 * Supplies the system notices to the list that the base page runs: loading creates the view model,
 * hands it over with a cell factory and starts the first page, and the overrides then answer for
 * single rows from the view model's list.
 */
#include "App/Message/NotificationListViewController.h"

#include "App/Message/NotificationListTableViewCell.h"
#include "App/Shell/BannerControl.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "CoreLib/ViewModels/NotificationViewModel.h"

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

// Zero until loading has created the view model.
int NotificationListViewController::numberOfRows() const { return viewModel_ ? int(viewModel_->noticeList().size()) : 0; }

void NotificationListViewController::showRowInCell(TableViewCell* cell, int row) const {
  // The cast relies on the factory given to setUpList, which makes only this cell type. A row past
  // the end yields a null notice, which the cell ignores.
  static_cast<NotificationListTableViewCell*>(cell)->setNotice(viewModel_->noticeList().value(row));
}

void NotificationListViewController::openRow(int row) {
  const auto notice = viewModel_->noticeList().value(row);
  if (notice) BannerControl(notice->jump()).jumpToControllerFromParentViewController(this);
}
