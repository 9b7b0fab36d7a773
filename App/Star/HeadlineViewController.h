#pragma once

#include "App/Shell/IndexADTableViewCell.h"
#include "App/Star/IndexItineraryTableViewCell.h"
#include "App/Star/IndexNewsTableViewCell.h"
#include "CoreLib/ViewModels/HeadlineViewModel.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class CachedListBinder;
class PreloadViewController;
class RefreshHeader;
class TableView;

// The headline page, first page of the home container: one table with the banner row (sign-in
// button on it), the star's next itinerary entry and the news, with pull-to-refresh, load-more and
// the loading overlay. Only home-page results move the overlay off loading; a failure while it
// still shows loading turns it to retry.
class HeadlineViewController : public ViewController, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kBannerRow = 0;
  static constexpr int kItineraryRow = 1;
  static constexpr int kFirstNewsRow = 2;
  static constexpr double kToastSeconds = 2;

  explicit HeadlineViewController(QObject* parent = nullptr);
  ~HeadlineViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // A second tap on the home tab while this page shows: refresh as a pull would.
  virtual void doubleTapAction();
  // Whether a tap on the status bar scrolls this page's list to the top (the home pager sets it).
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop);

  HeadlineViewModel& viewModel() { return viewModel_; }
  TableView* tableView() const { return tableView_.data(); }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  RefreshHeader* refreshHeader() const { return refreshHeader_; }
  CachedListBinder* binder() const { return binder_; }
  // The banner row's cell as last configured; null before the first.
  IndexADTableViewCell* adCell() const { return adCell_.data(); }
  IndexItineraryTableViewCell* itineraryCell() const { return itineraryCell_.data(); }
  QList<std::shared_ptr<Banner>> bannerList() const { return viewModel_.bannerList(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  void requestAll();
  void failedWhileLoading();
  void signInTapped();
  void showSignInPopup();
  void updateSigninButton();

  HeadlineViewModel viewModel_;
  bool isScrollToTop_ = false;
  // The last news request failed; cleared as the news is asked again.
  bool newsListFailed_ = false;
  QPointer<TableView> tableView_;
  QPointer<PreloadViewController> preloadViewController_;
  RefreshHeader* refreshHeader_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  QPointer<IndexADTableViewCell> adCell_;
  QPointer<IndexItineraryTableViewCell> itineraryCell_;
  QPointer<IndexNewsTableViewCell> newsCell_;
};
