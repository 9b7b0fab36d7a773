/*
 * Carries a prop code, a prop number and the receiver; there are no setters, so a caller gives all
 * three at construction.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// The name alone is enough here, as the header uses the type only in an alias.
class GivePropNetRespondBean;

// Gives props to a user.
class GivePropNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(GivePropNetRequestBean)

 public:
  using Response = GivePropNetRespondBean;
  GivePropNetRequestBean(qint64 propCode, qint64 propNumber, QString receiver);

  qint64 propCode() const { return propCode_; }
  qint64 propNumber() const { return propNumber_; }
  QString receiver() const { return receiver_; }

 private:
  qint64 propCode_ = 0;
  qint64 propNumber_ = 0;
  QString receiver_;
};
