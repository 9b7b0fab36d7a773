#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

class GuestBookListNetRespondBean;

// One page of a user's message board, by offset.
class GuestBookListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(GuestBookListNetRequestBean)

 public:
  using Response = GuestBookListNetRespondBean;
  GuestBookListNetRequestBean(qint64 offset, QString userId);

  QString userId() const { return userId_; }

 private:
  QString userId_;
};
