#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// Takes back the board owner's reply to an entry.
class DeleteGuestbookReplyNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(DeleteGuestbookReplyNetRequestBean)

 public:
  explicit DeleteGuestbookReplyNetRequestBean(QString guestbookId);

  QString guestbookId() const { return guestbookId_; }

 private:
  QString guestbookId_;
};
