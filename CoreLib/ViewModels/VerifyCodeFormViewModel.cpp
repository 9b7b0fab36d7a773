/*
 * Holds the form's entries as observables and runs the SMS-code request. Setters cut the text
 * before storing it, and the validity checks and the request both read those stored values, so
 * they work on the same text that observers receive.
 */
#include "CoreLib/ViewModels/VerifyCodeFormViewModel.h"

#include "CoreLib/DomainBeans/Account/VerificationCodeNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/ViewModels/AccountInputRules.h"

VerifyCodeFormViewModel::VerifyCodeFormViewModel(QObject* parent)
    : QObject(parent),
      requestVerifyCodeCommand_([this](const int&) {
        // The number is read as each run starts; editing the field later does not change a request
        // under way.
        return OwnedNetRequest::signalFor(this, std::make_shared<VerificationCodeNetRequestBean>(phoneNumber()))
            .takeUntil(verifyCodeCancelled_.asSignal());
      }),
      cancelRequestVerifyCodeCommand_(cancelling(verifyCodeCancelled_)) {}

VerifyCodeFormViewModel::~VerifyCodeFormViewModel() = default;

// The producer keeps a reference to the trigger, not a copy, so the Subject must outlive the
// command. Here verifyCodeCancelled_ is declared before the commands, so it is constructed before
// them and destroyed after them.
VerifyCodeFormViewModel::CancelCommand::Producer VerifyCodeFormViewModel::cancelling(Subject<int, NoError>& trigger) {
  return [&trigger](const int&) {
    trigger.sendNext(0);
    return Signal<int, NoError>::empty();
  };
}

void VerifyCodeFormViewModel::setPhoneNumber(const QString& phoneNumber) {
  phoneNumber_.set(Helper::cutToLength(phoneNumber, AccountInputRules::kPhoneNumberMaxLength));
}

void VerifyCodeFormViewModel::setVerifyCode(const QString& verifyCode) {
  verifyCode_.set(Helper::cutToLength(verifyCode, AccountInputRules::kVerifyCodeMaxLength));
}

void VerifyCodeFormViewModel::setPassword(const QString& password) {
  password_.set(Helper::cutToLength(password, AccountInputRules::kPasswordMaxLength));
}

bool VerifyCodeFormViewModel::isPhoneNumberValid() const { return AccountInputRules::isPhoneNumberPresent(phoneNumber()); }

bool VerifyCodeFormViewModel::isVerifyCodeValid() const { return AccountInputRules::isVerifyCodeValid(verifyCode()); }

bool VerifyCodeFormViewModel::isPasswordValid() const { return AccountInputRules::isPasswordValid(password()); }
