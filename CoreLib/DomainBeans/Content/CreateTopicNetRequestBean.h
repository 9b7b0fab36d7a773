/*
 * Holds the texts and the type of a topic to be created; there are no setters, so a bean does not
 * change once built.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class CreateTopicNetRespondBean;

// A new topic.
class CreateTopicNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(CreateTopicNetRequestBean)

 public:
  using Response = CreateTopicNetRespondBean;
  // The three texts share one type, so swapped arguments still compile.
  CreateTopicNetRequestBean(QString topicIcon, QString topicName, QString topicIntro, qint64 topicType);

  QString topicIcon() const { return topicIcon_; }
  QString topicName() const { return topicName_; }
  QString topicIntro() const { return topicIntro_; }
  qint64 topicType() const { return topicType_; }

 private:
  QString topicIcon_;
  QString topicName_;
  QString topicIntro_;
  qint64 topicType_ = 0;
};
