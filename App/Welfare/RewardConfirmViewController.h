#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Label.h"


// The tip confirmation ("RewardConfirmActivity"): asks before a post is tipped. The feeds and the
// post detail open it once their own refusals have passed (docs/reader-actions.md). Both of its
// blocks run after it has gone: first dimissCompletionBlock, then, for the confirm button only,
// confirmActionBlock, so the tip request starts with the host on top again.
class RewardConfirmViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 210;

  explicit RewardConfirmViewController(QObject* parent = nullptr);

  QWidget* rewardConfirmView() const { return hangView(); }
  Button* joinButton() const { return joinButton_.data(); }
  Label* titleLabel() const { return titleLabel_.data(); }
  Button* priceButton() const { return priceButton_.data(); }

  std::function<void()> confirmActionBlock() const { return confirmActionBlock_; }
  void setConfirmActionBlock(std::function<void()> block) { confirmActionBlock_ = std::move(block); }
  // This popup's name for the base's dismissCompletionBlock.
  std::function<void()> dimissCompletionBlock() const { return dismissCompletionBlock(); }
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }

  // Leaves, then runs dimissCompletionBlock and `block` (may be empty).
  void dismissCompletion(std::function<void()> block = {}) { dismissHang(std::move(block)); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> joinButton_;
  QPointer<Label> titleLabel_;
  QPointer<Button> priceButton_;
  std::function<void()> confirmActionBlock_;
};
