/*
 * Declares a request that carries a topic's id and has no setter to change it after construction.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class TopicDetailNetRespondBean;

// One topic.
class TopicDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(TopicDetailNetRequestBean)

 public:
  using Response = TopicDetailNetRespondBean;
  explicit TopicDetailNetRequestBean(QString topicId);

  QString topicId() const { return topicId_; }

 private:
  QString topicId_;
};
