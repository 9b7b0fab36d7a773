#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

// One page of the coin ledger, by offset.
class IntegralDetailListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(IntegralDetailListNetRequestBean)

 public:
  explicit IntegralDetailListNetRequestBean(qint64 offset);
};
