#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Signal.h"

#include <QPointer>

#include <memory>

class ExchangeViewModel;
class Label;
class PKYStepper;
class ProgressHUD;
class WelfareActivity;

// The prop exchange popup ("ExchangeActivity"), opened by the exchange rows of the welfare list. The
// fan picks a number with the stepper (0 up to the props left, 9999 without a limit), sees its price
// (number x the activity's prop price, in coins) and joins; the join button is enabled while the
// number is above 0. Joining shows the HUD and sends the exchange; the answer closes the popup and
// then runs participateSuccessBlock, a refusal closes it and then hands the error to
// participateFieldBlock; the opener shows the toast or the not-enough-coins popup. An exchange whose
// answer was lost or unreadable may have been made: the popup shows why, closes and runs
// participateUnknownOutcomeBlock, claiming neither success nor failure. The background and the close
// cross leave without sending.
class ExchangeViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 290;
  static constexpr int kPanelHeight = 250;
  // The stepper's limit for an exchange without a limit of its own.
  static constexpr int kUnlimitedMaximum = 9999;
  static constexpr double kToastDuration = 2.0;

  explicit ExchangeViewController(QObject* parent = nullptr);
  ~ExchangeViewController() override;

  // The exchange activity; set by the opener before the popup shows.
  const std::shared_ptr<WelfareActivity>& viewModel() const { return viewModel_.get(); }
  void setViewModel(std::shared_ptr<WelfareActivity> viewModel) { viewModel_.set(std::move(viewModel)); }

  Label* titleLabel() const { return titleLabel_; }
  QWidget* numberView() const { return numberView_; }
  Label* exchangeLabel() const { return exchangeLabel_; }
  Button* joinButton() const { return joinButton_; }
  ProgressHUD* hud() const { return hud_; }
  PKYStepper* numberStepper() const { return numberStepper_; }
  qint64 exchangeCount() const { return exchangeCount_.get(); }
  // YES while the chosen number is above 0.
  Signal<bool, NoError> validExchangeCountSignal() const { return validExchangeCountSignal_; }
  ExchangeViewModel* exchangeViewModel() const { return exchangeViewModel_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void joinAction();
  void exchangeEnded(bool succeeded, const ErrorBean& error);

  Observable<std::shared_ptr<WelfareActivity>> viewModel_;
  Observable<qint64> exchangeCount_{0};
  Signal<bool, NoError> validExchangeCountSignal_;
  Label* titleLabel_ = nullptr;
  QWidget* numberView_ = nullptr;
  Label* exchangeLabel_ = nullptr;
  Button* joinButton_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  PKYStepper* numberStepper_ = nullptr;
  ExchangeViewModel* exchangeViewModel_ = nullptr;
};
