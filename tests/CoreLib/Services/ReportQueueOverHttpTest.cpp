// The report queue over the real engine and HTTP layer, against the sample server on 127.0.0.1.

#include <gtest/gtest.h>

#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

namespace {

class ReportQueueOverHttp : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams.useServerBaseUrl(baseUrl()).useTransport(nullptr);
    // Reports of posts the server no longer has are refused, so are those it fails on with a status
    // that looks like an HTTP status or a platform code; every other report is accepted.
    server().addOperation("reportactivity", [](SampleOperationRequest& request) {
      if (request.field("postId") == "gone") return SampleOperationResult::fail(300008, "帖子已被删除");
      if (request.field("postId") == "broken") return SampleOperationResult::fail(500, "内部错误");
      if (request.field("postId") == "negative") return SampleOperationResult::fail(-1, "");
      return SampleOperationResult::ok(QJsonObject{});
    });
    reports.start();
  }

  // One tick, then the answer of whatever it sent.
  void tick() {
    clock.advance(WaitingQueueSender::kIntervalMs);
    ASSERT_TRUE(waitUntil([this] { return !reports.netRequestHandleForReport() || !reports.netRequestHandleForReport()->isBusy(); }));
    clock.runPending();
  }

  QStringList reportedPostIds() {
    QStringList ids;
    for (const auto& request : server().requestsTo("reportactivity")) ids << request.fields.value("postId");
    return ids;
  }

  ScopedEngineSeams seams;
  ScopedVirtualScheduler clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  // A run of its own: no post reported yet, the timer on this test's clock.
  ScopedFreshSingleton<SubmitReportManage> freshReports;
  SubmitReportManage& reports = SubmitReportManage::sharedInstance();
};

TEST_F(ReportQueueOverHttp, ARefusedReportIsDroppedAndAFailedOneRetriedBeforeNewerOnes) {
  reports.reportPostsById("gone");
  reports.reportPostsById("p2");
  reports.reportPostsById("p3");

  tick();  // refused with an answer: dropped
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p3", "p2"}));

  server().answerHttpError("reportactivity", 502);
  tick();  // no usable answer: kept
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p3", "p2"}));

  server().clearOverrides();
  tick();
  tick();
  tick();  // nothing left to send
  EXPECT_TRUE(reports.waitingQueue().isEmpty());
  EXPECT_EQ(reportedPostIds(), QStringList({"gone", "p2", "p2", "p3"}));
}

TEST_F(ReportQueueOverHttp, AnEnvelopeRefusalIsFinalWhateverItsStatusButAnHttp500IsNot) {
  reports.reportPostsById("broken");
  reports.reportPostsById("negative");
  reports.reportPostsById("p2");

  tick();
  tick();  // both refused in the envelope: dropped
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p2"}));

  server().answerHttpError("reportactivity", 500);
  tick();  // the HTTP layer's 500 carries no envelope: kept
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p2"}));

  server().clearOverrides();
  tick();
  EXPECT_TRUE(reports.waitingQueue().isEmpty());
  EXPECT_EQ(reportedPostIds(), QStringList({"broken", "negative", "p2", "p2"}));
}

TEST_F(ReportQueueOverHttp, ASuccessAnswerWithoutDataCountsAsAccepted) {
  reports.reportPostsById("p1");
  reports.reportPostsById("p2");
  server().answerBody("reportactivity", R"({"status":1,"msg":""})");

  tick();  // the engine fails it for the missing data, but the server took the report
  EXPECT_EQ(reports.waitingQueue(), QStringList({"p2"}));

  server().clearOverrides();
  tick();
  EXPECT_TRUE(reports.waitingQueue().isEmpty());
  EXPECT_EQ(reportedPostIds(), QStringList({"p1", "p2"}));
}

}  // namespace
