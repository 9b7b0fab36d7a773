#include "App/Message/MessageCentrePage.h"

#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "Platform/UI/TableView.h"

#include <QVBoxLayout>

MessageCentrePage::MessageCentrePage(QObject* parent) : ViewController(parent) {}

void MessageCentrePage::setIsScrollToTop(bool isScrollToTop) {
  isScrollToTop_ = isScrollToTop;
  if (tableView_) tableView_->setScrollsToTop(isScrollToTop);
}

int MessageCentrePage::tableViewNumberOfRowsInSection(TableView*, int) { return numberOfRows(); }

TableViewCell* MessageCentrePage::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(cellIdentifier_, indexPath);
  showRowInCell(cell, indexPath.row);
  return cell;
}

TableViewCell* MessageCentrePage::tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  TableViewCell* cell = tableView->sizingCellWithIdentifier(cellIdentifier_);
  showRowInCell(cell, indexPath.row);
  return cell;
}

qreal MessageCentrePage::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return TableViewAutomaticDimension; }

void MessageCentrePage::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  openRow(indexPath.row);
}

void MessageCentrePage::setUpList(const QString& cellIdentifier, std::function<TableViewCell*()> makeCell,
                                  PagedListViewModel* viewModel) {
  cellIdentifier_ = cellIdentifier;
  tableView_ = new TableView;
  tableView_->registerClass(cellIdentifier, std::move(makeCell));
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setScrollsToTop(isScrollToTop_);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  binder_ = new CachedListBinder(viewModel, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});
}

void MessageCentrePage::loadFirstPageAnew(CacheTagEnum tag, const std::function<void()>& askFirstPage) {
  CacheManageSingleton::sharedInstance().clearCacheByTag(tag);
  preloadViewController_->setType(PreloadTypeEnumLoading);
  askFirstPage();
}
