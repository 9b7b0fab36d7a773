// What screens observe of the session: the logged-in user's record and the follow state of the hot
// list's topics, driven by answers as the engine's side effects apply them.

#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Models/Topic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers are handed straight to the cache manager, with no engine or transport in between, so
// each one takes effect before answer() returns and the tests can count what observers hear step
// by step.
class ObservedSessionStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSession(); }
  void TearDown() override { resetSession(); }
  static LoginManager& session() { return LoginManager::sharedInstance(); }
  static CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }
  // Reads the user id at the moment of the call and takes a new sent order each time, so the
  // answers count as sent in the order the test gives them.
  static void answer(const std::shared_ptr<BaseModel>& respond, const NetRequestBeanPtr& request) {
    cache().cacheNetRespondBean(respond, request, session().loginUserId(), nextSentOrder());
  }
  // Returns the very instance placed in the hot list, so a test can observe the topic that the
  // side effects will change.
  static std::shared_ptr<Topic> hotTopic(const QString& id) {
    auto topic = std::make_shared<Topic>();
    topic->setTopicId(id);
    cache().topicListMap().value(CacheTagEnumHotTopicList)->appendItem(topic);
    return topic;
  }
};

// What an observer heard: the user id ("" for nobody) and the flowers the record lists, and whether
// the getter already answered that record while the observer ran.
struct Heard {
  QString userId;
  qint64 flowers;
  bool getterInStep;
  // Lets a whole vector of these be compared in one expectation, covering order and count along
  // with the values.
  bool operator==(const Heard&) const = default;
};

// Used by GoogleTest to print a failed comparison in readable form.
std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  return out << "{" << qPrintable(heard.userId) << ", " << heard.flowers << ", " << heard.getterInStep << "}";
}

