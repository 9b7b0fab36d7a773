/*
 * Holds one text, which stays empty in a new bean until the answer is read.
 */
#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The new comment's id.
class WriteCommentNetRespondBean : public BaseModel {
  DECLARED_CLASS(WriteCommentNetRespondBean)

 public:
  WriteCommentNetRespondBean() = default;

  QString commentId() const { return commentId_; }

 private:
  QString commentId_;
};
