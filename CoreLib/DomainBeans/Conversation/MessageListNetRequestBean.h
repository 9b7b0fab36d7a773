#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

class MessageListNetRespondBean;

// One page of the user's messages; the anchor comes from the cached list.
class MessageListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(MessageListNetRequestBean)

 public:
  using Response = MessageListNetRespondBean;
  explicit MessageListNetRequestBean(ListRequestDirectionEnum direction);
};
