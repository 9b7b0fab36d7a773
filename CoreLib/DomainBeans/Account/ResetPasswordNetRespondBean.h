#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class ResetPasswordNetRespondBean : public BaseModel {
  DECLARED_CLASS(ResetPasswordNetRespondBean)

 public:
  ResetPasswordNetRespondBean() = default;
};
