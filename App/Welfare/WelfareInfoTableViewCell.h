#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class GradientLayer;
class ImageView;
class Label;
class WelfareDetailViewModel;

// The second row of the welfare detail: the title and the price, and, unfolded, the condition, the
// people limit, the places left and a bar of the places taken. The lower part lies below what the
// row measures; the host adds kUnfoldHeight to an unfolded row. A tap on the fold sign runs
// tapActionBlock (the host flips the row's flag and reloads it).
class WelfareInfoTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareInfoTableViewCell";
  static constexpr int kUnfoldHeight = 178;
  // The bar runs across the screen less this much on each side.
  static constexpr int kProgressMargin = 15;

  explicit WelfareInfoTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareDetailViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<WelfareDetailViewModel> viewModel);
  bool isUnfold() const { return isUnfold_; }
  void setIsUnfold(bool isUnfold);
  std::function<void()> tapActionBlock() const { return tapActionBlock_; }
  void setTapActionBlock(std::function<void()> block) { tapActionBlock_ = std::move(block); }

  // The share of places taken: taken / total, 0 when the total is 0 or less, kept within 0 and 1.
  static qreal progressOf(qint64 current, qint64 total);
  // Draws the bar filled to `progress` (0 to 1; anything else is brought within).
  void updateProgress(qreal progress);
  void tapAction();

  Label* titileLabel() const { return titileLabel_; }
  Label* priceLabel() const { return priceLabel_; }
  Label* limitationLabel() const { return limitationLabel_; }
  Label* peopleTotalLabel() const { return peopleTotalLabel_; }
  Label* peopleSurplusLabel() const { return peopleSurplusLabel_; }
  QWidget* exProgressView() const { return exProgressView_; }
  GradientLayer* gradientLayer() const { return gradientLayer_; }
  // The unfilled length of the bar.
  qreal viewToLeftEdgeLayout() const { return viewToLeftEdgeLayout_; }
  QWidget* unfoldView() const { return unfoldView_; }
  ImageView* unfoldAndshrinkSignImageView() const { return unfoldAndshrinkSignImageView_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeUnfoldView();
  static qreal progressLength();

  std::shared_ptr<WelfareDetailViewModel> viewModel_;
  std::function<void()> tapActionBlock_;
  bool isUnfold_ = false;
  qreal progress_ = 0;
  qreal viewToLeftEdgeLayout_ = 0;
  Label* titileLabel_ = nullptr;
  Label* priceLabel_ = nullptr;
  Label* limitationLabel_ = nullptr;
  Label* peopleTotalLabel_ = nullptr;
  Label* peopleSurplusLabel_ = nullptr;
  QWidget* exProgressView_ = nullptr;
  GradientLayer* gradientLayer_ = nullptr;
  QWidget* unfoldView_ = nullptr;
  ImageView* unfoldAndshrinkSignImageView_ = nullptr;
};
