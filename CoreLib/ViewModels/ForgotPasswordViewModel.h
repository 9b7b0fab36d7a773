#pragma once

#include "CoreLib/ViewModels/VerifyCodeFormViewModel.h"

class ResetPasswordNetRespondBean;

// The password reset page's data: the form of VerifyCodeFormViewModel and the reset of the
// password of phoneNumber() to password() with verifyCode(). One reset at a time; its cancel
// command ends a running one.
class ForgotPasswordViewModel : public VerifyCodeFormViewModel {
 public:
  using ResetPasswordCommand = Command<int, std::shared_ptr<ResetPasswordNetRespondBean>, ErrorBean>;

  explicit ForgotPasswordViewModel(QObject* parent = nullptr);
  ~ForgotPasswordViewModel() override;

  // The password goes in clear to the request, which sends its digest.
  ResetPasswordCommand& requestResetPasswordCommand() { return requestResetPasswordCommand_; }
  CancelCommand& cancelRequestResetPasswordCommand() { return cancelRequestResetPasswordCommand_; }

 private:
  Subject<int, NoError> resetPasswordCancelled_;
  ResetPasswordCommand requestResetPasswordCommand_;
  CancelCommand cancelRequestResetPasswordCommand_;
};
