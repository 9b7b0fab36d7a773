#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class FollowTopicNetRespondBean : public BaseModel {
  DECLARED_CLASS(FollowTopicNetRespondBean)

 public:
  FollowTopicNetRespondBean() = default;
};
