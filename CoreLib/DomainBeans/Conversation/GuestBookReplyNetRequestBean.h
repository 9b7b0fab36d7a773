/*
 * Carries the id of a board entry and the reply text. Both are given at construction and, with no
 * setters, stay unchanged afterwards.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class GuestBookReplyNetRespondBean;

// The board owner's reply to an entry.
class GuestBookReplyNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(GuestBookReplyNetRequestBean)

 public:
  using Response = GuestBookReplyNetRespondBean;
  GuestBookReplyNetRequestBean(QString guestbookId, QString content);

  QString guestbookId() const { return guestbookId_; }
  QString content() const { return content_; }

 private:
  QString guestbookId_;
  QString content_;
};
