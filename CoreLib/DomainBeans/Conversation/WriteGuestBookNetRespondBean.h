/*
 * Holds one text, which stays empty in a new bean until the answer is read.
 */
#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The new entry's id.
class WriteGuestBookNetRespondBean : public BaseModel {
  DECLARED_CLASS(WriteGuestBookNetRespondBean)

 public:
  WriteGuestBookNetRespondBean() = default;

  QString guestBookId() const { return guestBookId_; }

 private:
  QString guestBookId_;
};
