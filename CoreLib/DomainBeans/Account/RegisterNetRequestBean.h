/*
 * Carries the phone, password and SMS code of a new account. The answer type is
 * LoginNetRespondBean, so registering gives a user record just as logging in does.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// A new account, with the SMS code.
class RegisterNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(RegisterNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  RegisterNetRequestBean(QString phone, QString password, QString verifcode);

  QString phone() const { return phone_; }
  QString password() const { return password_; }
  QString verifcode() const { return verifcode_; }

 private:
  QString phone_;
  QString password_;
  QString verifcode_;
};
