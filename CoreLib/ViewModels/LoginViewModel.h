#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class LoginNetRespondBean;

// The data side of the login page: the typed phone number and password with their validity, and
// the two logins (phone and password; a Weibo identity). Setting the phone number or the password
// cuts it to its limit first, so the page shows, validates and sends the same text; the page reads
// the cut value back into its field. Validity observables tell their value at once and on every set.
//
// Both login commands run one execution at a time; a success means the engine has already stored
// the answered record as the logged-in user. The cancel commands end a running login of their kind
// (its request is cancelled, nothing more is heard of it). Requests are bound to this view model.
// Main thread only.
class LoginViewModel : public QObject {
 public:
  using LoginCommand = Command<int, std::shared_ptr<LoginNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  static constexpr int kPhoneNumberMaxLength = 11;
  static constexpr int kPasswordMaxLength = 16;
  // The platform number of Sina Weibo in the OAuth login.
  static constexpr qint64 kOauthPlatformSinaWeibo = 1;

  explicit LoginViewModel(QObject* parent = nullptr);
  ~LoginViewModel() override;

  QString phoneNumber() const { return phoneNumber_.get(); }
  void setPhoneNumber(const QString& phoneNumber);
  const Observable<QString>& phoneNumberObservable() const { return phoneNumber_; }
  QString password() const { return password_.get(); }
  void setPassword(const QString& password);
  const Observable<QString>& passwordObservable() const { return password_; }

  // The Weibo identity of the next OAuth login.
  QString uid() const { return uid_; }
  void setUid(const QString& uid) { uid_ = uid; }
  QString token() const { return token_; }
  void setToken(const QString& token) { token_ = token; }
  QString datasource() const { return datasource_; }
  void setDatasource(const QString& datasource) { datasource_ = datasource; }

  // A phone number is valid when it is not empty: the length is checked only when the field is left.
  const Observable<bool>& validPhoneNumber() const { return validPhoneNumber_; }
  const Observable<bool>& validPassword() const { return validPassword_; }
  // Both of the above.
  const Observable<bool>& loginActive() const { return loginActive_; }

  static bool isValidPhoneNumber(const QString& phoneNumber);
  static bool isValidPassword(const QString& password);
  // Whether a phone field may be left with this text without the "手机号不合法" warning: a text of
  // 10 characters or fewer is refused.
  static bool isCompletePhoneNumber(const QString& phoneNumber);

  LoginCommand& requestLoginCommand() { return requestLoginCommand_; }
  CancelCommand& cancelRequestLoginCommand() { return cancelRequestLoginCommand_; }
  LoginCommand& requestOAuthLoginCommand() { return requestOAuthLoginCommand_; }
  CancelCommand& cancelRequestOAuthLoginCommand() { return cancelRequestOAuthLoginCommand_; }

 private:
  void updateLoginActive();

  Observable<QString> phoneNumber_;
  Observable<QString> password_;
  QString uid_;
  QString token_;
  QString datasource_;
  Observable<bool> validPhoneNumber_{false};
  Observable<bool> validPassword_{false};
  Observable<bool> loginActive_{false};

  Subject<int, NoError> loginCancelled_;
  Subject<int, NoError> oauthLoginCancelled_;
  LoginCommand requestLoginCommand_;
  CancelCommand cancelRequestLoginCommand_;
  LoginCommand requestOAuthLoginCommand_;
  CancelCommand cancelRequestOAuthLoginCommand_;
};
