#pragma once

#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <functional>

class CachedListBinder;
class PagedListViewModel;
class PreloadViewController;
class TableView;

// What the two pages of the message centre share: one table of a paged list's rows, one cell class,
// each row as tall as its cell, over the loading overlay; older rows come with the footer (no pull to
// refresh), and a failed page stops the footer and, with no rows, shows the overlay's retry. A tap
// deselects its row and opens what the row leads to. The centre sets which page answers a tap on the
// status bar. A page says how many rows it has, what a cell shows and where a row leads.
class MessageCentrePage : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  CachedListBinder* binder() const { return binder_; }
  // Set by the centre while this page is the one shown: its table answers a tap on the status bar.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool isScrollToTop);

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 protected:
  explicit MessageCentrePage(QObject* parent);

  // Lays the table (its one cell class made by `makeCell`) and the overlay out in the page and binds
  // them to `viewModel`; from viewDidLoad.
  void setUpList(const QString& cellIdentifier, std::function<TableViewCell*()> makeCell, PagedListViewModel* viewModel);
  // Drops the rows cached under `tag` and asks for the first page (`askFirstPage`) under the spinner.
  void loadFirstPageAnew(CacheTagEnum tag, const std::function<void()>& askFirstPage);

  // The rows the view model holds now (none before the view loads).
  virtual int numberOfRows() const = 0;
  // Shows row `row` in `cell`, a cell of the page's one class.
  virtual void showRowInCell(TableViewCell* cell, int row) const = 0;
  // Opens what row `row` leads to; a row that is gone opens nothing.
  virtual void openRow(int row) = 0;

 private:
  QString cellIdentifier_;
  TableView* tableView_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};
