#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class GuestBookReplyNetRespondBean : public BaseModel {
  DECLARED_CLASS(GuestBookReplyNetRespondBean)

 public:
  GuestBookReplyNetRespondBean() = default;
};
