// Stub mode: canned answers two seconds after the request, through the same side effects.

#include "EngineTestFixture.h"

namespace {

class EngineStub : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Stub mode without a canned answer; a test that wants one calls useStub() again with its own
    // function.
    seams.useStub({});
  }
};

TEST_F(EngineStub, CannedAnswerArrivesAfterTwoSecondsWithoutTheTransport) {
  auto canned = std::make_shared<ProbeNetRespondBean>();
  seams.useStub([canned](const NetRequestBeanPtr&) { return canned; });

  const NetRequestHandle handle = request(std::make_shared<ProbeNetRequestBean>("t1"));
  EXPECT_TRUE(handle->isBusy());
  scheduler.advance(1999);
  // One millisecond before the two seconds are up, only the begin block has run.
  EXPECT_EQ(events, QStringList({"begin"}));
  scheduler.advance(1);

  EXPECT_EQ(events, QStringList({"begin", "cache", "succeeded", "end"}));
  // Compares pointers: the block must receive the very object the stub function returned.
  EXPECT_EQ(received, canned);
  EXPECT_FALSE(handle->isBusy());
  EXPECT_TRUE(netLayer->sentRequests().isEmpty());
}

TEST_F(EngineStub, MissingCannedAnswerFailsWithTheClassName) {
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(2000);

  // There is no "cache" entry, since a failure leaves the cache hook out, but "end" still follows.
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), 1001);
  EXPECT_EQ(receivedError->errorMessage(), QString::fromUtf8("调用桩数据失败(ProbeNetRequestBean)."));
}

TEST_F(EngineStub, CancelledStubRequestHearsNothing) {
  request(std::make_shared<ProbeNetRequestBean>("t1"))->cancel();
  scheduler.advance(2000);

  // "begin" was logged before cancel() took effect; afterwards even "end" stays away.
  EXPECT_EQ(events, QStringList({"begin"}));
}

}  // namespace
