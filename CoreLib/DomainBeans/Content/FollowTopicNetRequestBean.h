#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Topic;

// Follows a topic.
class FollowTopicNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(FollowTopicNetRequestBean)

 public:
  explicit FollowTopicNetRequestBean(std::shared_ptr<Topic> topic);

  std::shared_ptr<Topic> topic() const { return topic_; }

 private:
  std::shared_ptr<Topic> topic_;
};
