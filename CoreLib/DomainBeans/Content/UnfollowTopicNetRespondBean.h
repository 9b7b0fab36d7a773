#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class UnfollowTopicNetRespondBean : public BaseModel {
  DECLARED_CLASS(UnfollowTopicNetRespondBean)

 public:
  UnfollowTopicNetRespondBean() = default;
};
