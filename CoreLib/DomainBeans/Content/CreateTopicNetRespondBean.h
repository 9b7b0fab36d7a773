#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class CreateTopicNetRespondBean : public BaseModel {
  DECLARED_CLASS(CreateTopicNetRespondBean)

 public:
  CreateTopicNetRespondBean() = default;
};
