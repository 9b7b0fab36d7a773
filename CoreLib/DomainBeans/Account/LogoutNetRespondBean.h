#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class LogoutNetRespondBean : public BaseModel {
  DECLARED_CLASS(LogoutNetRespondBean)

 public:
  LogoutNetRespondBean() = default;
};
