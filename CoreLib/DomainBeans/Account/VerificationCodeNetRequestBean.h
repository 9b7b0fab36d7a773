#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class VerificationCodeNetRespondBean;

// Asks the server to send an SMS code to a phone.
class VerificationCodeNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(VerificationCodeNetRequestBean)

 public:
  using Response = VerificationCodeNetRespondBean;
  explicit VerificationCodeNetRequestBean(QString phone);

  QString phone() const { return phone_; }

 private:
  QString phone_;
};
