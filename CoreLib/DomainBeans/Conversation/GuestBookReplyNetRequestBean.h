#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// The board owner's reply to an entry.
class GuestBookReplyNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(GuestBookReplyNetRequestBean)

 public:
  GuestBookReplyNetRequestBean(QString guestbookId, QString content);

  QString guestbookId() const { return guestbookId_; }
  QString content() const { return content_; }

 private:
  QString guestbookId_;
  QString content_;
};
