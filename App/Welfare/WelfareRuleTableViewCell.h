#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class ImageView;
class Label;
class WelfareDetailViewModel;

// The rule of a welfare activity under its heading; folded, only the heading and the fold sign show
// (the host gives the row kFoldedHeight), unfolded the row measures the whole text. A tap on the fold
// sign runs tapActionBlock.
class WelfareRuleTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareRuleTableViewCell";
  static constexpr int kFoldedHeight = 56;

  explicit WelfareRuleTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareDetailViewModel>& viewModel() const { return viewModel_; }
  // A null model empties the text.
  void setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel);
  bool isUnfold() const { return isUnfold_; }
  void setIsUnfold(bool isUnfold);
  std::function<void()> tapActionBlock() const { return tapActionBlock_; }
  void setTapActionBlock(std::function<void()> block) { tapActionBlock_ = std::move(block); }
  void tapAction();

  Label* contentLabel() const { return contentLabel_; }
  ImageView* unfoldAndshrinkSignImageView() const { return unfoldAndshrinkSignImageView_; }

 private:
  std::shared_ptr<WelfareDetailViewModel> viewModel_;
  std::function<void()> tapActionBlock_;
  bool isUnfold_ = false;
  Label* contentLabel_ = nullptr;
  ImageView* unfoldAndshrinkSignImageView_ = nullptr;
};
