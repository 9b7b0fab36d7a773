#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

class NoticeListNetRespondBean;

// One page of the notices; the anchor comes from the cached list.
class NoticeListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(NoticeListNetRequestBean)

 public:
  using Response = NoticeListNetRespondBean;
  explicit NoticeListNetRequestBean(ListRequestDirectionEnum direction);
};
