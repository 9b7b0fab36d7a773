/*
 * Runs the heartbeat on a virtual clock with a fake login session and a fake request sender, so
 * that a minute passes at once and the test chooses when and how each request ends. A tick with a
 * user logged in refreshes the user's information, counts an online point and sends a request
 * unless one is still running. An answer then updates the counts and queues notifications, which
 * are delivered only when the clock runs its pending work. The fixture starts the heartbeat
 * itself, so tests only log in and advance time.
 */
#include "CoreLib/Services/Background/HeartbeatManage.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QObject>

#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRespondBean.h"
#include "CoreLib/DomainBeans/IListAnchorProvider.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "FakeLoginSession.h"
#include "FakeRequestSender.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedUserDefaults/ScopedUserDefaults.h"

namespace {

constexpr qint64 kHeartbeatTick = HeartbeatManage::kIntervalMs;

// The newest cached message time; no notice is cached.
class OneCachedMessage : public IListAnchorProvider {
 public:
  // Only direction 0 of the message list has an anchor. Anything else gives an empty string, which
  // the request turns into "0".
  QString listAnchorIdByTag(int tag, int direction) const override {
    return tag == CacheTagEnumMessageList && direction == 0 ? QStringLiteral("1773104400000") : QString();
  }
  QString listAnchorIdByTag(int, int, const QString&) const override { return QString(); }
  qint64 cachedItemCountByTag(int tag) const override { return tag == CacheTagEnumMessageList ? 1 : 0; }
};

std::shared_ptr<BaseModel> heartbeatAnswer(int messages, int notices, bool online) {
  return makeModel<HeartbeatNetRespondBean>(
      QJsonObject{{"numberOfNewMessages", messages}, {"numberOfNewNotice", notices}, {"isMxyOnline", online}});
}

// The heartbeat and the online-time count are made anew for each test, as start-up makes them, and
// go with it; so does the count it writes to the user defaults.
class HeartbeatManageTest : public ::testing::Test {
 protected:
  HeartbeatManageTest() {
    // The empty name subscribes to every notification, so an unexpected one also shows up in
    // posted and fails the exact comparisons.
    NotificationCenter::defaultCenter().addObserver(&owner, QString(), nullptr,
                                                    [this](const Notification& n) { posted << n.name; });
    heartbeat.start();
  }

  // Lets a tick's request be answered, then delivers the notifications queued meanwhile.
  QStringList answerAndCollect(int index, std::shared_ptr<BaseModel> answer) {
    // Drops what was posted before this answer, so the result holds its notifications alone, in
    // the order they were delivered.
    posted.clear();
    fake.accept(index, std::move(answer));
    clock.runPending();
    return posted;
  }

  qint64 points() const { return UserOnlineTimeReportManageSingleton::sharedInstance().pointCounter(); }

