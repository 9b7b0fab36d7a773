#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// One topic's posts feed, pushed by its openers after they set the topic's id, name (the title)
// and type.
// Placeholder until the screen is built: keep the members below, its openers set them.
class TopicViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit TopicViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("TopicActivity"), parent) {}

  QString topicPostsID() const { return topicPostsID_; }
  void setTopicPostsID(QString topicPostsID) { topicPostsID_ = std::move(topicPostsID); }
  QString topicPostsName() const { return topicPostsName_; }
  void setTopicPostsName(QString topicPostsName) { topicPostsName_ = std::move(topicPostsName); }
  // A TopicTypeEnum value.
  qint64 topicType() const { return topicType_; }
  void setTopicType(qint64 topicType) { topicType_ = topicType; }

 private:
  QString topicPostsID_;
  QString topicPostsName_;
  qint64 topicType_ = 0;
};
