/*
 * Stores the answer's values and returns them; nothing in this class writes the remaining number
 * into an activity.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class LoginNetRespondBean;

// The user record and the props still to be had.
class WelfarePropExchangeNetRespondBean : public BaseModel {
  DECLARED_CLASS(WelfarePropExchangeNetRespondBean)

 public:
  WelfarePropExchangeNetRespondBean() = default;

  std::shared_ptr<LoginNetRespondBean> userInfo() const { return userInfo_; }
  qint64 remainingPropNumber() const { return remainingPropNumber_; }

 private:
  // Null until filled.
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  qint64 remainingPropNumber_ = 0;
};
