#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class DeleteCommentNetRespondBean : public BaseModel {
  DECLARED_CLASS(DeleteCommentNetRespondBean)

 public:
  DeleteCommentNetRespondBean() = default;
};
