/*
 * Declares a table cell that is built once and refilled through setViewModel, sharing ownership of
 * the view model it shows.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class WelfareViewModel;

// A giveaway that is over: its cover, dimmed under an "已结束" mark, and its title.
class EndOfTheWelfareTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "EndOfTheWelfareTableViewCell";

  explicit EndOfTheWelfareTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareViewModel>& viewModel() const { return viewModel_; }
  // A null argument is ignored, so viewModel() keeps returning the earlier row.
  void setViewModel(std::shared_ptr<WelfareViewModel> viewModel);

  ImageView* coverImageView() const { return coverImageView_; }
  Label* titleLable() const { return titleLable_; }
  bool didSetupConstraints() const { return didSetupConstraints_; }
  void updateConstraints() { didSetupConstraints_ = true; }

  void prepareForReuse() override;

 private:
  std::shared_ptr<WelfareViewModel> viewModel_;
  // Created in the constructor and owned by the widget tree, so the cell does not delete it
  // itself.
  ImageView* coverImageView_ = nullptr;
  Label* titleLable_ = nullptr;
  bool didSetupConstraints_ = false;
};
