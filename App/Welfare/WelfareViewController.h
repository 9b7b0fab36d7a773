#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class CachedListBinder;
class ErrorBean;
class ExchangeViewController;
class PreloadViewController;
class TableView;
class WeflareLackOfGoldCoinsViewController;
class WelfareActivity;
class WelfareViewModel;
class WelfaresViewModel;

// The welfare tab ("WelfareActivity", third tab): giveaways and prop exchanges, twenty a page. The
// list loads only when the tab shell says the tab was selected (singleTapAction: refresh, loading
// overlay, back to the top); the load-more footer fetches further pages; there is no pull-to-refresh.
// Any failed page shows the retry overlay, also over rows, and a 2-second toast. A running giveaway
// shows in DistributeWelfareTableViewCell, an ended one in EndOfTheWelfareTableViewCell, both open
// the welfare detail; an exchange shows in ExchangeWelfareTableViewCell, whose button opens the
// exchange popup behind the login gate. The detail gives its row back on leaving and the row takes
// its place, where that row still exists.
class WelfareViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;
  static constexpr auto kPageViewFormat = "福利页_%1";
  // Rows asked for while a refresh has emptied the list and not reloaded the table yet.
  static constexpr qreal kEmptyListRowHeight = 10;

  explicit WelfareViewController(QObject* parent = nullptr);
  ~WelfareViewController() override;

  bool isRootViewController() const override { return true; }

  // The tab was selected (every time, the first included): refresh from the first page, show the
  // loading overlay and go back to the top. Does nothing before the view is loaded.
  virtual void singleTapAction();
  // The selected tab was tapped again: select row 0 (animated, at the top) without opening it.
  virtual void doubleTapAction();

  QWidget* contentView() const { return contentView_; }
  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  WelfaresViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }
  // The last not-enough-coins popup opened, while it exists.
  WeflareLackOfGoldCoinsViewController* weflareLackOfGoldCoinsViewController() const;

  // The exchange flow of an exchange row's button.
  void exchangeWelfareActivity(const std::shared_ptr<WelfareActivity>& activity);
  // What the detail's back block does: `row` takes the place of the row at `index`, if it is still
  // there, and the table reloads.
  void welfareDetailDidGoBack(int index, const std::shared_ptr<WelfareViewModel>& row);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  TableViewCell* cellForRow(TableView* tableView, const IndexPath& indexPath, bool sizing);
  void openWelfareDetail(int row);
  void exchangeFailed(const ErrorBean& error);
  QString pageViewName() const;

  QWidget* contentView_ = nullptr;
  TableView* tableView_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  WelfaresViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  QPointer<WeflareLackOfGoldCoinsViewController> weflareLackOfGoldCoinsViewController_;
};