  // Declared first, so the virtual clock is in place before the heartbeat is made and outlives
  // everything that schedules on it.
  ScopedVirtualScheduler clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  ScopedUserDefaults defaults;
  ScopedEngineSeams seams;
  FakeRequestSender fake;
  ScopedFakeLoginSession session;
  ScopedFreshSingleton<UserOnlineTimeReportManageSingleton> onlineTime;
  ScopedFreshSingleton<HeartbeatManage> freshHeartbeat;
  QObject owner;
  QStringList posted;
  // Bound after the fresh instance above is in place; the order of these members matters.
  HeartbeatManage& heartbeat = HeartbeatManage::sharedInstance();
};

TEST_F(HeartbeatManageTest, FirstTickAfterSixtySecondsAsksWithTheCachedAnchorsAndDrivesRefreshAndPoint) {
  seams.useListAnchors(std::make_shared<OneCachedMessage>());
  session->logIn("u1");

  // Stopping one millisecond short shows that start sends nothing itself and that the first tick
  // is not early.
  clock.advance(kHeartbeatTick - 1);
  EXPECT_EQ(fake.count(), 0);
  clock.advance(1);
  ASSERT_EQ(fake.count(), 1);
  const auto bean = fake.beanAt<HeartbeatNetRequestBean>(0);
  ASSERT_TRUE(bean);
  EXPECT_EQ(bean->messageId(), "1773104400000");
  EXPECT_EQ(bean->noticeId(), "0") << "nothing cached";
  EXPECT_EQ(session->refreshCount, 1);
  EXPECT_EQ(points(), 1);
}

TEST_F(HeartbeatManageTest, WithoutAUserATickDoesNothing) {
  clock.advance(3 * kHeartbeatTick);
  EXPECT_EQ(fake.count(), 0);
  EXPECT_EQ(session->refreshCount, 0);
  EXPECT_EQ(points(), 0);

  session->logIn("u1");  // ticks pick the user up without a restart
  clock.advance(kHeartbeatTick);
  ASSERT_EQ(fake.count(), 1);
  // This test installs no list anchors, so the message anchor falls back to "0" as well.
  EXPECT_EQ(fake.beanAt<HeartbeatNetRequestBean>(0)->messageId(), "0");
}

TEST_F(HeartbeatManageTest, ATickWhileTheRequestRunsSendsNoSecondOneButStillRefreshesAndCounts) {
  session->logIn("u1");
  clock.advance(kHeartbeatTick);
  // Request 0 is still unanswered, so this tick may only refresh and count.
  clock.advance(kHeartbeatTick);
  EXPECT_EQ(fake.count(), 1);
  EXPECT_EQ(session->refreshCount, 2);
  EXPECT_EQ(points(), 2);

  fake.failInTransport(0);  // a failure changes nothing; the next tick tries again
  // The failure left the handle idle, so the third tick can send request 1.
  clock.advance(kHeartbeatTick);
  EXPECT_EQ(fake.count(), 2);
}

TEST_F(HeartbeatManageTest, StopCancelsAndARestartTicksSixtySecondsLaterOnce) {
  session->logIn("u1");
  clock.advance(kHeartbeatTick);
  ASSERT_EQ(fake.count(), 1);

  heartbeat.stop();
  EXPECT_TRUE(fake.last().handle->cancelled);
  EXPECT_FALSE(heartbeat.isRunning());
  clock.advance(3 * kHeartbeatTick);
  EXPECT_EQ(fake.count(), 1);

  heartbeat.start();
  clock.advance(kHeartbeatTick / 2);
  // If this call began the interval again, the tick would come half an interval late. The advances
  // before and after it add up to exactly one interval from the first start, with the last
  // millisecond kept apart.
  heartbeat.start();  // already running: changes nothing
  clock.advance(kHeartbeatTick / 2 - 1);
  EXPECT_EQ(fake.count(), 1);
  clock.advance(1);
  EXPECT_EQ(fake.count(), 2);
  // Request 1 was never answered, so the next tick sends nothing.
  clock.advance(kHeartbeatTick);
  EXPECT_EQ(fake.count(), 2) << "still in flight";
}

TEST_F(HeartbeatManageTest, AnswersSetTheCountsEveryTimeAndPostOnlyWhatTheyReport) {
  session->logIn("u1");
  QList<qint64> messageCounts;
  QObject screen;  // goes before messageCounts does
  heartbeat.newMessageNumberObservable().observe(&screen, [&](qint64 v) { messageCounts << v; });

  clock.advance(kHeartbeatTick);
  // Both are news here: three messages are waiting, and the online state goes from false to true.
  // The next answer is online too, so it posts only about its notices.
  EXPECT_EQ(answerAndCollect(0, heartbeatAnswer(3, 0, true)), QStringList({"HasNewMessage", "MxyOnlineStatusChange"}));
  EXPECT_EQ(heartbeat.newMessageNumber(), 3);
  EXPECT_TRUE(heartbeat.isMxyOnline());

  clock.advance(kHeartbeatTick);
  EXPECT_EQ(answerAndCollect(1, heartbeatAnswer(0, 2, true)), QStringList({"HasNewNotice"}));
  EXPECT_EQ(heartbeat.newNoticeNumber(), 2);

  clock.advance(kHeartbeatTick);
  EXPECT_EQ(answerAndCollect(2, heartbeatAnswer(0, 2, true)), QStringList({"HasNewNotice"})) << "posted again while unread";

  // The star home page changed the state between ticks; an answer that agrees posts nothing.
  heartbeat.setIsMxyOnline(false);
  clock.advance(kHeartbeatTick);
  EXPECT_EQ(answerAndCollect(3, heartbeatAnswer(0, 0, false)), QStringList());

  // The first 0 is the value handed over on subscribing; the other four come from the four
  // answers, 3, 0, 0 and 0.
  EXPECT_EQ(messageCounts, QList<qint64>({0, 3, 0, 0, 0})) << "observers hear every answer, changed or not";
}

}  // namespace
