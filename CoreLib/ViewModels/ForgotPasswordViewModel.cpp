/*
 * Sends the form's phone number, password and code as a reset request, with a cancel subject of
 * its own.
 */
#include "CoreLib/ViewModels/ForgotPasswordViewModel.h"

#include "CoreLib/DomainBeans/Account/ResetPasswordNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

ForgotPasswordViewModel::ForgotPasswordViewModel(QObject* parent)
    : VerifyCodeFormViewModel(parent),
      requestResetPasswordCommand_([this](const int&) {
        // The form is read when the command runs, so later edits to it don't alter a request
        // already made.
        return OwnedNetRequest::signalFor(
                   this, std::make_shared<ResetPasswordNetRequestBean>(phoneNumber(), password(), verifyCode()))
            .takeUntil(resetPasswordCancelled_.asSignal());
      }),
      cancelRequestResetPasswordCommand_(cancelling(resetPasswordCancelled_)) {}

ForgotPasswordViewModel::~ForgotPasswordViewModel() = default;
