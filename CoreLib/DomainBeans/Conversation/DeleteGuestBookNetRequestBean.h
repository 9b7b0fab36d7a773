/*
 * Declares a request made of two plain ids, without any model.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class DeleteGuestBookNetRespondBean;

// Deletes an entry of a message board.
class DeleteGuestBookNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(DeleteGuestBookNetRequestBean)

 public:
  using Response = DeleteGuestBookNetRespondBean;
  // Both arguments are strings, so the compiler cannot notice a swap: messageBoardMasterId comes
  // first, guestbookId second.
  DeleteGuestBookNetRequestBean(QString messageBoardMasterId, QString guestbookId);

  QString messageBoardMasterId() const { return messageBoardMasterId_; }
  QString guestbookId() const { return guestbookId_; }

 private:
  QString messageBoardMasterId_;
  QString guestbookId_;
};
