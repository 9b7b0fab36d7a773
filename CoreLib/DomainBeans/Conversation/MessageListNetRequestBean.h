#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

// One page of the user's messages; the anchor comes from the cached list.
class MessageListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(MessageListNetRequestBean)

 public:
  explicit MessageListNetRequestBean(ListRequestDirectionEnum direction);
};
