#pragma once

#include <QString>
#include <QVariantMap>

// The user info of "FirstGiveProp": the topic that the first-gift popup opens afterwards. The
// flower popup posts it through the notification queue and the tab root reads it.
namespace FirstGivePropUserInfo {

inline const QString TopicId = QStringLiteral("TopicId");
inline const QString TopicName = QStringLiteral("TopicName");
// A number (TopicTypeEnum).
inline const QString TopicType = QStringLiteral("TopicType");

QVariantMap userInfoForTopic(const QString& topicId, const QString& topicName, qint64 topicType);

}  // namespace FirstGivePropUserInfo
