#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class ReplyCommentNetRespondBean : public BaseModel {
  DECLARED_CLASS(ReplyCommentNetRespondBean)

 public:
  ReplyCommentNetRespondBean() = default;
};
