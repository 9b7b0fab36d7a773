/*
 * Adds password resetting to the shared verify-code form. The view model checks the inputs and
 * runs the reset command, whose values and errors come back through the two subscriptions made in
 * viewDidLoad(). The phone number travels through the login guide's view model: it is read when
 * the screen appears and written back when it disappears.
 */
#include "App/Account/ForgotPasswordViewController.h"

#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRespondBean.h"
#include "CoreLib/ViewModels/ForgotPasswordViewModel.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"

#include <QVBoxLayout>

ForgotPasswordViewController::ForgotPasswordViewController(QObject* parent)
    : VerifyCodeFormViewController(QStringLiteral("找回密码"), parent), viewModel_(new ForgotPasswordViewModel(this)) {}

ForgotPasswordViewController::~ForgotPasswordViewController() = default;

// viewModel_ is set after the base constructor has finished, so the base can use this from then
// on, not during its construction.
VerifyCodeFormViewModel* ForgotPasswordViewController::formViewModel() const { return viewModel_; }

void ForgotPasswordViewController::addActions(QVBoxLayout* layout) {
  layout->addSpacing(30);
  resetPasswordButton_ = makeActionButton(QStringLiteral("确认修改"));
  layout->addWidget(resetPasswordButton_);
}

void ForgotPasswordViewController::viewDidLoad() {
  VerifyCodeFormViewController::viewDidLoad();
  // addActions() must have run by now, since the button is used here without a check.
  keepVisibleWithFields(resetPasswordButton_);
  setTitle(QStringLiteral("找回密码"));
  closeButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { dismissViewControllerAnimated(false); }, this);
  resetPasswordButton_->addTarget(
      ControlEventTouchUpInside, [this](Control*) { viewModel_->requestResetPasswordCommand().execute(); }, this);

  QPointer<ForgotPasswordViewController> self(this);
  // The toast is shown even if the screen has gone; just the dismissal needs it alive.
  viewModel_->requestResetPasswordCommand().values().subscribe([self](const std::shared_ptr<ResetPasswordNetRespondBean>&) {
    SimpleToast::showWithText(QString::fromUtf8(kResetSucceededText), kToastSeconds);
    if (self) self->dismissViewControllerAnimated(true);
  });
  // A failure leaves the screen open, so the user can correct the inputs and try again.
  viewModel_->requestResetPasswordCommand().errors().subscribe([](const ErrorBean& error) {
    SimpleToast::showWithText(QString::fromUtf8(kResetFailedFormat).arg(error.localizedDescription()), kToastSeconds);
  });
  // Gives the button its first enabled state, before anything is typed.
  inputsChanged();
}

void ForgotPasswordViewController::viewWillAppear(bool animated) {
  VerifyCodeFormViewController::viewWillAppear(animated);
  if (LoginGuideViewModel* guide = loginGuideViewModel()) {
    viewModel_->setPhoneNumber(guide->phonenumber());
    // The field is filled from the view model, so both start with the same number.
    phoneNumberTextField()->setText(viewModel_->phoneNumber());
  }
  verifyCodeButton()->setTitle(QString::fromUtf8(kVerifyCodeTitle));
  logPageView(QString::fromUtf8(kPageViewPrefix), true);
}

void ForgotPasswordViewController::viewWillDisappear(bool animated) {
  VerifyCodeFormViewController::viewWillDisappear(animated);
  if (LoginGuideViewModel* guide = loginGuideViewModel()) {
    // Read before resetForm(), so the number typed here is what the guide receives. The guide's
    // password is emptied whether or not the reset succeeded.
    guide->setPhonenumber(phoneNumberTextField()->text());
    guide->setPassword(QStringLiteral(""));
  }
  resetForm();
  closeKeyboard();
  logPageView(QString::fromUtf8(kPageViewPrefix), false);
}

void ForgotPasswordViewController::inputsChanged() {
  // The button doesn't exist until addActions() has made it, and a change of input may come
  // earlier.
  if (!resetPasswordButton_) return;
  // All three must hold: a valid number and code with an invalid password still leave the button
  // disabled.
  resetPasswordActive_ = viewModel_->isPhoneNumberValid() && viewModel_->isVerifyCodeValid() && viewModel_->isPasswordValid();
  resetPasswordButton_->setEnabled(resetPasswordActive_);
}
