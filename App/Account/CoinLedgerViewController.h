#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class Button;
class CachedListBinder;
class CreditsSpecificationViewModel;
class PreloadViewController;
class TableView;

// The coin ledger ("CreditsSpecificationActivity", "澜星币明细"), pushed by the Me tab: the
// logged-in user's coin entries, twenty a page. CachedListBinder drives the table from the view
// model: the overlay covers the list while the first page loads, when the ledger is empty and when
// a request fails (its retry asks again from the same offset), the load-more footer fetches the next
// page and hides on the last one; a failure also shows its description as a 2-second toast. Rows
// size themselves to their event text. The how-to-earn button at the bottom presents the coin web
// page.
class CreditsSpecificationViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;
  static constexpr int kAboutButtonHeight = 44;

  explicit CreditsSpecificationViewController(QObject* parent = nullptr);

  TableView* tableView() const { return tableView_; }
  Button* aboutButton() const { return aboutButton_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  CreditsSpecificationViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }

  void viewDidLoad() override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void presentHowToGetMoney();

  TableView* tableView_ = nullptr;
  Button* aboutButton_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  CreditsSpecificationViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
};
