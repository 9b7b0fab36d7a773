/*
 * Declares a request that keeps shared ownership of the topic, so the topic lives at least as long
 * as the request.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Topic;
class UnfollowTopicNetRespondBean;

// Stops following a topic.
class UnfollowTopicNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UnfollowTopicNetRequestBean)

 public:
  using Response = UnfollowTopicNetRespondBean;
  explicit UnfollowTopicNetRequestBean(std::shared_ptr<Topic> topic);

  std::shared_ptr<Topic> topic() const { return topic_; }

 private:
  std::shared_ptr<Topic> topic_;
};
