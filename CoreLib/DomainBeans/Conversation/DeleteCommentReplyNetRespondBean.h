#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class DeleteCommentReplyNetRespondBean : public BaseModel {
  DECLARED_CLASS(DeleteCommentReplyNetRespondBean)

 public:
  DeleteCommentReplyNetRespondBean() = default;
};
