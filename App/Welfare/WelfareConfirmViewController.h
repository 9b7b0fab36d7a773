#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Label.h"

#include <memory>

class IWelfareConfirmViewModel;

// The participation confirmation ("WelfareConfirmActivity") of a giveaway: its title and price and a
// confirm button. The welfare detail makes it once and presents it again for every participation.
// Confirming starts the popup's way out and runs confirmActionBlock at once, while the panel still
// slides away; dimissCompletionBlock runs once it has gone. The title and price are filled from
// `viewModel` on every appearance, so a presentation never shows the price of an earlier one.
class WelfareConfirmViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 230;

  explicit WelfareConfirmViewController(QObject* parent = nullptr);

  QWidget* welfareConfirmView() const { return hangView(); }
  Button* joinButton() const { return joinButton_.data(); }
  Label* titleLabel() const { return titleLabel_.data(); }
  Button* priceButton() const { return priceButton_.data(); }

  std::shared_ptr<IWelfareConfirmViewModel> viewModel() const { return viewModel_; }
  // Shown at once when the view is loaded, else when it loads.
  void setViewModel(std::shared_ptr<IWelfareConfirmViewModel> viewModel);

  std::function<void()> confirmActionBlock() const { return confirmActionBlock_; }
  void setConfirmActionBlock(std::function<void()> block) { confirmActionBlock_ = std::move(block); }
  // This popup's name for the base's dismissCompletionBlock.
  std::function<void()> dimissCompletionBlock() const { return dismissCompletionBlock(); }
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }

  void dismiss() { dismissHang(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void showViewModel();

  QPointer<Button> joinButton_;
  QPointer<Label> titleLabel_;
  QPointer<Button> priceButton_;
  std::shared_ptr<IWelfareConfirmViewModel> viewModel_;
  std::function<void()> confirmActionBlock_;
};
