/*
 * Declares a list answer that adds no fields to its base; it serves topic search as well.
 */
#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class Topic;

// A page of topics.
class TopicListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(TopicListNetRespondBean)

 public:
  TopicListNetRespondBean() = default;
};
