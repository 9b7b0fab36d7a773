#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class WelfareActivity;
class WelfarePropExchangeNetRespondBean;

// Exchanges props in an activity. The bean holds the very activity the list shows, so the answer's
// remaining number reaches it.
class WelfarePropExchangeNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(WelfarePropExchangeNetRequestBean)

 public:
  using Response = WelfarePropExchangeNetRespondBean;
  WelfarePropExchangeNetRequestBean(std::shared_ptr<WelfareActivity> welfareActivity, qint64 propNumber);

  std::shared_ptr<WelfareActivity> welfareActivity() const { return welfareActivity_; }
  qint64 propNumber() const { return propNumber_; }
  void setPropNumber(qint64 propNumber) { propNumber_ = propNumber; }

 private:
  std::shared_ptr<WelfareActivity> welfareActivity_;
  qint64 propNumber_ = 0;
};
