/*
 * Declares a table cell that pairs one activity with one action. setViewModel supplies the
 * activity and setExchangeActionBlock the function, in either order, and a tap on the button calls
 * the function with the activity held at that moment.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class Button;
class ImageView;
class Label;
class WelfareActivity;

// A prop exchange: its cover beside the title, the props left ("无限" without a limit), the
// condition ("兑换条件: %@") and the exchange button, which hands the activity to
// exchangeActionBlock.
class ExchangeWelfareTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "ExchangeWelfareTableViewCell";

  explicit ExchangeWelfareTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<WelfareActivity>& viewModel() const { return viewModel_; }
  // A null activity is stored too, but leaves the display unchanged.
  void setViewModel(std::shared_ptr<WelfareActivity> viewModel);

  std::function<void(const std::shared_ptr<WelfareActivity>&)> exchangeActionBlock() const { return exchangeActionBlock_; }
  // Replaces the earlier block; with an empty one a tap does nothing.
  void setExchangeActionBlock(std::function<void(const std::shared_ptr<WelfareActivity>&)> block) {
    exchangeActionBlock_ = std::move(block);
  }

  ImageView* coverImageView() const { return coverImageView_; }
  Label* titleLable() const { return titleLable_; }
  Label* surplusLable() const { return surplusLable_; }
  Label* conditionLabel() const { return conditionLabel_; }
  Button* participationButton() const { return participationButton_; }
  bool didSetupConstraints() const { return didSetupConstraints_; }
  void updateConstraints() { didSetupConstraints_ = true; }

  void prepareForReuse() override;

 private:
  std::shared_ptr<WelfareActivity> viewModel_;
  // Not cleared by prepareForReuse, so a reused cell keeps its block until another is set.
  std::function<void(const std::shared_ptr<WelfareActivity>&)> exchangeActionBlock_;
  // Like the other widgets, created in the constructor and owned by the widget tree.
  ImageView* coverImageView_ = nullptr;
  Label* titleLable_ = nullptr;
  Label* surplusLable_ = nullptr;
  Label* conditionLabel_ = nullptr;
  Button* participationButton_ = nullptr;
  bool didSetupConstraints_ = false;
};
