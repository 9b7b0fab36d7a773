/*
 * Checks the rules the session keeps about its user, first by calling LoginManager directly and
 * then by a login that travels through the engine to the sample server. A stored record passes
 * from memory to the device archive and out to observers as queued notifications, and the tests
 * look at each of those places. Session, caches, heartbeat and cookie jar are shared singletons,
 * so both fixtures reset the session before and after each test. A restart is played by reloading
 * the singletons from the device instead of starting a new process.
 */
#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QNetworkCookie>
#include <QUrl>

namespace {

// Domain and path have to match the address jarHoldsACookie() asks for, or the jar would look
// empty. The expiry 30 days ahead makes this a lasting cookie rather than one that ends with the
// session.
void giveTheJarACookie() {
  QNetworkCookie cookie("sid", "abc");
  cookie.setDomain("127.0.0.1");
  cookie.setPath("/");
  cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
  PersistentCookieJar::sharedInstance().insertCookie(cookie);
}

bool jarHoldsACookie() { return !PersistentCookieJar::sharedInstance().cookiesForUrl(QUrl("http://127.0.0.1/")).isEmpty(); }

const QString kUserInfoUpdate = "UserInfoUpdate";
const QString kUserUpgrade = "UserUpgrade";
const QString kBlacklisted = "LoginUserWasBlacklisted";

class LoginManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSession(); }
  void TearDown() override { resetSession(); }
  LoginManager& session() { return LoginManager::sharedInstance(); }
};

// One row of the upgrade rules: the state before a store, the record stored, and what must follow.
// The expected names are compared as a whole list, so their order counts and an extra notification
// fails the row.
struct UpgradeCase {
  const char* name;
  const char* oldRecord;  // nullptr: nobody logged in
  const char* newRecord;
  bool flagBefore;
  QStringList expected;
  bool flagAfter;
};

}  // namespace

// A change of level is announced in either direction, 2 to 3 as well as 4 to 3, except the step
// from 1 to 2. Level 1 is also announced when exp reaches its limit, 90 to 100 of 100, and the
// flag then keeps a later store, 120 of 100, from announcing it again. A blacklisted user gets
// that notification in place of the upgrade, even from level 2 to 5.
TEST_F(LoginManagerTest, UpgradeRules) {
  const UpgradeCase cases[] = {
      {"level up", R"({"id":"7","level":2})", R"({"id":"7","level":3})", true, {kUserUpgrade, kUserInfoUpdate}, false},
      {"the quiz's level 2 is not announced", R"({"id":"7","level":1})", R"({"id":"7","level":2})", true, {kUserInfoUpdate}, false},
      {"a fall in level counts", R"({"id":"7","level":4})", R"({"id":"7","level":3})", false, {kUserUpgrade, kUserInfoUpdate}, false},
      {"level 1 reaching its limit", R"({"id":"7","level":1,"exp":90,"expUpperLimit":100})",
       R"({"id":"7","level":1,"exp":100,"expUpperLimit":100})", false, {kUserUpgrade, kUserInfoUpdate}, true},
      {"level 1 at its limit, already announced", R"({"id":"7","level":1,"exp":100,"expUpperLimit":100})",
       R"({"id":"7","level":1,"exp":120,"expUpperLimit":100})", true, {kUserInfoUpdate}, true},
      {"first login at the limit", nullptr, R"({"id":"7","level":1,"exp":100,"expUpperLimit":100})", false,
       {kUserUpgrade, kUserInfoUpdate}, true},
      {"blacklisted, never an upgrade", R"({"id":"7","level":2})", R"({"id":"7","level":5,"userType":100})", false,
       {kBlacklisted, kUserInfoUpdate}, false},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetSession();
    // Put in place with the plain setter, because updateLoginUserInfo() would run the rules under
    // test on the old record too and could announce an upgrade of its own.
    if (c.oldRecord) session().setLatestLoginNetRespondBean(userRecord(c.oldRecord));
    // Set after the reset and the old record, so that the new record meets exactly the flag the
    // row names.
    session().setShowedUserUpgradeDialog(c.flagBefore);
    NotificationRecorder recorder;
    session().updateLoginUserInfo(userRecord(c.newRecord));
    EXPECT_EQ(recorder.delivered(), c.expected);
    EXPECT_EQ(session().isShowedUserUpgradeDialog(), c.flagAfter);
    ASSERT_TRUE(session().isHasLoginUser());  // a blacklisted record is held like any other
    EXPECT_EQ(session().latestLoginNetRespondBean()->userId(), "7");
  }
}

