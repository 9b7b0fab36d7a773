#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class Topic;

// The two notifications that open and close the topic search over the tab root. The hot-topic
// list posts the first and the search screen the second, both at once on the default centre with
// no sender; the tab root observes both. Posters and the observer use these names and keys only,
// so a misspelt literal on either side cannot silently break the route (the dismiss name really
// has three S).
namespace SearchViewNotification {

// No user info.
inline const QString SHOW_SEARCH_VIEW_NOTIFICATION = QStringLiteral("SHOW_SEARCH_VIEW_NOTIFICATION");
// No user info on cancel; otherwise KEY says what was picked.
inline const QString DISMISSS_SEARCH_VIEW_NOTIFICATION = QStringLiteral("DISMISSS_SEARCH_VIEW_NOTIFICATION");

// The user-info key that says what the search was closed for, and its two values.
inline const QString KEY = QStringLiteral("KEY");
// The create-topic row was picked; TOPIC_NAME holds the searched text.
inline const QString CREAT_NEW_TOPIC = QStringLiteral("CREAT_NEW_TOPIC");
inline const QString TOPIC_NAME = QStringLiteral("TOPIC_NAME");
// A found topic was picked; TOPIC holds it (a std::shared_ptr<Topic> in the QVariant).
inline const QString TOPIC_LIST = QStringLiteral("TOPIC_LIST");
inline const QString TOPIC = QStringLiteral("TOPIC");

// The user info of the two picks, as the search screen posts them and the tab root reads them.
QVariantMap userInfoForCreatNewTopic(const QString& topicName);
QVariantMap userInfoForTopicList(const std::shared_ptr<Topic>& topic);
// The picked topic of a TOPIC_LIST user info; null when there is none or it holds something else.
std::shared_ptr<Topic> topicFromUserInfo(const QVariantMap& userInfo);

}  // namespace SearchViewNotification
