#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class DeleteGuestbookReplyNetRespondBean;

// Takes back the board owner's reply to an entry.
class DeleteGuestbookReplyNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(DeleteGuestbookReplyNetRequestBean)

 public:
  using Response = DeleteGuestbookReplyNetRespondBean;
  explicit DeleteGuestbookReplyNetRequestBean(QString guestbookId);

  QString guestbookId() const { return guestbookId_; }

 private:
  QString guestbookId_;
};
