#pragma once

#include "App/Welfare/FlowersListTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class CachedListBinder;
class FlowersListViewModel;

// The weekly flower ranking ("FlowersListActivity", "本周送花榜"), pushed by the star's home page
// with nothing set: the star's givers of this week, best first, twenty a page with a load-more
// footer and no pull-to-refresh. Any answer shows the list (an empty one too: no empty view); any
// failure, also of a later page, shows the retry view over the list without a toast, and its retry
// starts over from the first page. A tap on a row does nothing.
class FlowersListViewController : public ViewController, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  explicit FlowersListViewController(QObject* parent = nullptr);
  ~FlowersListViewController() override;

  TableView* tableView() const { return tableView_.data(); }
  // The cell last dequeued.
  FlowersListTableViewCell* flowersListTableViewCell() const { return flowersListTableViewCell_.data(); }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  FlowersListViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }

  void viewDidLoad() override;

 private:
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  QPointer<TableView> tableView_;
  QPointer<FlowersListTableViewCell> flowersListTableViewCell_;
  QPointer<PreloadViewController> preloadViewController_;
  FlowersListViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
};
