#pragma once

#include "CoreLib/Models/TopicTypeEnum.h"

#include <QString>

#include <memory>

class Topic;
class ViewController;

// Opens a topic's feed the one way every topic list and every post's topic line does: "TopicActivity"
// with the topic's id, name and type, pushed animated on the navigation controller that holds `from`.
// A null topic or a screen outside a navigation controller opens nothing.
namespace TopicFeedOpener {
void openTopicFeed(ViewController* from, const std::shared_ptr<Topic>& topic);
void openTopicFeed(ViewController* from, const QString& topicId, const QString& topicName, TopicTypeEnum topicType);
}  // namespace TopicFeedOpener
