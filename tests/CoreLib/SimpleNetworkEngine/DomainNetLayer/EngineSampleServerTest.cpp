// The engine over the real HTTP layer, talking to the sample server on 127.0.0.1.

#include "EngineTestFixture.h"

#include "support/SampleServerFixture/SampleServerFixture.h"

namespace {

// Sends requests from the engine through real HTTP to a sample server and checks both ends: what
// the server received and what the caller's blocks were given. Each test first tells the server
// how to answer "probe", then sends and waits for the real event loop, as no virtual clock is
// involved. The blocks write to events, received and receivedError, which the tests read once the
// wait is over.
class EngineOverHttp : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // A null transport makes the engine use its own HTTP layer. The fixed device facts make values
    // such as the version code "210" predictable. The base SetUp comes first, since the seams
    // belong to that fixture.
    seams().useTransport(nullptr).useDeviceFacts(std::make_shared<FixedDeviceFacts>());
  }

  void send(const NetRequestBeanPtr& bean) {
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        bean, [this] { events.append("begin"); },
        [this](const std::shared_ptr<BaseModel>& bean) {
          events.append("succeeded");
          received = std::dynamic_pointer_cast<ProbeNetRespondBean>(bean);
        },
        [this](const ErrorBean& error) {
          events.append("failed");
          receivedError = error;
        },
        [this] { events.append("end"); });
    // Waits for "end", the last block in either outcome. The events must not hold an "end" from an
    // earlier request, or the wait is over at once. If it times out, the ASSERT leaves send() but
    // not the calling test.
    ASSERT_TRUE(waitUntil([this] { return events.contains("end"); }));
  }

  QStringList events;
  std::shared_ptr<ProbeNetRespondBean> received;
  std::optional<ErrorBean> receivedError;
};

TEST_F(EngineOverHttp, PostsTheParametersAndBuildsTheResponseBean) {
  server().addOperation("probe", [](SampleOperationRequest& request) {
    // Sends the topic id back as the name, so the bean shows that the Chinese text survived the
    // way to the server and back.
    return SampleOperationResult::ok(QJsonObject{{"name", request.field("topicId")}, {"count", 2}});
  });

  send(std::make_shared<ProbeNetRequestBean>("话题1"));

  EXPECT_EQ(events, QStringList({"begin", "succeeded", "end"}));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->name_, QString::fromUtf8("话题1"));
  EXPECT_EQ(received->count_, 2);
  const auto sent = server().lastRequestTo("probe");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->method, "POST");
  EXPECT_EQ(sent->fields.value("deviceType"), "iOS");
  EXPECT_EQ(sent->fields.value("appVersionCode"), "210");
}

TEST_F(EngineOverHttp, SignalDeliversTheAnswerAndCompletes) {
  server().addOperation("probe", [](SampleOperationRequest&) {
    return SampleOperationResult::ok(QJsonObject{{"name", "signal"}});
  });

  SimpleNetworkEngineSingleton::sharedInstance()
      .signalForNetRequestDomainBean(std::make_shared<ProbeNetRequestBean>("t1"))
      .subscribe(
          [this](const std::shared_ptr<BaseModel>& bean) {
            events.append("next");
            received = std::dynamic_pointer_cast<ProbeNetRespondBean>(bean);
          },
          [this](const ErrorBean&) { events.append("error"); }, [this] { events.append("completed"); });
  // "next" alone isn't the end of the signal; the wait goes on until "error" or "completed"
  // follows.
  ASSERT_TRUE(waitUntil([this] { return !events.isEmpty() && events.last() != "next"; }));

  EXPECT_EQ(events, QStringList({"next", "completed"}));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->name_, "signal");
}

TEST_F(EngineOverHttp, ServerRefusalsReachTheCallerWithTheirCodes) {
  server().answerStatus("probe", 300013, QString::fromUtf8("金币不足"));
  send(std::make_shared<ProbeNetRequestBean>("t1"));
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), 300013);
  EXPECT_EQ(receivedError->errorMessage(), QString::fromUtf8("金币不足"));

  // send() waits for an "end" in this list, so the first request's events have to go before the
  // second is sent.
  events.clear();
  server().answerHttpError("probe", 500);
  send(std::make_shared<ProbeNetRequestBean>("t1"));
  EXPECT_EQ(events, QStringList({"begin", "failed", "end"}));
  EXPECT_EQ(receivedError->errorCode(), 500);
}

}  // namespace
