#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class VerificationCodeNetRespondBean : public BaseModel {
  DECLARED_CLASS(VerificationCodeNetRespondBean)

 public:
  VerificationCodeNetRespondBean() = default;
};
