#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

class TopicListNetRespondBean;

// Topics whose name holds a keyword, by anchor; answered as a topic list.
class SearchTopicNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(SearchTopicNetRequestBean)

 public:
  using Response = TopicListNetRespondBean;
  SearchTopicNetRequestBean(QString anchorId, ListRequestDirectionEnum direction, QString keyword, qint64 topicType);

  QString keyword() const { return keyword_; }
  qint64 topicType() const { return topicType_; }

 private:
  QString keyword_;
  qint64 topicType_ = 0;
};
