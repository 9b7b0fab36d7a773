// The heartbeat with the real login session, list cache, engine and HTTP layer, against the sample
// server on 127.0.0.1. Time moves on the virtual clock; only the transfers take real time.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QObject>

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedUserDefaults/ScopedUserDefaults.h"

namespace {

class HeartbeatOverHttp : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams.useServerBaseUrl(baseUrl())
        .useTransport(nullptr)
        .useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()))
        .useSideEffects(ScopedEngineSeams::unowned(CacheManageSingleton::sharedInstance()))
        .useListAnchors(ScopedEngineSeams::unowned(CacheManageSingleton::sharedInstance()))
        .useServicesSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    NotificationCenter::defaultCenter().addObserver(&owner, QString(), nullptr,
                                                    [this](const Notification& n) { posted << n.name; });
  }
  void TearDown() override {
    heartbeat.stop();
    // The fan logs out as the app does it: the record, the cookies and the fan's lists go.
    if (LoginManager::sharedInstance().isHasLoginUser()) LoginManager::sharedInstance().logout();
    SampleServerFixture::TearDown();
  }

  bool send(const NetRequestBeanPtr& bean) {
    bool done = false, ok = false;
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        bean, [&](const std::shared_ptr<BaseModel>&) { done = ok = true; }, [&](const ErrorBean&) { done = true; });
    return waitUntil([&] { return done; }) && ok;
  }

  // One heartbeat tick and the answers to what it sent.
  void tick() {
    const size_t refreshesBefore = server().requestsTo("updateuserinfo").size();
    clock.advance(HeartbeatManage::kIntervalMs);
    ASSERT_TRUE(waitUntil([&] {
      return !heartbeat.netRequestHandleForHearbeat()->isBusy() &&
             server().requestsTo("updateuserinfo").size() > refreshesBefore;
    }));
    clock.runPending();
  }

  // How many messages the sample data holds for the user.
  int messagesFor(const QString& userId) {
    int n = 0;
    for (const QJsonValue& m : server().dataValue("messages").toArray()) n += m["receiver"].toString() == userId;
    return n;
  }

  ScopedEngineSeams seams;
  ScopedVirtualScheduler clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  // The heartbeat and the online-time count as start-up makes them, gone with the test, and so is the
  // count they write.
  ScopedUserDefaults defaults;
  ScopedFreshSingleton<UserOnlineTimeReportManageSingleton> onlineTime;
  ScopedFreshSingleton<HeartbeatManage> freshHeartbeat;
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
  QObject owner;
  QStringList posted;
};

TEST_F(HeartbeatOverHttp, ALoggedInFanLearnsOfUnreadMessagesUntilTheListIsCached) {
  ASSERT_TRUE(send(std::make_shared<LoginNetRequestBean>("13800000001", "123456")));
  const QString userId = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  ASSERT_GT(messagesFor(userId), 0);
  heartbeat.start();

  tick();
  const auto first = server().lastRequestTo("heartbeat");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->fields.value("lastMessageTime"), "0");
  EXPECT_EQ(first->fields.value("token"), userId);
  EXPECT_EQ(heartbeat.newMessageNumber(), messagesFor(userId));
  EXPECT_TRUE(heartbeat.isMxyOnline());
  EXPECT_TRUE(posted.contains("HasNewMessage"));
  EXPECT_TRUE(posted.contains("MxyOnlineStatusChange"));
  EXPECT_EQ(UserOnlineTimeReportManageSingleton::sharedInstance().pointCounter(), 1);

  // Reading the messages caches them; the next heartbeat asks from the newest one and hears of none.
  ASSERT_TRUE(send(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh)));
  posted.clear();
  tick();
  EXPECT_NE(server().lastRequestTo("heartbeat")->fields.value("lastMessageTime"), "0");
  EXPECT_EQ(heartbeat.newMessageNumber(), 0);
  EXPECT_FALSE(posted.contains("HasNewMessage"));
  EXPECT_FALSE(posted.contains("MxyOnlineStatusChange"));
}

}  // namespace
