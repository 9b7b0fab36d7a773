#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

class TopicListNetRespondBean;

// One page of a topic list (TopicListSortTypeEnum, TopicTypeEnum), 20 topics from an offset. The
// hot, picker and followed lists page from the number of topics already cached.
class TopicListNetRequestBean : public ListNetRequestBeanEx {
  DECLARED_CLASS(TopicListNetRequestBean)

 public:
  using Response = TopicListNetRespondBean;
  TopicListNetRequestBean(qint64 sortType, qint64 topicType);

  qint64 sortType() const { return sortType_; }
  qint64 topicType() const { return topicType_; }

 private:
  qint64 sortType_ = 0;
  qint64 topicType_ = 0;
};
