#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

// One page of the giveaways and exchanges, by offset.
class WelfareActivityListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(WelfareActivityListNetRequestBean)

 public:
  explicit WelfareActivityListNetRequestBean(qint64 offset);
};
