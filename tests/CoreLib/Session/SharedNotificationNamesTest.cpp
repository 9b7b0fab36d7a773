// The notifications that screens post and the tab root observes, as one table: each row posts the
// way its poster will (through the shared names and user-info builders) and observes under the
// name and keys the receiving side relies on, spelled out here, so a misspelt constant or a user
// info of the wrong shape fails.

#include "SessionTestSupport.h"

#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "Platform/Runtime/NotificationQueue.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Posts each notification through the shared constants and user-info builders and listens under
// the literal name, so both ends are tied together by what really travels. Every row carries its
// own post and check; the loop registers an observer, posts, counts what was heard before and
// after the main queue is drained, then hands the user info to the check. A second test gives
// topicFromUserInfo maps without a usable topic and expects a null pointer.
TEST(SharedNotificationNames, PostersAndTheTabRootMeetUnderOneNameWithTheUserInfoTheyAgreeOn) {
  // The post and the check of the "found topic picked" row capture this same pointer, so the
  // comparison there is one of identity: a copy with the id "t3" would not pass.
  const auto picked = std::make_shared<Topic>();
  picked->setTopicId("t3");

  const struct {
    const char* row;
    const char* observedName;  // as the wire has it
    std::function<void()> post;
    bool deliveredAtOnce;      // posted on the centre; else through the notification queue
    std::function<void(const QVariantMap&)> check;
  } rows[] = {
      {"search row tapped", "SHOW_SEARCH_VIEW_NOTIFICATION",
       [] { NotificationCenter::defaultCenter().postNotification(SearchViewNotification::SHOW_SEARCH_VIEW_NOTIFICATION); },
       true, [](const QVariantMap& info) { EXPECT_TRUE(info.isEmpty()); }},
      {"search cancelled", "DISMISSS_SEARCH_VIEW_NOTIFICATION",
       [] {
         NotificationCenter::defaultCenter().postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION);
       },
       true,
       [](const QVariantMap& info) {
         EXPECT_TRUE(info.isEmpty());
         // Cancelling, creating a topic and picking a found one share one notification name, so
         // the receiver can tell them apart by the user info alone. An empty map has to read as
         // "no topic".
         EXPECT_EQ(SearchViewNotification::topicFromUserInfo(info), nullptr);
       }},
      {"create-topic row picked", "DISMISSS_SEARCH_VIEW_NOTIFICATION",
       [] {
         NotificationCenter::defaultCenter().postNotification(
             SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION, nullptr,
             SearchViewNotification::userInfoForCreatNewTopic(QStringLiteral("新话题")));
       },
       true,
       [](const QVariantMap& info) {
         EXPECT_EQ(info.value("KEY").toString(), "CREAT_NEW_TOPIC");
         EXPECT_EQ(info.value("TOPIC_NAME").toString(), QStringLiteral("新话题"));
         EXPECT_EQ(SearchViewNotification::topicFromUserInfo(info), nullptr);
       }},
      {"found topic picked", "DISMISSS_SEARCH_VIEW_NOTIFICATION",
       [picked] {
         NotificationCenter::defaultCenter().postNotification(SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION,
                                                              nullptr,
                                                              SearchViewNotification::userInfoForTopicList(picked));
       },
       true,
       [picked](const QVariantMap& info) {
         EXPECT_EQ(info.value("KEY").toString(), "TOPIC_LIST");
         // A failed ASSERT inside the lambda leaves the lambda, not the test, so the loop still
         // goes on to the next row.
         ASSERT_TRUE(info.contains("TOPIC"));
         EXPECT_EQ(SearchViewNotification::topicFromUserInfo(info), picked) << "the very topic picked";
       }},
      {"first gift", "FirstGiveProp",
       [] {
         sendAsyncNotificationForEnum(NotificationNameEnumFirstGiveProp,
                                      FirstGivePropUserInfo::userInfoForTopic("t9", QStringLiteral("唱歌"),
                                                                              TopicTypeEnumVoice));
       },
       false,
       [](const QVariantMap& info) {
         EXPECT_EQ(info.value("TopicId").toString(), "t9");
         EXPECT_EQ(info.value("TopicName").toString(), QStringLiteral("唱歌"));
         // The enum travels as a plain number: TopicTypeEnumVoice has to arrive as 3.
         EXPECT_EQ(info.value("TopicType").toInt(), 3);
       }},
  };

  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    // Whatever an earlier row or test left in the queue is delivered now, before the observer
    // exists, so it can't be counted for this row.
    MainQueue::drain();
    // Declared before owner and so destroyed after it, since the callback keeps a reference to
    // this vector.
    std::vector<Notification> heard;
    QObject owner;
    NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(row.observedName), nullptr,
                                                    [&heard](const Notification& n) { heard.push_back(n); });
    row.post();
    // A post on the centre must have been heard by the time post() returns. The first gift goes
    // through the queue, so its count is still 0 here and becomes 1 after the drain below.
    EXPECT_EQ(heard.size(), row.deliveredAtOnce ? 1u : 0u);
    MainQueue::drain();
    // Still exactly one after the drain, so a second, late delivery fails as well. It has to be an
    // ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().object, nullptr);
    row.check(heard.front().userInfo);
  }
}

TEST(SharedNotificationNames, AForeignTopicValueIsNoTopic) {
  // No TOPIC key, a TOPIC of another type, and a TOPIC of the right type that holds a null
  // pointer.
  const QVariantMap cases[] = {
      {},
      {{"KEY", "TOPIC_LIST"}, {"TOPIC", QStringLiteral("t3")}},
      {{"KEY", "TOPIC_LIST"}, {"TOPIC", QVariant::fromValue(std::shared_ptr<Topic>())}},
  };
  for (const auto& info : cases) EXPECT_EQ(SearchViewNotification::topicFromUserInfo(info), nullptr);
}

}  // namespace
