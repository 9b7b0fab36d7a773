#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class UserOnlineTimeReportNetRespondBean : public BaseModel {
  DECLARED_CLASS(UserOnlineTimeReportNetRespondBean)

 public:
  UserOnlineTimeReportNetRespondBean() = default;
};
