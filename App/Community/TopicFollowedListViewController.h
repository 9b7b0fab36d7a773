#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

class CachedListBinder;
class PreloadViewController;
class TableView;
class TopicFollowedListViewModel;

// The topics the logged-in user follows ("TopicFollowedListActivity", "关注的话题"), pushed by the
// Me tab behind the login gate: icon and name per row, 20 a page from the footer, a tap opens the
// topic's feed. The list starts empty each time the screen opens; coming back to it shows the
// cached list again, so a topic unfollowed meanwhile has left it. The overlay shows loading, the
// empty view for no topics, and after a failure the retry view while the list is empty (the rows
// otherwise).
class TopicFollowedListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 69;

  explicit TopicFollowedListViewController(QObject* parent = nullptr);

  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  TopicFollowedListViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  TableView* tableView_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  TopicFollowedListViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
};
