// The headless core from launch to a version upgrade, against the sample server: one story, since
// each stage stands on what the previous ones left in memory and on disk.
#include "HeadlessCoreFixture.h"

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

using HeadlessCore = HeadlessCoreFixture;

QStringList postIds(const std::shared_ptr<PostsListNetRespondBean>& list) {
  QStringList ids;
  if (list)
    for (const auto& posts : list->listOf<Posts>()) ids << posts->postsId();
  return ids;
}

QStringList messageIds(const std::shared_ptr<MessageListNetRespondBean>& list) {
  QStringList ids;
  if (list)
    for (const auto& message : list->listOf<Message>()) ids << message->messageId();
  return ids;
}

// The newest record's time, of those sent to `receiver` when one is given.
qint64 newestCreateTimeOf(const QJsonArray& records, const QString& receiver = {}) {
  qint64 newest = 0;
  for (const QJsonValue& record : records)
    if (receiver.isEmpty() || record["receiver"].toString() == receiver)
      newest = std::max(newest, record["createTime"].toInteger());
  return newest;
}

// Restores the app version a test changed.
struct AppVersionGuard {
  QString saved = QCoreApplication::applicationVersion();
  ~AppVersionGuard() { QCoreApplication::setApplicationVersion(saved); }
};

}  // namespace

TEST_F(HeadlessCore, LaunchLoginBrowseHeartbeatQuitRelaunchAndUpgrade) {
  AppVersionGuard versionGuard;
  launch();
  launch();  // once per process: a second call makes no second timer
  LoginManager& login = LoginManager::sharedInstance();
  CacheManageSingleton& lists = CacheManageSingleton::sharedInstance();
  ASSERT_FALSE(login.isHasLoginUser());
  GlobalDataCacheForDisk::setFirstStartAppMark(true);

  // Phone login: the answer's user record, stored by the side effects, is what logs the fan in.
  const Answer signedIn = send(std::make_shared<LoginNetRequestBean>(kFanPhone, "123456"));
  ASSERT_FALSE(signedIn.error) << signedIn.error->errorMessage().toStdString();
  ASSERT_TRUE(login.isHasLoginUser());
  EXPECT_EQ(login.latestLoginNetRespondBean()->userId(), kFanId);
  EXPECT_EQ(server().lastRequestTo("login")->fields.value("deviceModel"), "iPhone");

  // A post list refreshed, then loaded further from its oldest cached post; later requests carry
  // the fan as the session.
  ASSERT_FALSE(send(PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(
                        ListRequestDirectionEnumRefresh))
                   .error);
  ASSERT_EQ(postIds(lists.newsPostsList()).size(), 10);
  const qint64 oldestCached = lists.newsPostsList()->listOf<Posts>().last()->createTime();
  ASSERT_FALSE(send(PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(
                        ListRequestDirectionEnumMore))
                   .error);
  const auto loadMore = server().lastRequestTo("news");
  EXPECT_EQ(loadMore->fields.value("time"), QString::number(oldestCached));
  EXPECT_EQ(loadMore->fields.value("userId"), kFanId);
  const QStringList newsIds = postIds(lists.newsPostsList());
  ASSERT_EQ(newsIds.size(), 20);
  EXPECT_EQ(QSet<QString>(newsIds.begin(), newsIds.end()).size(), 20) << "a post cached twice";

  ASSERT_FALSE(send(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh)).error);
  const QStringList cachedMessageIds = messageIds(lists.messageList());
  ASSERT_FALSE(cachedMessageIds.isEmpty());
  ASSERT_FALSE(send(std::make_shared<NoticeListNetRequestBean>(ListRequestDirectionEnumRefresh)).error);

  // A post reported now waits for the report queue's first tick, like the heartbeat.
  SubmitReportManage::sharedInstance().reportPostsById(newsIds.first());

  // The heartbeat: nothing in the first minute after launch, then a tick that asks for what is newer
  // than the newest cached message and notice. A message arriving meanwhile is counted as new.
  const qint64 newestMessage = newestCreateTimeOf(server().dataValue("messages").toArray(), kFanId);
  server().updateData([&](SampleData& data) {
    QJsonArray messages = data.value("messages").toArray();
    QJsonObject arrived = messages.first().toObject();
    arrived["id"] = "message-arrived";
    arrived["receiver"] = kFanId;
    arrived["createTime"] = newestMessage + 1000;
    messages.append(arrived);
    data.setValue("messages", messages);
  });
  clock().advance(HeartbeatManage::kIntervalMs - 1);
  EXPECT_TRUE(server().requestsTo("heartbeat").empty());
  EXPECT_TRUE(server().requestsTo("reportactivity").empty());
  EXPECT_TRUE(server().requestsTo("useronlinetimereport").empty());
  clock().advance(1);
  ASSERT_TRUE(waitForRequestsTo("heartbeat", 1));
  ASSERT_TRUE(waitForRequestsTo("reportactivity", 1));
  EXPECT_EQ(server().lastRequestTo("reportactivity")->fields.value("postId"), newsIds.first());
  EXPECT_EQ(server().requestsTo("heartbeat").size(), 1u) << "one heartbeat timer";
  EXPECT_EQ(server().requestsTo("reportactivity").size(), 1u) << "one report timer";
  const auto heartbeat = server().lastRequestTo("heartbeat");
  EXPECT_EQ(heartbeat->fields.value("lastMessageTime"), QString::number(newestMessage));
  EXPECT_EQ(heartbeat->fields.value("lastNoticeTime"),
            QString::number(newestCreateTimeOf(server().dataValue("notices").toArray())));
  EXPECT_EQ(heartbeat->fields.value("userId"), kFanId);
  EXPECT_TRUE(waitUntil([] { return HeartbeatManage::sharedInstance().newMessageNumber() == 1; }));
  EXPECT_EQ(HeartbeatManage::sharedInstance().newNoticeNumber(), 0);

  // Quitting archives the lists; the user record was archived when it was stored.
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("NewsPostsList"));
  quit();
  EXPECT_TRUE(GlobalDataCacheForDisk::readArchive("NewsPostsList"));

  // A second start-up in the same folders: the fan is still logged in and the lists are cached.
  relaunch();
  ASSERT_TRUE(login.isHasLoginUser());
  EXPECT_EQ(login.latestLoginNetRespondBean()->userId(), kFanId);
  EXPECT_EQ(postIds(lists.newsPostsList()), newsIds);
  EXPECT_EQ(messageIds(lists.messageList()), cachedMessageIds);

  // After an update the archives are gone before anything reads them: no user, no lists. The user
  // defaults flags stay.
  QCoreApplication::setApplicationVersion("99.0.0");
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  relaunch();
  EXPECT_FALSE(login.isHasLoginUser());
  EXPECT_TRUE(postIds(lists.newsPostsList()).isEmpty());
  EXPECT_TRUE(messageIds(lists.messageList()).isEmpty());
  EXPECT_TRUE(GlobalDataCacheForDisk::isFirstStartApp());
}
