#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

// One page of the notices; the anchor comes from the cached list.
class NoticeListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(NoticeListNetRequestBean)

 public:
  explicit NoticeListNetRequestBean(ListRequestDirectionEnum direction);
};
