/*
 * Declares an answer that wraps one topic.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class Topic;

// The topic.
class TopicDetailNetRespondBean : public BaseModel {
  DECLARED_CLASS(TopicDetailNetRespondBean)

 public:
  TopicDetailNetRespondBean() = default;

  std::shared_ptr<Topic> topic() const { return topic_; }

 private:
  // Null in a new answer, so readers must allow for a missing topic.
  std::shared_ptr<Topic> topic_;
};
