#pragma once

#include "CoreLib/ViewModels/VerifyCodeFormViewModel.h"

class LoginNetRespondBean;

// The registration page's data: the form of VerifyCodeFormViewModel, the registration with phone,
// password and SMS code, and the login with a Sina Weibo identity (uid, token, datasource). Both
// answer with the user record, which the engine has made the logged-in user before the page hears
// it. Each command runs one execution at a time; its cancel command ends a running one.
class RegisterViewModel : public VerifyCodeFormViewModel {
 public:
  using LoginCommand = Command<int, std::shared_ptr<LoginNetRespondBean>, ErrorBean>;

  // The platform number of Sina Weibo in the social login.
  static constexpr qint64 kSinaWeiboPlatform = 1;

  explicit RegisterViewModel(QObject* parent = nullptr);
  ~RegisterViewModel() override;

  QString uid() const { return uid_; }
  void setUid(const QString& uid) { uid_ = uid; }
  QString token() const { return token_; }
  void setToken(const QString& token) { token_ = token; }
  QString datasource() const { return datasource_; }
  void setDatasource(const QString& datasource) { datasource_ = datasource; }

  // Registers phoneNumber(), password() (in clear: the request sends its digest) and verifyCode().
  LoginCommand& requestRegisterCommand() { return requestRegisterCommand_; }
  CancelCommand& cancelRequestRegisterCommand() { return cancelRequestRegisterCommand_; }
  // Logs in with the Weibo identity in uid(), token() and datasource().
  LoginCommand& requestOAuthRegisterCommand() { return requestOAuthRegisterCommand_; }
  CancelCommand& cancelRequestOAuthRegisterCommand() { return cancelRequestOAuthRegisterCommand_; }

 private:
  QString uid_;
  QString token_;
  QString datasource_;
  Subject<int, NoError> registerCancelled_;
  Subject<int, NoError> oauthRegisterCancelled_;
  LoginCommand requestRegisterCommand_;
  CancelCommand cancelRequestRegisterCommand_;
  LoginCommand requestOAuthRegisterCommand_;
  CancelCommand cancelRequestOAuthRegisterCommand_;
};
