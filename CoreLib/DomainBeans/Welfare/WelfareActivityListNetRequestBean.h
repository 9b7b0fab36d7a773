#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

class WelfareActivityListNetRespondBean;

// One page of the giveaways and exchanges, by offset.
class WelfareActivityListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(WelfareActivityListNetRequestBean)

 public:
  using Response = WelfareActivityListNetRespondBean;
  explicit WelfareActivityListNetRequestBean(qint64 offset);
};
