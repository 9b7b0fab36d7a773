#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The create-topic form, presented from the tab root once the login gate lets the user through.
// Placeholder until the screen is built: keep the members below, its openers set them.
class TopicCreatedViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit TopicCreatedViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("TopicCreatedActivity"), parent) {}

  // Prefills the proposed topic name.
  QString topicTitle() const { return topicTitle_; }
  void setTopicTitle(QString title) { topicTitle_ = std::move(title); }

 private:
  QString topicTitle_;
};
