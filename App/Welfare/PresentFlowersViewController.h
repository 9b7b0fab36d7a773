#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/Runtime/Observable.h"

#include <QPointer>

class Button;
class Label;
class PKYStepper;
class PresentViewModel;
class ProgressHUD;

// The flower popup ("PresentFlowersActivity"): the fan chooses how many of their own flowers to give
// the star (the stepper stops at the number owned, which follows the user record while the popup
// lives) and sends them. A gift that succeeds closes the popup, runs the opener's
// participateSuccessBlock and then, for the user's very first gift, posts "FirstGiveProp" with the
// topic it leads to; a refusal shows its text and leaves the popup open with the number chosen. A gift
// whose answer was lost or unreadable may have gone: its text shows, the popup closes and runs the
// opener's participateUnknownOutcomeBlock. The about button only closes the popup (the opener's
// dismissCompletionBlock runs, as on every close).
class PresentFlowersViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 250;
  static constexpr int kStepperMaximum = 9999;
  static constexpr double kToastDuration = 2.0;
  static inline const QString kOwnPresentText = QStringLiteral("当前拥有鲜花：");

  explicit PresentFlowersViewController(QObject* parent = nullptr);
  ~PresentFlowersViewController() override;

  Label* titleLabel() const { return titleLabel_.data(); }
  QWidget* numberView() const { return numberView_.data(); }
  Button* aboutButton() const { return aboutButton_.data(); }
  Label* ownPresentLabel() const { return ownPresentLabel_.data(); }
  Button* joinButton() const { return joinButton_.data(); }
  ProgressHUD* hud() const { return hud_; }
  PKYStepper* numberStepper() const { return numberStepper_; }
  PresentViewModel* viewModel() const { return viewModel_; }

  double flowersCount() const { return flowersCount_.get(); }
  // True while flowersCount is above 0.
  const Observable<bool>& validFlowersCount() const { return validFlowersCount_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void join();
  void showOwnFlowers(qint64 owned);

  QPointer<Label> titleLabel_;
  QPointer<QWidget> numberView_;
  QPointer<Button> aboutButton_;
  QPointer<Label> ownPresentLabel_;
  QPointer<Button> joinButton_;
  ProgressHUD* hud_ = nullptr;
  PKYStepper* numberStepper_ = nullptr;
  PresentViewModel* viewModel_ = nullptr;
  Observable<double> flowersCount_{0};
  Observable<bool> validFlowersCount_{false};
};
