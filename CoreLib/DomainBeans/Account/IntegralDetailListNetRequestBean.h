#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

class IntegralDetailListNetRespondBean;

// One page of the coin ledger, by offset.
class IntegralDetailListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(IntegralDetailListNetRequestBean)

 public:
  using Response = IntegralDetailListNetRespondBean;
  explicit IntegralDetailListNetRequestBean(qint64 offset);
};
