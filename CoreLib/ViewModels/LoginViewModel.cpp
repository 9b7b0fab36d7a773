/*
 * Holds the login form's text and runs the two kinds of login. A setter cuts the text, stores it,
 * judges the stored value and then refreshes the combined flag, in that order. The login commands
 * build their request from the fields as they stand at execution, and each ends early when its own
 * cancel subject fires.
 */
#include "CoreLib/ViewModels/LoginViewModel.h"

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/Utils/Regex.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"

LoginViewModel::LoginViewModel(QObject* parent)
    : QObject(parent),
      requestLoginCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<LoginNetRequestBean>(phoneNumber(), password()))
            .takeUntil(loginCancelled_.asSignal());
      }),
      cancelRequestLoginCommand_([this](const int&) {
        loginCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestOAuthLoginCommand_([this](const int&) {
        // The identity is read here, so uid, token and datasource must be set before the command
        // is executed.
        return OwnedNetRequest::signalFor(
                   this, std::make_shared<OauthLoginNetRequestBean>(kOauthPlatformSinaWeibo, uid_, token_, datasource_))
            .takeUntil(oauthLoginCancelled_.asSignal());
      }),
      cancelRequestOAuthLoginCommand_([this](const int&) {
        oauthLoginCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {}

LoginViewModel::~LoginViewModel() = default;

void LoginViewModel::setPhoneNumber(const QString& phoneNumber) {
  phoneNumber_.set(Helper::cutToLength(phoneNumber, kPhoneNumberMaxLength));
  // Judges the stored text, not the argument: of 13 typed characters only the 11 kept count.
  validPhoneNumber_.set(isValidPhoneNumber(phoneNumber_.get()));
  updateLoginActive();
}

void LoginViewModel::setPassword(const QString& password) {
  password_.set(Helper::cutToLength(password, kPasswordMaxLength));
  validPassword_.set(isValidPassword(password_.get()));
  updateLoginActive();
}

// Reads the two flags, so a setter must update its own flag before calling this.
void LoginViewModel::updateLoginActive() { loginActive_.set(validPhoneNumber_.get() && validPassword_.get()); }

bool LoginViewModel::isValidPhoneNumber(const QString& phoneNumber) { return !isEmpty::isEmpty(phoneNumber); }

bool LoginViewModel::isValidPassword(const QString& password) { return Regex::isPassword(password); }

bool LoginViewModel::isCompletePhoneNumber(const QString& phoneNumber) {
  // Only the length is tested: 10 characters fail, 11 pass, and letters are not turned away.
  return !isEmpty::isEmpty(phoneNumber) && phoneNumber.size() > 10;
}
