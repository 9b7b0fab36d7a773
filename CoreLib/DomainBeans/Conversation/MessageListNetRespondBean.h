/*
 * Adds no data of its own; the page content lives in ListNetRespondBean.
 */
#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class Message;

// A page of messages.
class MessageListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(MessageListNetRespondBean)

 public:
  MessageListNetRespondBean() = default;
};
