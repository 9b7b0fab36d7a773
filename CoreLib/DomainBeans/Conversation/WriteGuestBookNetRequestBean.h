/*
 * Carries the receiver and the text of a new board entry. Both are set at construction and can
 * only be read after that.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class WriteGuestBookNetRespondBean;

// A new entry on a user's message board.
class WriteGuestBookNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(WriteGuestBookNetRequestBean)

 public:
  using Response = WriteGuestBookNetRespondBean;
  WriteGuestBookNetRequestBean(QString receiver, QString content);

  QString receiver() const { return receiver_; }
  QString content() const { return content_; }

 private:
  QString receiver_;
  QString content_;
};
