/*
 * Carries the id of the user whose record is wanted; the answer is the same LoginNetRespondBean
 * that a login gives.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// A user's latest record.
class GetUserInfoNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(GetUserInfoNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  explicit GetUserInfoNetRequestBean(QString userId);

  QString userId() const { return userId_; }

 private:
  QString userId_;
};
