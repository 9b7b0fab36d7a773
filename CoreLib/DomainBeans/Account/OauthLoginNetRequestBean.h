/*
 * Carries the platform number, uid, token and datasource of one social login, with
 * LoginNetRespondBean as the answer.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// Login with a social account.
class OauthLoginNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(OauthLoginNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  // The last three arguments are all strings, so the compiler does not notice when uid, token and
  // datasource are swapped.
  OauthLoginNetRequestBean(qint64 platform, QString uid, QString token, QString datasource);

  qint64 platform() const { return platform_; }
  QString uid() const { return uid_; }
  QString token() const { return token_; }
  QString datasource() const { return datasource_; }

 private:
  qint64 platform_ = 0;
  QString uid_;
  QString token_;
  QString datasource_;
};
