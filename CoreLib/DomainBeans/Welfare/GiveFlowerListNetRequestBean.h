#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

class GiveFlowerListNetRespondBean;

// One page of who gave flowers to a user, by offset.
class GiveFlowerListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(GiveFlowerListNetRequestBean)

 public:
  using Response = GiveFlowerListNetRespondBean;
  GiveFlowerListNetRequestBean(QString userId, qint64 offset);

  QString userId() const { return userId_; }

 private:
  QString userId_;
};
