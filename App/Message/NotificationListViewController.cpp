#include "App/Message/NotificationListViewController.h"

#include "App/Message/NotificationListTableViewCell.h"
#include "App/Shell/BannerControl.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "CoreLib/ViewModels/NotificationViewModel.h"
#include "Platform/UI/TableView.h"

#include <QVBoxLayout>

namespace {
const QString kNoticeCellIdentifier = QString::fromLatin1(NotificationListTableViewCell::kIdentifier);
}  // namespace

NotificationListViewController::NotificationListViewController(QObject* parent) : ViewController(parent) {}

void NotificationListViewController::setIsScrollToTop(bool isScrollToTop) {
  isScrollToTop_ = isScrollToTop;
  if (tableView_) tableView_->setScrollsToTop(isScrollToTop);
}

void NotificationListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  tableView_ = new TableView;
  tableView_->registerClass(kNoticeCellIdentifier, [] { return new NotificationListTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setScrollsToTop(isScrollToTop_);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  viewModel_ = new NotificationListViewModel(this);
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view());
  addChildViewController(preloadViewController_);
  preloadViewController_->didMoveToParentViewController(this);
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});

  // Always the first page anew, whatever the unread count.
  CacheManageSingleton::sharedInstance().clearCacheByTag(CacheTagEnumNoticeList);
  preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestNotificationCommand().execute(ListRequestDirectionEnumMore);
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

qreal NotificationListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return TableViewAutomaticDimension;
}

void NotificationListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView,
                                                                      const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const auto row = viewModel_->noticeList().value(indexPath.row);
  if (row) BannerControl(row->jump()).jumpToControllerFromParentViewController(this);
}
