#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// Whether this was the user's first post.
class SubmitPostsNetRespondBean : public BaseModel {
  DECLARED_CLASS(SubmitPostsNetRespondBean)

 public:
  SubmitPostsNetRespondBean() = default;

  bool isFirst() const { return isFirst_; }

 private:
  bool isFirst_ = false;
};
