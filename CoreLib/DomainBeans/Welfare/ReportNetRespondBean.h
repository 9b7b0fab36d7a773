#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class ReportNetRespondBean : public BaseModel {
  DECLARED_CLASS(ReportNetRespondBean)

 public:
  ReportNetRespondBean() = default;
};
