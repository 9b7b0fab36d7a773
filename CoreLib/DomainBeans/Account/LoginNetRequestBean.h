/*
 * Carries the phone and password of one login; password() gives back the text passed to the
 * constructor, as no hashing happens in this class.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// Login by phone and password.
class LoginNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(LoginNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  LoginNetRequestBean(QString phone, QString password);

  QString phone() const { return phone_; }
  QString password() const { return password_; }

 private:
  QString phone_;
  QString password_;
};
