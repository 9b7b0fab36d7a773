#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

class CachedListBinder;
class NotificationListViewModel;
class PreloadViewController;
class TableView;

// Page 1 of the message centre ("NotificationListActivity"): the system notices, newest first, from
// the list cache; a tap opens the notice's jump target through the banner router. Each time the
// centre loads it, it drops what was cached and fetches the first page, then pages to older notices
// with its footer (no pull to refresh). A failed page stops the footer and, with no rows, shows the
// overlay's retry.
class NotificationListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  explicit NotificationListViewController(QObject* parent = nullptr);

  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  NotificationListViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }
  // Set by the centre while this page is the one shown: its table answers a tap on the status bar.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool isScrollToTop);

  void viewDidLoad() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  TableView* tableView_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  NotificationListViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};