// Storing only queues the announcement, so two stores before the queue runs share one. The
// observer reads the session when it is called and not when the store was made, which is why it
// must find "second".
TEST_F(LoginManagerTest, TwoStoresInOneTurnAreAnnouncedOnceWithTheNewestRecordInPlace) {
  NotificationRecorder recorder;
  QString seenNickname;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kUserInfoUpdate, nullptr, [&](const Notification&) {
    seenNickname = session().latestLoginNetRespondBean()->nickname();
  });
  session().updateLoginUserInfo(userRecord(R"({"id":"7","nickname":"first"})"));
  session().updateLoginUserInfo(userRecord(R"({"id":"7","nickname":"second"})"));
  EXPECT_EQ(recorder.delivered(), QStringList{kUserInfoUpdate});
  EXPECT_EQ(seenNickname, "second");
}

TEST_F(LoginManagerTest, TheRecordSurvivesARestartAndLogoutDeletesIt) {
  // The token "t-7" differs from the id on purpose: the check after the reload can then tell which
  // of the two the requests will carry.
  session().updateLoginUserInfo(userRecord(R"({"id":"7","token":"t-7","level":3,"userType":2})"));
  giveTheJarACookie();
  session().reloadFromDevice();
  ASSERT_TRUE(session().isHasLoginUser());
  EXPECT_EQ(session().userTypeEnum(), UserTypeEnumNormal);
  EXPECT_EQ(session().latestLoginUser()->token, "7");  // requests carry the user id as token
  EXPECT_TRUE(jarHoldsACookie()) << "a start with a user keeps the cookies";

  session().logout();
  // Looks at the archive itself, since the session in memory would be empty even if the record had
  // stayed on the device.
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("LatestLoginNetRespondBean").has_value());
  EXPECT_FALSE(jarHoldsACookie());
  // Logout has just emptied the jar, so a new cookie is needed to show that the reload without a
  // user drops cookies by itself.
  giveTheJarACookie();
  session().reloadFromDevice();
  EXPECT_FALSE(session().isHasLoginUser());
  EXPECT_EQ(session().userTypeEnum(), UserTypeEnumNone);
  EXPECT_FALSE(jarHoldsACookie()) << "a start without a user forgets the cookies";
}

TEST_F(LoginManagerTest, StarAndOwnershipQueries) {
  session().initWithStarId("1");
  EXPECT_FALSE(session().isStarLogin());
  Posts mine;
  // The publisher is another object than the record logged in below; only the id "7" is shared, so
  // ownership has to be decided by id.
  mine.setPublisher(userRecord(R"({"id":"7"})"));
  EXPECT_FALSE(session().isCurrentLoginUserPosts(&mine));
  session().updateLoginUserInfo(userRecord(R"({"id":"7"})"));
  EXPECT_FALSE(session().isStarLogin());
  EXPECT_TRUE(session().isCurrentLoginUserPosts(&mine));
  EXPECT_FALSE(session().isCurrentLoginUserPosts(nullptr));
  // A post without a publisher belongs to nobody, also while a user is logged in.
  Posts anonymous;
  EXPECT_FALSE(session().isCurrentLoginUserPosts(&anonymous));
  session().updateLoginUserInfo(userRecord(R"({"id":"1"})"));
  EXPECT_TRUE(session().isStarLogin());
}

TEST_F(LoginManagerTest, LogoutClearsWhatBelongsToTheUserAndKeepsTheRest) {
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  // Level 1 at 100 of 100 raises the upgrade flag, which gives the logout a flag to clear.
  session().updateLoginUserInfo(userRecord(R"({"id":"7","level":1,"exp":100,"expUpperLimit":100})"));
  ASSERT_TRUE(session().isShowedUserUpgradeDialog());
  auto post = std::make_shared<Posts>();
  post->setPostsId("p");
  cache.fansPostsList()->appendItem(post);
  cache.starPostsList()->appendItem(post);
  HeartbeatManage::sharedInstance().setNewMessageNumber(3);
  // Left in the queue, they would reach the recorder created next and be taken for announcements
  // of the logout.
  MainQueue::drain();  // the login's own notifications

  NotificationRecorder recorder;
  session().logout();

  EXPECT_FALSE(session().isHasLoginUser());
  EXPECT_FALSE(session().isShowedUserUpgradeDialog());
  EXPECT_FALSE(cache.isHasCacheByTag(CacheTagEnumFansPostsList));
  EXPECT_TRUE(cache.isHasCacheByTag(CacheTagEnumStarPostsList));
  EXPECT_EQ(HeartbeatManage::sharedInstance().newMessageNumber(), 0);
  EXPECT_EQ(recorder.delivered(), QStringList());  // logout announces nothing
}

