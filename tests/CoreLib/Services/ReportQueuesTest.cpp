/*
 * Drives the post report queue and the online time counter with a virtual clock, a fake sender and
 * a fake login, so no time passes and no network is used. Calls put entries into a waiting queue,
 * advancing the clock by one interval sends the oldest, and the test inspects the captured bean or
 * answers it. The online counter is kept in the user defaults as well as in memory, so tests check
 * both.
 */
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Welfare/ReportNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRequestBean.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "FakeLoginSession.h"
#include "FakeRequestSender.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedUserDefaults/ScopedUserDefaults.h"

// Each test makes the services itself, on its first use of them as start-up would, and they go with
// it; so does the count they keep in the user defaults.
namespace {

struct ReportQueuesTest : ::testing::Test {
  // Members are destroyed in reverse order, so the guards of the two services end first, while the
  // clock, defaults, sender and session they may use still exist.
  ScopedVirtualScheduler clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  ScopedUserDefaults defaults;
  FakeRequestSender fake;
  ScopedFakeLoginSession session;
  ScopedFreshSingleton<SubmitReportManage> reportsOfPosts;
  ScopedFreshSingleton<UserOnlineTimeReportManageSingleton> onlineTime;
};

TEST_F(ReportQueuesTest, APostIsReportedOncePerRunAndEmptyIdsAreRefusedWithALogLine) {
  QStringList logged;
  const Log::Sink previous = Log::setSink([&](const QString& line) { logged << line; });
  SubmitReportManage& reports = SubmitReportManage::sharedInstance();
  reports.start();

  EXPECT_FALSE(reports.contains("p1"));
  reports.reportPostsById("p1");
  reports.reportPostsById("p1");
  reports.reportPostsById("p2");
  reports.reportPostsById("");
  EXPECT_FALSE(reports.contains(""));
  // The sink writes to a local list, so it is put back before the first ASSERT that could leave
  // the test early.
  Log::setSink(previous);

  EXPECT_TRUE(reports.contains("p1"));
  // The newest entry stands first and the oldest last, so p1 is the one sent at the first tick.
  // The second p1 added nothing.
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p2", "p1"}));
  // One line comes from reporting the empty id and one from asking contains about it.
  EXPECT_EQ(logged, QStringList({"入参 postsId 为空.", "入参 postsId 为空."}));

  clock.advance(WaitingQueueSender::kIntervalMs - 1);
  EXPECT_EQ(fake.count(), 0) << "nothing before the first tick";
  clock.advance(1);
  ASSERT_EQ(fake.count(), 1);
  ASSERT_TRUE(fake.beanAt<ReportNetRequestBean>(0));
  EXPECT_EQ(fake.beanAt<ReportNetRequestBean>(0)->postsId(), "p1");
  fake.accept(0);
  EXPECT_TRUE(reports.contains("p1")) << "a sent report is still remembered";
  reports.reportPostsById("p1");
  // The accepted p1 has left the queue, and reporting it again does not bring it back.
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p2"}));
}

TEST_F(ReportQueuesTest, ThirtyPointsQueueOneReportForTheUserOfThatMoment) {
  session->logIn("u1");
  UserOnlineTimeReportManageSingleton& online = UserOnlineTimeReportManageSingleton::sharedInstance();
  // One point short of a report: 29 are only counted, the 30th resets the count to 0 and queues
  // the user.
  for (int i = 0; i < 29; ++i) online.point();
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 29);
  EXPECT_TRUE(online.waitingQueue().isEmpty());

  online.point();
  EXPECT_EQ(online.pointCounter(), 0);
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 0);
  EXPECT_EQ(online.waitingQueue(), QStringList({"u1"}));

  session->logIn("u2");  // the queued report still names the user it was counted for
  clock.advance(WaitingQueueSender::kIntervalMs);
  ASSERT_EQ(fake.count(), 1);
  ASSERT_TRUE(fake.beanAt<UserOnlineTimeReportNetRequestBean>(0));
  EXPECT_EQ(fake.beanAt<UserOnlineTimeReportNetRequestBean>(0)->userId(), "u1");
}

TEST_F(ReportQueuesTest, TheCountCarriesOverFromTheLastLaunch) {
  // Stored before the first sharedInstance(), since the service takes over the count when it is
  // created; one more point then makes 30.
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(29);
  session->logIn("u1");
  UserOnlineTimeReportManageSingleton& online = UserOnlineTimeReportManageSingleton::sharedInstance();
  EXPECT_EQ(online.pointCounter(), 29);
  online.point();
  EXPECT_EQ(online.waitingQueue(), QStringList({"u1"}));
}

TEST_F(ReportQueuesTest, NoPointInTheBackgroundOrWithoutAUserAndResetWritesZero) {
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(7);
  UserOnlineTimeReportManageSingleton& online = UserOnlineTimeReportManageSingleton::sharedInstance();
  online.point();  // nobody logged in
  session->logIn("u1");
  ProjectHelper::applicationDidEnterBackground();
  online.point();
  ProjectHelper::applicationWillEnterForeground();
  EXPECT_EQ(online.pointCounter(), 7);
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 7);

  // The count goes from 7 to 8, which shows that the two ignored points were not merely delayed
  // and that counting resumes in the foreground.
  online.point();
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 8);
  online.reset();
  EXPECT_EQ(online.pointCounter(), 0);
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 0);
}

}  // namespace
