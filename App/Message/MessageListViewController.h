#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

class CachedListBinder;
class MessageListViewModel;
class PreloadViewController;
class TableView;

// Page 0 of the message centre ("MessageListActivity"): the comments that concern the user, newest
// first, from the list cache; a tap opens the post in the detail screen. It loads when the centre
// loads it and then pages to older messages with its footer (no pull to refresh). Without unread
// messages it drops what was cached and fetches the first page; with unread ones it shows the cached
// rows and asks for the newer messages, so those the badge announced are on screen. A failed page
// stops the footer and, with no rows, shows the overlay's retry.
class MessageListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  explicit MessageListViewController(QObject* parent = nullptr);

  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  MessageListViewModel* viewModel() const { return viewModel_; }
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
  MessageListViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};