// Five values are expected: nobody on observing, then login, refresh, gift and logout. The answer
// after the logout must not add a sixth.
TEST_F(ObservedSessionStateTest, TheUserRecordIsHeardAtOnceThenAtLoginEachRefreshAndLogout) {
  std::vector<Heard> heard;
  std::vector<std::shared_ptr<LoginNetRespondBean>> records;
  QObject owner;
  session().latestLoginNetRespondBeanObservable().observe(&owner, [&](const std::shared_ptr<LoginNetRespondBean>& record) {
    heard.push_back({record ? record->userId() : QString(), record ? record->propNumber(PropCodeEnumFlower) : 0,
                     session().latestLoginNetRespondBean() == record});
    // Keeping the pointers holds every record alive, so comparing two of them later cannot be
    // fooled by a freed address used again.
    records.push_back(record);
  });

  // The 9 of propCode 1002 must not be counted: only the 5 listed under 1001 are flowers.
  answer(userRecord(R"({"id":"7","propList":[{"propCode":1001,"number":5},{"propCode":1002,"number":9}]})"),
         std::make_shared<LoginNetRequestBean>("1", "2"));
  answer(userRecord(R"({"id":"7","propList":[{"propCode":1001,"number":5}]})"),
         std::make_shared<GetUserInfoNetRequestBean>("7"));
  // Here the record comes nested in userInfo instead of being the answer itself, and it too
  // replaces the one held: 5 flowers less the 3 given leaves 2.
  answer(answerFrom<GivePropNetRespondBean>(R"({"userInfo":{"id":"7","propList":[{"propCode":1001,"number":2}]}})"),
         std::make_shared<GivePropNetRequestBean>(PropCodeEnumFlower, 3, "star"));
  NotificationRecorder recorder;
  // Starts the recorder from nothing, so that announcements of the answers above are not counted
  // against the logout.
  recorder.clear();
  session().logout();
  // An answer still under way at logout brings nobody back, and observers hear nothing of it.
  answer(userRecord(R"({"id":"7"})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
  // The logout announces nothing: observing the record is how a screen hears it.
  EXPECT_TRUE(recorder.delivered().isEmpty());

  const std::vector<Heard> expected = {
      {"", 0, true}, {"7", 5, true}, {"7", 5, true}, {"7", 2, true}, {"", 0, true}};
  EXPECT_EQ(heard, expected);
  // Stops the test before the indexing below if fewer records were heard.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_NE(records[1], records[2]) << "a refresh is a new record, heard even when nothing in it changed";
}

TEST_F(ObservedSessionStateTest, ALateObserverHearsTheUserLoggedInNowAndStopsWithItsOwner) {
  session().updateLoginUserInfo(userRecord(R"({"id":"8"})"));
  QStringList heard;
  {
    // The owner lives only in this block, while the list it fills is declared outside and outlives
    // it. The logout after the block would add "-" if the observer were still connected.
    QObject owner;
    session().latestLoginNetRespondBeanObservable().observe(
        &owner, [&heard](const std::shared_ptr<LoginNetRespondBean>& record) { heard << (record ? record->userId() : "-"); });
    EXPECT_EQ(heard, QStringList{"8"});
  }
  session().logout();
  EXPECT_EQ(heard, QStringList{"8"}) << "an observer whose owner is gone hears nothing more";
}

// Follows one listed topic through everything that can change its state: an answer about the topic
// itself, a user record whose topicList names it or leaves it out, and a logout.
TEST_F(ObservedSessionStateTest, AHotTopicsObserverHearsFollowUnfollowLoginRefreshAndTheLogoutReset) {
  const auto topic = hotTopic("t1");
  hotTopic("t2");
  std::vector<TopicFollowStateEnum> heard;
  QObject owner;
  topic->observeTopicFollowStateEnum(&owner, [&](TopicFollowStateEnum state) {
    // Checked inside the callback, because a flag updated only after observers were told would
    // look right by the time the test goes on.
    EXPECT_EQ(topic->isFollowed(), state == TopicFollowStateEnumFollowed) << "isFollowed is in step when heard";
    heard.push_back(state);
  });
  ASSERT_EQ(heard, std::vector<TopicFollowStateEnum>{TopicFollowStateEnumNotFollowed}) << "derived, never Unknown";

  // Each step sets the listed topic's state once, so the observer hears exactly one value for it.
  // The follow answers name an equal topic, not the listed instance.
  const auto equalTopic = [] {
    // A new object with the same id: the change can reach the observed topic only if the list is
    // searched by id.
    auto other = std::make_shared<Topic>();
    other->setTopicId("t1");
    return other;
  };
  // The order matters, as each step starts from the state the previous one left. The expected
  // states alternate, so a step that did nothing could not pass on the value before it.
  const struct {
    const char* step;
    std::function<void()> run;
    TopicFollowStateEnum heard;
  } steps[] = {
      {"follow answer", [&] { answer(nullptr, std::make_shared<FollowTopicNetRequestBean>(equalTopic())); },
       TopicFollowStateEnumFollowed},
      {"unfollow answer", [&] { answer(nullptr, std::make_shared<UnfollowTopicNetRequestBean>(equalTopic())); },
       TopicFollowStateEnumNotFollowed},
      {"login following t1",
       [] { answer(userRecord(R"({"id":"7","topicList":["t1"]})"), std::make_shared<LoginNetRequestBean>("1", "2")); },
       TopicFollowStateEnumFollowed},
      {"refresh without t1",
       [] { answer(userRecord(R"({"id":"7","topicList":["t2"]})"), std::make_shared<GetUserInfoNetRequestBean>("7")); },
       TopicFollowStateEnumNotFollowed},
      {"refresh with t1 again",
       [] {
         answer(userRecord(R"({"id":"7","topicList":["t2","t1"]})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
       },
       TopicFollowStateEnumFollowed},
      {"logout", [] { session().logout(); }, TopicFollowStateEnumNotFollowed},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    const size_t before = heard.size();
    step.run();
    // The last value alone would not show a state set twice within one step, so the number heard
    // is checked first.
    ASSERT_EQ(heard.size(), before + 1);
    EXPECT_EQ(heard.back(), step.heard);
    // Asks the topic as well, so that what was announced and what it now holds cannot differ.
    EXPECT_EQ(topic->topicFollowStateEnum(), step.heard);
  }
}

}  // namespace
