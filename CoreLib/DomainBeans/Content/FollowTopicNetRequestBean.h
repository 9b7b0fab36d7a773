/*
 * Keeps the topic to follow as a shared pointer, so the bean holds the same Topic object as its
 * caller and keeps it alive.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Topic;
class FollowTopicNetRespondBean;

// Follows a topic.
class FollowTopicNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(FollowTopicNetRequestBean)

 public:
  using Response = FollowTopicNetRespondBean;
  explicit FollowTopicNetRequestBean(std::shared_ptr<Topic> topic);

  std::shared_ptr<Topic> topic() const { return topic_; }

 private:
  std::shared_ptr<Topic> topic_;
};
