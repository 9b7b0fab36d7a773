/*
 * Adds no data of its own; the page content lives in ListNetRespondBean.
 */
#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class Notice;

// A page of notices.
class NoticeListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(NoticeListNetRespondBean)

 public:
  NoticeListNetRespondBean() = default;
};
