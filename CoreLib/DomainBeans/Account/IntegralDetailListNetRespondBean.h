#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class IntegralDetail;

// A page of the coin ledger.
class IntegralDetailListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(IntegralDetailListNetRespondBean)

 public:
  IntegralDetailListNetRespondBean() = default;
};
