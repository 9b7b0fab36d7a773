#pragma once

#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"

#include <memory>

class ImageView;
class TableView;
class WelfareDetailViewModel;

// The winners of an ended giveaway: a heading picture (one for a single winner, another for several)
// and an inner list of one WelfareWinnerTableViewCell per winner, each with the day of the draw. Every
// view model set reloads the inner list, so a reused cell never shows the winners of another model.
class WelfareWinnersTableViewCell : public TableViewCell, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareWinnersTableViewCell";
  static constexpr int kHeadingHeight = 30;
  static constexpr int kBottomSpace = 10;
  // The row's height for that many winners: 58 each and 40 more.
  static qreal heightForWinners(qsizetype winners);

  explicit WelfareWinnersTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareDetailViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel);

  TableView* tableView() const { return tableView_; }
  ImageView* onceWinnerIconImageView() const { return onceWinnerIconImageView_; }
  ImageView* moreWinnersIconImageView() const { return moreWinnersIconImageView_; }

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeList();

  std::shared_ptr<WelfareDetailViewModel> viewModel_;
  TableView* tableView_ = nullptr;
  ImageView* onceWinnerIconImageView_ = nullptr;
  ImageView* moreWinnersIconImageView_ = nullptr;
};
