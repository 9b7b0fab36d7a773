/*
 * Builds a topic's feed screen from the storyboard, gives it the topic's id, name and type and
 * pushes it; the overload taking a topic unpacks it into the other, so the checks and the push
 * exist once.
 */
#include "App/Community/TopicFeedOpener.h"

#include "App/Community/TopicViewController.h"
#include "CoreLib/Models/Topic.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

void TopicFeedOpener::openTopicFeed(ViewController* from, const std::shared_ptr<Topic>& topic) {
  if (topic) openTopicFeed(from, topic->topicId(), topic->name(), topic->topicType());
}

void TopicFeedOpener::openTopicFeed(ViewController* from, const QString& topicId, const QString& topicName,
                                    TopicTypeEnum topicType) {
  if (!from) return;
  NavigationController* navigation = from->navigationController();
  if (!navigation) return;
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("TopicActivity"));
  auto* feed = qobject_cast<TopicViewController*>(screen);
  // A screen of another class has no owner yet, so it is deleted here; deleting null does nothing.
  if (!feed) {
    delete screen;
    return;
  }
  feed->setTopicPostsID(topicId);
  feed->setTopicPostsName(topicName);
  feed->setTopicType(topicType);
  navigation->pushViewController(feed, true);
}
