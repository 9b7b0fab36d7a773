#pragma once

#include "CoreLib/ViewModels/ItinerarysViewModel.h"
#include "Platform/UI/HorizontalSelectionList.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QPointer>

class ImageView;
class ItineraryDetailTableViewCell;
class Label;
class PreloadViewController;
class TableView;

// The star's itinerary by month ("X.YAO的行程"): a header with the next entry, a row of month
// titles over a sideways pager holding one table per month. Every load shows the cached itinerary
// at once and asks for it anew. A tap on a month title pages to it; a swipe moves the title's bar.
class ItineraryViewController : public ViewController,
                                private HorizontalSelectionListDataSource,
                                private HorizontalSelectionListDelegate,
                                private TableViewDataSource,
                                private TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 130;
  static constexpr int kSelectionListHeight = 37;

  explicit ItineraryViewController(QObject* parent = nullptr);
  ~ItineraryViewController() override;

  // The next entry, handed over before the view loads.
  void bindViewModel(std::shared_ptr<ItineraryViewModel> entry);
  ItinerarysViewModel& viewModel() { return viewModel_; }

  void goBackAction();
  // Makes the month titles and the month tables anew.
  void loadDataInView();

  ImageView* itineraryBGImageView() const { return itineraryBGImageView_; }
  Label* dataLabel() const { return dataLabel_; }
  Label* recentlyLabel() const { return recentlyLabel_; }
  Label* titleLabel() const { return titleLabel_; }
  Label* timeLabel() const { return timeLabel_; }
  Label* locationLabel() const { return locationLabel_; }
  QWidget* leftEdgeOfRecentlyView() const { return leftEdgeOfRecentlyView_; }
  QWidget* rightEdgeOfRecentlyView() const { return rightEdgeOfRecentlyView_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  HorizontalSelectionList* selectionList() const { return selectionList_; }
  ScrollView* scrollView() const { return scrollView_.data(); }
  QList<TableView*> tableViews() const;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void fillHeader(const std::shared_ptr<ItineraryViewModel>& entry);
  void scrollToMonth(int index);

  int numberOfItemsInSelectionList(HorizontalSelectionList* list) override;
  QString selectionListTitleForItemWithIndex(HorizontalSelectionList* list, int index) override;
  void selectionListDidSelectButtonWithIndex(HorizontalSelectionList* list, int index) override;
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;

  ItinerarysViewModel viewModel_;
  ImageView* itineraryBGImageView_ = nullptr;
  QWidget* headerView_ = nullptr;
  Label* dataLabel_ = nullptr;
  QWidget* leftEdgeOfRecentlyView_ = nullptr;
  QWidget* rightEdgeOfRecentlyView_ = nullptr;
  Label* recentlyLabel_ = nullptr;
  Label* titleLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
  Label* locationLabel_ = nullptr;
  QWidget* contentView_ = nullptr;
  QPointer<PreloadViewController> preloadViewController_;
  QWidget* horizontalSelectionListView_ = nullptr;
  HorizontalSelectionList* selectionList_ = nullptr;
  QPointer<ScrollView> scrollView_;
  QWidget* scrollContentView_ = nullptr;
  QList<QPointer<TableView>> tableViews_;
  ItineraryDetailTableViewCell* itineraryDetailTableViewCell_ = nullptr;
};
