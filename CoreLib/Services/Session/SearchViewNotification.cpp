/*
 * Packs a search pick into a user-info map and unpacks the topic again, with the same keys on both
 * sides.
 */
#include "CoreLib/Services/Session/SearchViewNotification.h"

#include "CoreLib/Models/Topic.h"

namespace SearchViewNotification {

QVariantMap userInfoForCreatNewTopic(const QString& topicName) {
  return {{KEY, CREAT_NEW_TOPIC}, {TOPIC_NAME, topicName}};
}

QVariantMap userInfoForTopicList(const std::shared_ptr<Topic>& topic) {
  return {{KEY, TOPIC_LIST}, {TOPIC, QVariant::fromValue(topic)}};
}

std::shared_ptr<Topic> topicFromUserInfo(const QVariantMap& userInfo) {
  const QVariant value = userInfo.value(TOPIC);
  // A missing key gives an invalid QVariant, whose type differs too, so it also ends as null.
  if (value.metaType() != QMetaType::fromType<std::shared_ptr<Topic>>()) return nullptr;
  return value.value<std::shared_ptr<Topic>>();
}

}  // namespace SearchViewNotification
