#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// One topic.
class TopicDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(TopicDetailNetRequestBean)

 public:
  explicit TopicDetailNetRequestBean(QString topicId);

  QString topicId() const { return topicId_; }

 private:
  QString topicId_;
};
