// The error report record: made only with a user logged in, from the device facts and the user.

#include "EngineTestFixture.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleErrorReport.h"
#include "Platform/Runtime/VirtualScheduler.h"

namespace {

TEST(SimpleErrorReport, IsMadeOnlyWithAUserLoggedIn) {
  // The virtual clock stands at this moment, which is what lets createTime be compared exactly, as
  // "2026-03-04 05:06:07".
  ScopedVirtualScheduler scheduler(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  // The test keeps its own pointer to the session it hands to the seams, so it can log a user in
  // between the two calls.
  auto session = std::make_shared<FakeNetRequestSession>();
  ScopedEngineSeams seams;
  seams.useSession(session).useDeviceFacts(std::make_shared<FixedDeviceFacts>());

  // Without a user the report is refused although all its other arguments are filled in.
  EXPECT_FALSE(SimpleErrorReport::reportErrorWithRequestInterface("TopicListNetRequestBean", "Engine.cpp", 12, "boom",
                                                                  "body"));

  session->user = NetRequestSessionUser{"u1", "tok", "阿星"};
  const auto record =
      SimpleErrorReport::reportErrorWithRequestInterface("TopicListNetRequestBean", "Engine.cpp", 12, "boom", {});

  ASSERT_TRUE(record);
  // Compares the whole object, so an extra or absent key fails too. The empty last argument must
  // appear as "remark":"" and not be dropped.
  const QJsonObject expected{
      {"requestInterface", "TopicListNetRequestBean"}, {"versionName", "2.1"}, {"versionCode", "210"},
      {"fileName", "Engine.cpp"}, {"lineNumber", 12}, {"error", "boom"}, {"remark", ""}, {"sysVersion", "12.0"},
      {"deviceId", "device-1"}, {"deviceType", "iOS"}, {"deviceModel", "Phone"}, {"userId", "u1"},
      {"token", "tok"}, {"nickname", QString::fromUtf8("阿星")}, {"createTime", "2026-03-04 05:06:07"}};
  EXPECT_EQ(*record, expected);
}

}  // namespace