TEST_F(LoginManagerTest, AfterLogoutARestartFindsTheUsersListsEmpty) {
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  session().updateLoginUserInfo(userRecord(R"({"id":"7","token":"t-7"})"));
  auto message = std::make_shared<Message>();
  message->setMessageId("m");
  // The message and the notice get times so that a list surviving the logout would yield an
  // anchor, and the check for an empty one below would fail.
  message->setCreateTime(1700000000000);
  auto notice = std::make_shared<Notice>();
  notice->setNoticeId("n");
  notice->setCreateTime(1700000000001);
  auto fansPost = std::make_shared<Posts>();
  fansPost->setPostsId("f");
  auto starPost = std::make_shared<Posts>();
  starPost->setPostsId("s");
  cache.messageList()->appendItem(message);
  cache.noticeList()->appendItem(notice);
  cache.fansPostsList()->appendItem(fansPost);
  cache.starPostsList()->appendItem(starPost);
  // Puts the filled lists on the device, so the logout has to remove the archived copies as well;
  // clearing memory alone would let the reload bring them back.
  CacheManageSingleton::saveMemoryCacheToDisk();  // the app went to the background once

  session().logout();
  // Killed here: nothing is archived on the way out. The next process reads the disk.
  cache.reloadFromDevice();
  session().reloadFromDevice();

  EXPECT_FALSE(session().isHasLoginUser());
  for (const int tag : {CacheTagEnumMessageList, CacheTagEnumNoticeList, CacheTagEnumFansPostsList}) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(cache.isHasCacheByTag(tag));
    EXPECT_EQ(cache.listAnchorIdByTag(tag, 0), QString()) << "the heartbeat would send the previous user's time";
  }
  EXPECT_TRUE(cache.isHasCacheByTag(CacheTagEnumStarPostsList)) << "lists of nobody in particular stay";
}

class LoginThroughEngineTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    resetSession();
    // Connects the engine to the real session and cache, so that an answer logs the user in and
    // fills the lists without the test storing anything itself.
    seams()
        .useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()))
        .useSideEffects(ScopedEngineSeams::unowned(CacheManageSingleton::sharedInstance()));
  }
  // Undoes SetUp in reverse: the session is reset while the server fixture still stands.
  void TearDown() override {
    resetSession();
    SampleServerFixture::TearDown();
  }
  // Sends a bean and waits for its end. False means either a refusal or no answer within the wait;
  // both callbacks set done, so a refusal ends the wait at once.
  bool send(const NetRequestBeanPtr& bean) {
    bool done = false, ok = false;
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        bean, [&](const std::shared_ptr<BaseModel>&) { done = ok = true; }, [&](const ErrorBean&) { done = true; });
    return waitUntil([&] { return done; }) && ok;
  }
};

TEST_F(LoginThroughEngineTest, ALoginAnswerLogsInAndLaterRequestsCarryTheUser) {
  NotificationRecorder recorder;
  ASSERT_TRUE(send(std::make_shared<LoginNetRequestBean>("13800000001", "123456")));
  ASSERT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  const QString userId = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  EXPECT_FALSE(userId.isEmpty());
  EXPECT_TRUE(GlobalDataCacheForDisk::readArchive("LatestLoginNetRespondBean").has_value());
  EXPECT_TRUE(recorder.delivered().contains(kUserInfoUpdate));

  // Sent after the login, so its fields show what the engine adds for the user. The id stands in
  // both userId and token.
  ASSERT_TRUE(send(std::make_shared<TopicListNetRequestBean>(1, 0)));
  const auto request = server().lastRequestTo("topiclist");
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->fields.value("userId"), userId);
  EXPECT_EQ(request->fields.value("token"), userId);
  EXPECT_TRUE(CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumHotTopicList));
}
