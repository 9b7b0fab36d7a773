// The order of begin, side effects, succeeded or failed, and end, in every way a request can end.

#include "EngineTestFixture.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"

namespace {

// Checks the order of the blocks by letting the caller's blocks and the side effects write to one
// events list while a virtual clock decides when answers arrive. It starts with requests that fail
// before the call returns, goes on to timed answers, transport failures and cancelling at
// different moments, and ends with what the side effects learn: who was logged in, which request
// was sent first, and when a request has ended. Answers are scripted before the request is sent,
// and requests take them in that order.
struct ImmediateFailureCase {
  const char* name;
  // A function, so that the bean is made when the test runs and not during static initialisation,
  // where the table itself is built.
  std::function<NetRequestBeanPtr()> bean;
  bool transportStartsNothing;
  qint64 code;
  QString message;
  // Is 1 just for the row where the request does reach the transport, which then starts nothing;
  // the others fail before the transport is asked.
  int requestsSent;
};

// Puts the class name in place of the message's placeholder. Messages without a placeholder skip
// arg(), which would print a warning for them.
QString text(const char* utf8, const char* className = nullptr) {
  return className ? QString::fromUtf8(utf8).arg(className) : QString::fromUtf8(utf8);
}

// 1001 stands in three rows and 1002 in two, so the code alone doesn't name the cause; the test
// compares the message as well.
const ImmediateFailureCase kImmediateFailures[] = {
    {"NoBean", [] { return NetRequestBeanPtr(); }, false, 1002, text(ErrorMessages::kNoRequestBean), 0},
    {"NoOperation", [] { return std::make_shared<UnknownNetRequestBean>(); }, false, 1001,
     text(ErrorMessages::kNoHelper, "UnknownNetRequestBean"), 0},
    {"NameWithoutSuffix", [] { return std::make_shared<ProbeRequest>(); }, false, 1001,
     text(ErrorMessages::kNoHelper, "ProbeRequest"), 0},
    {"BuilderRefuses", [] { return std::make_shared<ProbeNetRequestBean>(""); }, false, 1005,
     QString::fromUtf8(ErrorMessages::kMissingParameterPrefix) + "topicId", 0},
    {"EmptyPath", [] { return std::make_shared<NoPathNetRequestBean>(); }, false, 1002,
     text(ErrorMessages::kNoUrl, "NoPathNetRequestBean"), 0},
    {"TransportStartsNothing", [] { return std::make_shared<ProbeNetRequestBean>("t1"); }, true, 1001,
     text(ErrorMessages::kNoNetLayerHandle, "ProbeNetRequestBean"), 1},
};

class EngineImmediateFailure : public EngineTest, public ::testing::WithParamInterface<ImmediateFailureCase> {};

TEST_P(EngineImmediateFailure, AllBlocksRunBeforeTheCallReturns) {
  const ImmediateFailureCase& c = GetParam();
  // Has to be set before the request, as the failure happens inside the call.
  netLayer->setStartsTransfers(!c.transportStartsNothing);

  const NetRequestHandle handle = request(c.bean());

  // The clock hasn't moved yet, so all three blocks must have run inside the call itself.
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), c.code);
  EXPECT_EQ(receivedError->errorMessage(), c.message);
  // Even a request that failed at once hands back a handle, so the caller can ask it or cancel it
  // like any other.
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->isBusy());
  // Cancelling a finished request must change nothing: it adds no event, as the count of 3 at the
  // end confirms.
  handle->cancel();
  EXPECT_FALSE(handle->isBusy());
  EXPECT_EQ(netLayer->sentRequests().size(), c.requestsSent);
  // Gives anything that was wrongly left on the scheduler time to show up as a fourth event.
  scheduler.advance(10000);
  EXPECT_EQ(events.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineImmediateFailure, ::testing::ValuesIn(kImmediateFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AnswerRunsSideEffectsBeforeSucceededThenEnd) {
  // The count comes as the text "7" and has to end up as the number 7 in the bean.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"n","count":"7"}})", 500));
  const NetRequestHandle handle = request(std::make_shared<ProbeNetRequestBean>("t1"));
  EXPECT_EQ(events, QStringList({"begin"}));
  EXPECT_TRUE(handle->isBusy());

  // One short of the answer's delay of 500: nothing may have happened yet. The single step after
  // it brings the answer.
  scheduler.advance(499);
  EXPECT_EQ(events, QStringList({"begin"}));
  scheduler.advance(1);
  EXPECT_EQ(events, QStringList({"begin", "cache", "succeeded", "end"}));
  EXPECT_FALSE(handle->isBusy());
  auto bean = std::dynamic_pointer_cast<ProbeNetRespondBean>(received);
  ASSERT_TRUE(bean);
  EXPECT_EQ(bean->count_, 7);
}

TEST_F(EngineTest, TransportFailureCarriesThePlatformCodeAndDescription) {
  PlatformError timedOut;
  timedOut.code = -1001;
  timedOut.localizedDescription = "The request timed out.";
  // Both answers are queued up front. The first request takes the timeout with its delay of 60000,
  // the second takes the HTTP status, which is due at once.
  netLayer->enqueueAnswer(ScriptedNetLayer::failure(timedOut, 60000));
  netLayer->enqueueAnswer(ScriptedNetLayer::httpStatus(404));

  request(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(60000);
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), -1001);
  EXPECT_EQ(receivedError->errorMessage(), "The request timed out.");

  // Only the events are cleared; the second failure replaces receivedError, as the code 404 shows.
  events.clear();
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(0);
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), 404);
  EXPECT_EQ(receivedError->domain(), "HTTP_ERROR");
}

