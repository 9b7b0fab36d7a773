/*
 * Carries the phone, new password and SMS code of one reset. The answer type has no fields of its
 * own, so a reset brings back no user record.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class ResetPasswordNetRespondBean;

// A new password, with the SMS code.
class ResetPasswordNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ResetPasswordNetRequestBean)

 public:
  using Response = ResetPasswordNetRespondBean;
  ResetPasswordNetRequestBean(QString phone, QString newpassword, QString verifcode);

  QString phone() const { return phone_; }
  QString newpassword() const { return newpassword_; }
  QString verifcode() const { return verifcode_; }

 private:
  QString phone_;
  QString newpassword_;
  QString verifcode_;
};
