#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The answer; it carries nothing.
class DeleteGuestbookReplyNetRespondBean : public BaseModel {
  DECLARED_CLASS(DeleteGuestbookReplyNetRespondBean)

 public:
  DeleteGuestbookReplyNetRespondBean() = default;
};
