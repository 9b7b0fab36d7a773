#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class GiveFlower;

// A page of flower givers.
class GiveFlowerListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(GiveFlowerListNetRespondBean)

 public:
  GiveFlowerListNetRespondBean() = default;
};
