/*
 * Adds only a declared class to ListNetRespondBean; the item class is set in the .cpp.
 */
#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class WelfareActivity;

// A page of welfare activities.
class WelfareActivityListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(WelfareActivityListNetRespondBean)

 public:
  WelfareActivityListNetRespondBean() = default;
};
