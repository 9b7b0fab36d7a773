/*
 * Sends requests through the shared engine to the fixture's sample server and checks that the
 * activity indicator goes on while a transfer runs and off again with its outcome. One loop covers
 * an answer, an HTTP error and a cancel; a last request runs with the indicator disabled. The
 * indicator and its count are shared, so each transfer has to end before the next one starts.
 */
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "NetLayerOutcome.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QJsonObject>

namespace {

using NetworkActivityTest = SampleServerFixture;

enum class Ending { Answered, HttpError, Cancelled };

TEST_F(NetworkActivityTest, ATransferShowsTheIndicatorUntilItsOutcomeIsDelivered) {
  server().addOperation("echo", [](SampleOperationRequest&) { return SampleOperationResult::ok(QJsonObject{}); });
  server().answerHttpError("broken", 500, "down", "text/plain");
  auto& indicator = NetworkActivityIndicatorManager::sharedManager();
  indicator.setEnabled(true);
  QList<bool> shown;
  QObject owner;
  indicator.isNetworkActivityIndicatorVisible().observe(&owner, [&shown](bool visible) { shown << visible; });

  for (const auto& [ending, path] : {std::pair{Ending::Answered, "echo"}, std::pair{Ending::HttpError, "broken"},
                                     std::pair{Ending::Cancelled, "echo"}}) {
    SCOPED_TRACE(path);
    shown.clear();
    NetLayerOutcome outcome;
    NetRequestHandle handle = HttpEngineOfAFNetworkingSingleton::sharedInstance().requestDomainBeanWithUrlString(
        urlFor(path), "POST", {}, {}, nullptr, 0, outcome.successed(), outcome.failed());
    // Waits for the count first, so that the cancel below hits a transfer that is already counted.
    ASSERT_TRUE(waitUntil([&] { return indicator.activityCount() == 1; }));
    if (ending == Ending::Cancelled) handle->cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    // A cancelled transfer has to report as well, through failed().
    EXPECT_EQ(outcome.succeeded, ending == Ending::Answered);
    EXPECT_EQ(indicator.activityCount(), 0);
    EXPECT_EQ(shown, (QList<bool>{true, false}));
  }

  // Switched off, running transfers are still counted but not shown.
  indicator.setEnabled(false);
  // Drops whatever disabling the indicator itself reported, so that only the transfer could fill
  // the list.
  shown.clear();
  NetLayerOutcome outcome;
  HttpEngineOfAFNetworkingSingleton::sharedInstance().requestDomainBeanWithUrlString(
      urlFor("echo"), "POST", {}, {}, nullptr, 0, outcome.successed(), outcome.failed());
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(indicator.activityCount(), 0);
}

}  // namespace