TEST_F(EngineTest, CancelBeforeTheAnswerSilencesEverythingAfterBegin) {
  PlatformError failure;
  failure.code = -1009;
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100));
  netLayer->enqueueAnswer(ScriptedNetLayer::failure(failure, 100));

  // One request would have succeeded and the other failed, so both paths are shown to be silent
  // after a cancel.
  request(std::make_shared<ProbeNetRequestBean>("answered"))->cancel();
  request(std::make_shared<ProbeNetRequestBean>("failing"))->cancel();
  scheduler.advance(100);

  // "cache" is missing too: an answer to a request cancelled earlier doesn't reach the side
  // effects.
  EXPECT_EQ(events, QStringList({"begin", "begin"}));
}

TEST_F(EngineTest, CancelWhileTheAnswerIsProcessedKeepsSideEffectsButSilencesTheCaller) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100));
  const NetRequestHandle handle = request(std::make_shared<ProbeNetRequestBean>("t1"));
  // Cancels from inside the side effects, between "cache" and "succeeded". The side effects have
  // already happened by then, but neither "succeeded" nor "end" may follow.
  onCache = [handle] { handle->cancel(); };
  scheduler.advance(100);

  EXPECT_EQ(events, QStringList({"begin", "cache"}));
}

TEST_F(EngineTest, RequestWithoutBlocksStillAppliesSideEffects) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})"));
  // Calls the engine directly, since the fixture's request() passes blocks that write to events.
  engine().requestDomainBeanWithRequestDomainBean(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(0);

  EXPECT_EQ(events, QStringList({"cache"}));
}

// The side effects tell an answer that set out before a logout from one of the user logged in now.
TEST_F(EngineTest, TheCacheHearsWhoWasLoggedInWhenTheRequestWasSent) {
  session->user = NetRequestSessionUser{"u1", "u1", "星星"};
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"a"}})", 100));
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  session->user.reset();  // logged out while the request runs
  scheduler.advance(100);
  ASSERT_EQ(events, QStringList({"begin", "cache", "succeeded", "end"}));
  // The user is noted when the request is sent; nobody is logged in any more when this answer
  // arrives.
  EXPECT_EQ(cachedSentForUserId, "u1");

  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"b"}})", 100));
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  session->user = NetRequestSessionUser{"u2", "u2", "月月"};  // logged in while it runs
  scheduler.advance(100);
  // The other way round: sent by nobody, answered while u2 is logged in. The side effects must
  // hear an empty id, not "u2".
  EXPECT_EQ(cachedSentForUserId, QString());
}

// Answers overtake one another on the way back; the side effects still know which request went out
// first.
TEST_F(EngineTest, TheCacheHearsTheOrderInWhichRequestsWereSentWhateverOrderTheyAnswerIn) {
  // The first request is answered at 300 and the second at 100, so one advance of 300 brings both,
  // the second one first.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 300));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100));
  request(std::make_shared<ProbeNetRequestBean>("first"));
  request(std::make_shared<ProbeNetRequestBean>("second"));
  scheduler.advance(300);
  ASSERT_EQ(cachedSentOrders.size(), 2u);
  // The entries lie in the order of the answers, so index 0 belongs to the request sent second.
  const quint64 second = cachedSentOrders[0];
  const quint64 first = cachedSentOrders[1];
  EXPECT_LT(first, second) << "heard second, sent first";

  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})"));
  request(std::make_shared<ProbeNetRequestBean>("third"));
  scheduler.advance(0);
  ASSERT_EQ(cachedSentOrders.size(), 3u);
  EXPECT_GT(cachedSentOrders[2], second) << "a request sent later counts later";
}

