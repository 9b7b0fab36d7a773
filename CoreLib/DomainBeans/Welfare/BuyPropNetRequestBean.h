/*
 * Carries the two integers of a purchase, set at construction. The answer type is the login
 * answer's class, not one of its own.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// Buys props with coins.
class BuyPropNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(BuyPropNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  BuyPropNetRequestBean(qint64 propCode, qint64 propNumber);

  qint64 propCode() const { return propCode_; }
  qint64 propNumber() const { return propNumber_; }

 private:
  qint64 propCode_ = 0;
  qint64 propNumber_ = 0;
};
