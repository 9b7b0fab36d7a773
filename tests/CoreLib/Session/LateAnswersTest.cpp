// Answers that arrive late, after a logout or after the answer to a request sent later, through the
// real engine, session, list cache and heartbeat over a transport that holds every answer back until
// the test releases it or its scripted delay has passed.

#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/Models/Posts.h"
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

  // A tip of a post; its answer is the next one scripted.
  static void tip() {
    auto posts = std::make_shared<Posts>();
    posts->setPostsId(QStringLiteral("p1"));
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        std::make_shared<TipNetRequestBean>(posts));
  }
  // The reads of the user record sent so far.
  qsizetype reads() const {
    qsizetype count = 0;
    for (const ScriptedNetLayer::SentRequest& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1String("/updateuserinfo"))) ++count;
    return count;
  }
  static qint64 coinsShown() { return session().latestLoginNetRespondBean()->integral(); }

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

// A tip and a read of the record are sent while another tip is under way, and the read is answered
// first. The first tip's record, heard next, is not stored; the record is read once more, but only
// once the other tip has ended too, however it ends, and only for the user logged in when the record
// was not stored: a logout forgets it, also when the same user logs in again.
TEST_F(LateAnswersTest, AnOvertakenRecordIsReadOnceMoreWhenTheRequestsCarryingOneHaveEnded) {
  PlatformError lost;
  lost.code = -1005;
  const auto overtaken = ScriptedNetLayer::body(R"({"status":1,"data":{"id":"7","integral":96}})", 400);
  const auto refused = ScriptedNetLayer::body(R"({"status":300013,"msg":"金币不足"})", 400);
  const std::function<void()> nothing = [] {};
  const struct {
    const char* name;
    ScriptedNetLayer::Answer secondTip;  // answered 400 ms after it is sent
    std::function<void()> beforeTheSecondEnds;
    bool readAgain;
  } cases[] = {
      {"the second tip's record overtaken too", overtaken, nothing, true},
      {"the second tip refused", refused, nothing, true},
      {"the second tip's connection lost", ScriptedNetLayer::failure(lost, 400), nothing, true},
      {"a logout", refused, [] { session().logout(); }, false},
      {"a logout and a login of the same user",
       refused, [] {
         session().logout();
         logIn();
       },
       false},
      {"a logout and a login of another user",
       refused, [] {
         session().logout();
         session().updateLoginUserInfo(userRecord(R"({"id":"8","integral":50})"));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetSession();
    session().updateLoginUserInfo(userRecord(R"({"id":"7","integral":100})"));
    const qsizetype readsBefore = reads();
    netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"id":"7","integral":98}})", 300));
    tip();
    netLayer->enqueueAnswer(c.secondTip);
    tip();
    netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"id":"7","integral":100}})", 100));
    session().refreshLatestUserInfo();

    clock.advance(100);
    ASSERT_EQ(coinsShown(), 100) << "the read, heard first";
    clock.advance(200);
    EXPECT_EQ(coinsShown(), 100) << "the first tip's record is an earlier request's";
    EXPECT_EQ(reads(), readsBefore + 1) << "no read while the second tip is under way";
    c.beforeTheSecondEnds();
    clock.advance(100);
    const qsizetype readsAfter = readsBefore + (c.readAgain ? 2 : 1);
    EXPECT_EQ(reads(), readsAfter);
    answerAll(R"({"status":1,"data":{"id":"7","integral":96}})");
    if (c.readAgain) EXPECT_EQ(coinsShown(), 96);
    clock.advance(60000);
    EXPECT_EQ(reads(), readsAfter) << "nothing more to read";
  }
}

// The server credits a user's first post with a reward that the post's answer does not carry: that
// answer has the record read once, at once, or once a read already in flight has ended, as it may
// have left the server before the reward; a post that is not the first reads nothing.
TEST_F(LateAnswersTest, AFirstPostHasTheRecordReadOnceAfterAnyReadInFlight) {
  const struct {
    const char* name;
    bool isFirst;
    bool readInFlight;  // the heartbeat's read, sent before the post and answered after it
    qsizetype readsAfterThePost;
  } cases[] = {
      {"a post that is not the first", false, false, 0},
      {"the first post", true, false, 1},
      {"the first post while a read is in flight", true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetSession();
    session().updateLoginUserInfo(userRecord(R"({"id":"7","integral":100})"));
    const qsizetype readsBefore = reads();
    if (c.readInFlight) {
      netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"id":"7","integral":100}})", 300));
      session().refreshLatestUserInfo();
    }
    const qsizetype readsSent = reads() - readsBefore;
    netLayer->enqueueAnswer(ScriptedNetLayer::body(
        c.isFirst ? R"({"status":1,"data":{"isFirst":true}})" : R"({"status":1,"data":{"isFirst":false}})", 100));
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        std::make_shared<SubmitPostsNetRequestBean>(QStringLiteral("t1"), QStringLiteral("话题"), 1));

    clock.advance(100);
    if (c.readInFlight) {
      EXPECT_EQ(reads() - readsBefore, readsSent) << "no second read while the first is under way";
      clock.advance(200);
      ASSERT_EQ(coinsShown(), 100) << "the read sent before the reward";
    }
    EXPECT_EQ(reads() - readsBefore, readsSent + c.readsAfterThePost);
    answerAll(R"({"status":1,"data":{"id":"7","integral":105}})");
    EXPECT_EQ(coinsShown(), c.isFirst ? 105 : 100);
    clock.advance(60000);
    EXPECT_EQ(reads() - readsBefore, readsSent + c.readsAfterThePost) << "read once";
  }
}

}  // namespace