// A request sent with side effects is in flight until it ends, however it ends; the side effects hear
// its end once, after its answer's side effects and before its caller hears. A request sent without
// side effects is never in flight.
TEST_F(EngineTest, ARequestIsInFlightUntilItsEndWhichTheSideEffectsHearBeforeTheCaller) {
  PlatformError lost;
  lost.code = -1005;
  // AndCancelled also sends with side effects and then cancels before the clock moves.
  enum class Sent { WithSideEffects, WithoutSideEffects, AndCancelled };
  // Optional, so that a row can install canned answers and the end of the loop can take them away
  // again. It stands above the table because two rows capture it by reference.
  std::optional<ScopedEngineSeams> caseSeams;  // canned answers, for one case
  const struct {
    const char* name;
    std::function<void()> prepare;  // what answers the request
    Sent sent;
    // True even for the cancelled rows: a cancel alone doesn't end the request at once. It is
    // false when the transport starts nothing, as the request has then ended before the call
    // returns.
    bool inFlightOnceSent;
    bool callerHears;
  } cases[] = {
      {"answered",
       [this] { netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{"name":"a"}})", 100)); },
       Sent::WithSideEffects, true, true},
      {"refused",
       [this] { netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":0,"msg":"no"})", 100)); },
       Sent::WithSideEffects, true, true},
      {"an answer that is not JSON",
       [this] { netLayer->enqueueAnswer(ScriptedNetLayer::body("<html>", 100)); }, Sent::WithSideEffects,
       true, true},
      {"its connection lost", [this, &lost] { netLayer->enqueueAnswer(ScriptedNetLayer::failure(lost, 100)); },
       Sent::WithSideEffects, true, true},
      {"cancelled",
       [this] { netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100)); },
       Sent::AndCancelled, true, false},
      {"the transport starts nothing", [this] { netLayer->setStartsTransfers(false); },
       Sent::WithSideEffects, false, true},
      {"a canned answer",
       [&caseSeams] {
         caseSeams.emplace().useStub([](const NetRequestBeanPtr&) { return std::make_shared<ProbeNetRespondBean>(); });
       },
       Sent::WithSideEffects, true, true},
      {"a cancelled canned answer", [&caseSeams] { caseSeams.emplace().useStub({}); }, Sent::AndCancelled, true, false},
      {"sent without side effects",
       [this] { netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":{}})", 100)); },
       Sent::WithoutSideEffects, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the row that switches transfers off; the rows share one transport.
    netLayer->setStartsTransfers(true);
    c.prepare();
    endedRequests.clear();
    const auto bean = std::make_shared<ProbeNetRequestBean>("t1");
    // Compares addresses, so another request with the topic "t1" wouldn't count. The bean lives
    // for the whole round, which keeps its address from being reused.
    const auto isThisRequest = [&bean](const NetRequestBean& request) { return &request == bean.get(); };
    // Stays empty if the caller hears nothing. Otherwise it holds how many ends had been recorded
    // at that moment: 1 means the side effects heard the end first, 0 that the caller was told too
    // early.
    std::optional<size_t> endsHeardByTheCaller;
    const auto hear = [&] { endsHeardByTheCaller = endedRequests.size(); };
    const auto succeeded = [&](const std::shared_ptr<BaseModel>&) { hear(); };
    const auto failed = [&](const ErrorBean&) { hear(); };
    const NetRequestHandle handle =
        c.sent == Sent::WithoutSideEffects
            ? engine().requestDomainBeanWithoutSideEffects(bean, {}, succeeded, failed, {})
            : engine().requestDomainBeanWithRequestDomainBean(bean, succeeded, failed);
    // Cancelled before the clock moves, so no answer has been processed yet.
    if (c.sent == Sent::AndCancelled) handle->cancel();
    EXPECT_EQ(engine().isAnyRequestInFlight(isThisRequest), c.inFlightOnceSent);

    // Long enough for the scripted delays of 100 and for the canned answers to finish.
    scheduler.advance(2000);
    EXPECT_FALSE(engine().isAnyRequestInFlight(isThisRequest));
    const size_t ends = c.sent == Sent::WithoutSideEffects ? 0 : 1;
    // An ASSERT, because the next line reads front(). Exactly one end is expected, so hearing it
    // twice fails as well.
    ASSERT_EQ(endedRequests.size(), ends);
    if (ends) EXPECT_EQ(endedRequests.front(), bean);
    EXPECT_EQ(endsHeardByTheCaller.has_value(), c.callerHears);
    if (endsHeardByTheCaller) EXPECT_EQ(*endsHeardByTheCaller, ends) << "the end is heard before the caller hears";
    // Puts the seams back before the next row, which would otherwise get a canned answer instead
    // of its scripted one.
    caseSeams.reset();
  }
}

// A transport torn down with a request still pending lets go of its blocks without calling them: the
// request is no longer in flight, though nothing ended it.
TEST_F(EngineTest, ARequestPendingInATransportThatIsGoneIsNoLongerInFlight) {
  const auto bean = std::make_shared<ProbeNetRequestBean>("t1");
  const auto isThisRequest = [&bean](const NetRequestBean& request) { return &request == bean.get(); };
  // No answer is queued, so the request stays pending in the transport.
  request(bean);
  ASSERT_TRUE(engine().isAnyRequestInFlight(isThisRequest));

  // The transport is destroyed once both the engine's seam and the fixture have let go of it, so
  // it takes this line and the next to tear it down.
  seams.useTransport(std::make_shared<ScriptedNetLayer>());
  netLayer.reset();
  EXPECT_FALSE(engine().isAnyRequestInFlight(isThisRequest));
  // The request is out of flight because its blocks were released; the side effects were not told
  // of an end.
  EXPECT_TRUE(endedRequests.empty());
}

}  // namespace
