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

qreal MessageCentrePage::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return TableViewAutomaticDimension; }

void MessageCentrePage::setUpList(const QString& cellIdentifier, std::function<TableViewCell*()> makeCell,
                                  PagedListViewModel* viewModel) {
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
