/*
 * Builds the map that describes a topic, keyed by the constants its readers use.
 */
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"

namespace FirstGivePropUserInfo {

QVariantMap userInfoForTopic(const QString& topicId, const QString& topicName, qint64 topicType) {
  return {{TopicId, topicId}, {TopicName, topicName}, {TopicType, topicType}};
}

}  // namespace FirstGivePropUserInfo
