#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// One topic's detail page, pushed by the topic feed after it sets the topic's id.
// Placeholder until the screen is built: keep the members below, its opener sets them.
class TopicDetailViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit TopicDetailViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("TopicDetailActivity"), parent) {}

  QString topicID() const { return topicID_; }
  void setTopicID(QString topicID) { topicID_ = std::move(topicID); }

 private:
  QString topicID_;
};
