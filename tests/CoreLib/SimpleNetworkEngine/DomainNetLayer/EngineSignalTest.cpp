// The signal forms: one request per subscription, disposal cancels, immediate failures arrive
// inside subscribe().

#include "EngineTestFixture.h"

namespace {

// What one subscription heard. The callbacks write into it through a reference, so it must outlive
// the last event the signal can deliver.
struct Received {
  QStringList events;
  std::shared_ptr<BaseModel> value;
  std::optional<ErrorBean> error;
};

// Ignoring the returned Disposable does not cancel the request: the first test drops both and
// still expects its answers.
Disposable subscribe(const SimpleNetworkEngineSingleton::NetRespondBeanSignal& signal, Received& into) {
  return signal.subscribe(
      [&into](const std::shared_ptr<BaseModel>& value) {
        into.events.append("next");
        into.value = value;
      },
      [&into](const ErrorBean& error) {
        into.events.append("error");
        into.error = error;
      },
      [&into] { into.events.append("completed"); });
}

TEST_F(EngineTest, EachSubscriptionSendsItsOwnRequest) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"first"}})"));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"second"}})"));
  const auto signal = engine().signalForNetRequestDomainBean(std::make_shared<ProbeNetRequestBean>("t1"));
  // Building the signal sends nothing; a request leaves only when somebody subscribes.
  EXPECT_TRUE(netLayer->sentRequests().isEmpty());

  Received first, second;
  subscribe(signal, first);
  subscribe(signal, second);
  // Gives the scheduler a turn without moving the clock, which is enough for answers scripted
  // without a delay.
  scheduler.advance(0);

  EXPECT_EQ(netLayer->sentRequests().size(), 2);
  EXPECT_EQ(first.events, QStringList({"next", "completed"}));
  EXPECT_EQ(second.events, QStringList({"next", "completed"}));
  EXPECT_EQ(std::dynamic_pointer_cast<ProbeNetRespondBean>(first.value)->name_, "first");
  EXPECT_EQ(std::dynamic_pointer_cast<ProbeNetRespondBean>(second.value)->name_, "second");
  // The fixture's log holds just the cache hook's entries here, one per answer, because "begin"
  // and "end" are written by the blocks of EngineTest::request(), which this test does not use.
  EXPECT_EQ(events, QStringList({"cache", "cache"}));
}

TEST_F(EngineTest, DisposingBeforeTheAnswerCancelsTheRequest) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100));
  Received received;
  Disposable subscription =
      subscribe(engine().signalForNetRequestDomainBean(std::make_shared<ProbeNetRequestBean>("t1"), true, 3), received);
  ASSERT_EQ(netLayer->handles().size(), 1);
  EXPECT_EQ(netLayer->sentRequests().first().operationPriority, 4);

  subscription.dispose();
  EXPECT_FALSE(netLayer->handles().first()->isBusy());
  // Moves the clock past the answer's delay of 100, so the empty logs below show that the answer
  // was dropped, not that it was still on its way.
  scheduler.advance(100);

  EXPECT_TRUE(received.events.isEmpty());
  // The cache hook must stay silent too, or a cancelled request could still change what is cached.
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(EngineTest, ImmediateFailureArrivesDuringSubscribe) {
  Received received;
  subscribe(engine().signalForNetRequestDomainBean(std::make_shared<UnknownNetRequestBean>()), received);

  // Checked without advancing the scheduler first: an error delivered on a later turn would leave
  // this list empty.
  EXPECT_EQ(received.events, QStringList({"error"}));
  EXPECT_EQ(received.error->errorCode(), 1001);
}

TEST_F(EngineTest, ServerRefusalArrivesAsTheSignalsError) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":300013,"msg":"金币不足"})"));
  Received received;
  subscribe(engine().signalForNetRequestDomainBean(std::make_shared<ProbeNetRequestBean>("t1"), 2), received);
  scheduler.advance(0);

  EXPECT_EQ(received.events, QStringList({"error"}));
  // The refused answer's own status becomes the error code.
  EXPECT_EQ(received.error->errorCode(), 300013);
}

}  // namespace
