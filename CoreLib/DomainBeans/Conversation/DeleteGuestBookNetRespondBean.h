#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class DeleteGuestBookNetRespondBean : public BaseModel {
  DECLARED_CLASS(DeleteGuestBookNetRespondBean)

 public:
  DeleteGuestBookNetRespondBean() = default;
};
