// Answers that arrive after a logout, through the real engine, session, list cache and heartbeat over
// a transport that holds every answer back until the test releases it.

#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

namespace {

class LateAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSession();
    seams.useServerBaseUrl("http://127.0.0.1:9")
        .useTransport(netLayer)
        .useSession(ScopedEngineSeams::unowned(session()))
        .useSideEffects(ScopedEngineSeams::unowned(CacheManageSingleton::sharedInstance()))
        .useServicesSession(ScopedEngineSeams::unowned(session()));
    logIn();
  }
  void TearDown() override { resetSession(); }

  static LoginManager& session() { return LoginManager::sharedInstance(); }
  static void logIn() { session().updateLoginUserInfo(userRecord(R"({"id":"7"})")); }
  // Every request still waiting gets this answer.
  void answerAll(const char* envelope) {
    netLayer->answerPending(ScriptedNetLayer::body(envelope));
    clock.advance(0);
  }

  ScopedEngineSeams seams;
  ScopedVirtualScheduler clock;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
};

constexpr const char* kHeartbeatAnswer = R"({"status":1,"data":{"numberOfNewMessages":3,"numberOfNewNotice":2}})";

TEST_F(LateAnswersTest, AHeartbeatAnsweredAfterLogoutLeavesTheCountsAtZero) {
  heartbeat.timerFireMethod();
  answerAll(kHeartbeatAnswer);
  ASSERT_EQ(heartbeat.newMessageNumber(), 3) << "the answer counts while the user is logged in";

  heartbeat.resetAllMark();
  heartbeat.timerFireMethod();
  ASSERT_TRUE(heartbeat.netRequestHandleForHearbeat()->isBusy());
  session().logout();
  answerAll(kHeartbeatAnswer);
  EXPECT_EQ(heartbeat.newMessageNumber(), 0);
  EXPECT_EQ(heartbeat.newNoticeNumber(), 0);
}

TEST_F(LateAnswersTest, AMessageListAnsweredAfterLogoutLeavesTheCachedListEmpty) {
  constexpr const char* kMessages = R"({"status":1,"data":{"list":[{"id":"m1","createTime":9}],"isLastPage":true}})";
  auto& engine = SimpleNetworkEngineSingleton::sharedInstance();
  engine.requestDomainBeanWithRequestDomainBean(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
  session().logout();
  answerAll(kMessages);
  EXPECT_FALSE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumMessageList));

  // Sent and answered for the user logged in now, the same answer is cached.
  logIn();
  engine.requestDomainBeanWithRequestDomainBean(std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
  answerAll(kMessages);
  EXPECT_TRUE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumMessageList));
}

TEST_F(LateAnswersTest, OneUserRefreshAtATimeAndLogoutCancelsIt) {
  session().refreshLatestUserInfo();
  session().refreshLatestUserInfo();
  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  answerAll(R"({"status":1,"data":{"id":"7","nickname":"fresh"}})");
  EXPECT_EQ(session().latestLoginNetRespondBean()->nickname(), "fresh");

  session().refreshLatestUserInfo();  // the first one has ended
  ASSERT_EQ(netLayer->sentRequests().size(), 2);
  session().logout();
  EXPECT_FALSE(netLayer->handles().at(1)->isBusy());
  answerAll(R"({"status":1,"data":{"id":"7"}})");
  EXPECT_FALSE(session().isHasLoginUser());
}

}  // namespace
