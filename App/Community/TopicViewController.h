#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// One topic's feed, pushed by its openers (the banner router).
// Placeholder until the screen is built: keep the members below, its openers set them.
class TopicViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit TopicViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("TopicActivity"), parent) {}

  QString topicPostsID() const { return topicPostsID_; }
  void setTopicPostsID(QString id) { topicPostsID_ = std::move(id); }
  // Shown as the title.
  QString topicPostsName() const { return topicPostsName_; }
  void setTopicPostsName(QString name) { topicPostsName_ = std::move(name); }
  qint64 topicType() const { return topicType_; }
  void setTopicType(qint64 type) { topicType_ = type; }

 private:
  QString topicPostsID_;
  QString topicPostsName_;
  qint64 topicType_ = 0;
};
