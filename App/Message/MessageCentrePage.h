#pragma once

#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <functional>

class CachedListBinder;
class PagedListViewModel;
class PreloadViewController;
class TableView;

// What the two pages of the message centre share: one table of a paged list's rows, each row as
// tall as its cell, over the loading overlay; older rows come with the footer (no pull to refresh),
// and a failed page stops the footer and, with no rows, shows the overlay's retry. The centre sets
// which page answers a tap on the status bar.
class MessageCentrePage : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  CachedListBinder* binder() const { return binder_; }
  // Set by the centre while this page is the one shown: its table answers a tap on the status bar.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool isScrollToTop);

  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 protected:
  explicit MessageCentrePage(QObject* parent);

  // Lays the table (its one cell class made by `makeCell`) and the overlay out in the page and binds
  // them to `viewModel`; from viewDidLoad.
  void setUpList(const QString& cellIdentifier, std::function<TableViewCell*()> makeCell, PagedListViewModel* viewModel);
  // Drops the rows cached under `tag` and asks for the first page (`askFirstPage`) under the spinner.
  void loadFirstPageAnew(CacheTagEnum tag, const std::function<void()>& askFirstPage);

 private:
  TableView* tableView_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};
