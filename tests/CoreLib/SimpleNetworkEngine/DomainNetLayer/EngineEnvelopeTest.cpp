// What the engine makes of every kind of answer body: the response bean, or the exact error.

#include "EngineTestFixture.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "Platform/Runtime/NotificationCenter.h"

namespace {

// Feeds the engine one scripted answer body after another and checks what the caller gets: a
// response bean, or an error with an exact code and message. The table holds the bodies and their
// outcomes, and one parameterised test runs each row through the fixture's transport and virtual
// clock. The tests after it cover what a table of bodies can't show: the notification for an
// invalid token, the mark for a refusal by the server, and an operation that expects no response
// bean.
struct EnvelopeCase {
  const char* name;
  // Bytes rather than text, since some cases are deliberately not valid UTF-8.
  QByteArray body;
  // Success: the response's name field. Failure: the code and message.
  bool succeeds;
  QString name_;
  qint64 code;
  QString message;
};

// These three stand above kCases because the table copies them during static initialisation, which
// follows the order of definition within a file.
const QString kNoStatus = QString::fromUtf8(ErrorMessages::kNoStatus);
const QString kNoData = QString::fromUtf8(ErrorMessages::kNoData);
const QString kNotDictionary = QString::fromUtf8(ErrorMessages::kNotDictionary);

// Code and message are filled with 0 and a null text; the test doesn't read them for a success.
EnvelopeCase success(const char* name, QByteArray body, const char* beanName) {
  return {name, std::move(body), true, QString::fromUtf8(beanName), 0, {}};
}
EnvelopeCase failure(const char* name, QByteArray body, qint64 code, QString message) {
  return {name, std::move(body), false, {}, code, std::move(message)};
}

// The rows also fix the order of the checks. ServerStatusText has no data and still ends with
// 300008, so the status is judged before the data; MissingData reaches 2006 because its status is
// 1. A status may be a number or numeric text, while "ok", null and an object count as no status
// and give 2007.
const EnvelopeCase kCases[] = {
    success("StatusNumber", R"({"status":1,"msg":"","data":{"name":"a","count":3}})", "a"),
    success("StatusText", R"({"status":"1","data":{"name":"b"}})", "b"),
    success("EmptyData", R"({"status":1,"msg":"","data":{}})", ""),
    failure("MissingStatus", R"({"msg":"x","data":{}})", 2007, kNoStatus),
    failure("StatusNull", R"({"status":null,"data":{}})", 2007, kNoStatus),
    failure("StatusNotNumericText", R"({"status":"ok","data":{}})", 2007, kNoStatus),
    failure("StatusObject", R"({"status":{"code":1},"data":{}})", 2007, kNoStatus),
    failure("MissingData", R"({"status":1,"msg":"fine"})", 2006, kNoData),
    failure("DataNull", R"({"status":1,"data":null})", 2006, kNoData),
    failure("DataArray", R"({"status":1,"data":[1,2]})", 2006, kNoData),
    failure("ServerStatus", R"({"status":300013,"msg":"金币不足","data":{}})", 300013, QString::fromUtf8("金币不足")),
    failure("ServerStatusText", R"({"status":"300008","msg":"帖子已删除"})", 300008, QString::fromUtf8("帖子已删除")),
    failure("StatusZeroWithoutMessage", R"({"status":0})", 0, QString()),
    failure("JsonArray", R"([{"status":1}])", 2003, kNotDictionary),
    failure("BareNumber", "1", 2003, kNotDictionary),
    failure("MalformedJson", R"({"status":1,)", 2003, kNotDictionary),
    failure("EmptyBody", "", 2001, QString::fromUtf8(ErrorMessages::kNoResponseData)),
    failure("NotUtf8", "{\"status\":1,\"data\":{\"name\":\"\xff\xfe\"}}", 2002,
            QString::fromUtf8(ErrorMessages::kUnpackFailed)),
    // A UTF-16 surrogate written as UTF-8 bytes is no text either.
    failure("EncodedSurrogate", "{\"status\":1,\"data\":{\"name\":\"\xed\xa0\x80\"}}", 2002,
            QString::fromUtf8(ErrorMessages::kUnpackFailed)),
    // A leading byte order mark is not part of the text; alone it leaves no text at all.
    success("ByteOrderMark", "\xef\xbb\xbf{\"status\":1,\"data\":{\"name\":\"c\"}}", "c"),
    failure("ByteOrderMarkAlone", "\xef\xbb\xbf", 2002, QString::fromUtf8(ErrorMessages::kUnpackFailed)),
};

// EngineTest is also used on its own with TEST_F, so the parameter is added here instead of in the
// shared fixture.
class EngineEnvelope : public EngineTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EngineEnvelope, AnswerBecomesBeanOrExactError) {
  const EnvelopeCase& c = GetParam();
  // The answer is due after 100, which is just what the clock is advanced by below.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(c.body, 100));
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(100);

  if (c.succeeds) {
    // An ASSERT, so that a failed request stops here and its missing bean isn't read.
    ASSERT_EQ(events, QStringList({"begin", "cache", "succeeded", "end"}));
    auto bean = std::dynamic_pointer_cast<ProbeNetRespondBean>(received);
    ASSERT_TRUE(bean);
    EXPECT_EQ(bean->name_, c.name_);
  } else {
    // A refused answer leaves the caches alone.
    ASSERT_EQ(events, QStringList({"begin", "failed", "end"}));
    // The ASSERT on the events comes first because receivedError is an optional, which is empty if
    // "failed" never ran.
    EXPECT_EQ(receivedError->errorCode(), c.code);
    EXPECT_EQ(receivedError->errorMessage(), c.message);
    // Qt compares a null QString and an empty one as equal, so the line above can't tell a missing
    // msg from an empty one. StatusZeroWithoutMessage expects the null text.
    EXPECT_EQ(receivedError->errorMessage().isNull(), c.message.isNull());
  }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EngineEnvelope, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, InvalidTokenIsAnnouncedAfterTheCallerHeardOfTheFailure) {
  QObject owner;
  // The notification is written to the same list as the caller's blocks, so its place after "end"
  // can be compared directly.
  NotificationCenter::defaultCenter().addObserver(&owner, "TokenInvalid", nullptr,
                                                  [this](const Notification&) { events.append("TokenInvalid"); });
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":300011,"msg":"请重新登录"})"));
  request(std::make_shared<ProbeNetRequestBean>("t1"));
  scheduler.advance(0);

  EXPECT_EQ(events, QStringList({"begin", "failed", "end", "TokenInvalid"}));
  EXPECT_EQ(receivedError->errorCode(), 300011);
  EXPECT_EQ(receivedError->errorMessage(), QString::fromUtf8("请重新登录"));
}

// Only an envelope's own status refusing the request marks the server's refusal; the queues drop
// such requests and send every other failure again.
TEST_F(EngineTest, OnlyAnEnvelopeStatusIsMarkedAsTheServersRefusal) {
  PlatformError lost;
  lost.code = -1005;
  lost.localizedDescription = "The network connection was lost.";
  // "status 500 in the envelope" and "HTTP 500" share a code but not the mark, and a status of -1
  // is negative like a connection error. The mark therefore can't be worked out from the code.
  const struct {
    const char* name;
    ScriptedNetLayer::Answer answer;
    qint64 code;
    bool isServerRefusal;
  } cases[] = {
      {"status 500 in the envelope", ScriptedNetLayer::body(R"({"status":500,"msg":"内部错误"})"), 500, true},
      {"status -1 in the envelope", ScriptedNetLayer::body(R"({"status":-1})"), -1, true},
      {"status 300008 in the envelope", ScriptedNetLayer::body(R"({"status":300008,"msg":"帖子已删除"})"), 300008, true},
      {"HTTP 500", ScriptedNetLayer::httpStatus(500), 500, false},
      {"connection lost", ScriptedNetLayer::failure(lost), -1005, false},
      {"envelope without status", ScriptedNetLayer::body(R"({"msg":"x"})"), 2007, false},
      {"body not JSON", ScriptedNetLayer::body("<html>"), 2003, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, the previous row's error would satisfy the ASSERT below even if this
    // request reported nothing.
    receivedError.reset();
    netLayer->enqueueAnswer(c.answer);
    request(std::make_shared<ProbeNetRequestBean>("t1"));
    scheduler.advance(0);
    ASSERT_TRUE(receivedError.has_value());
    EXPECT_EQ(receivedError->errorCode(), c.code);
    EXPECT_EQ(receivedError->isServerRefusal(), c.isServerRefusal);
  }
}

// The same body fails with 2006 in the DataNull row above, where the operation expects a response
// bean. Here null data is fine, and the side effects and the caller both run with a null bean.
TEST_F(EngineTest, OperationWithoutResponseClassSucceedsWithNoBean) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(R"({"status":1,"data":null})"));
  request(std::make_shared<BareNetRequestBean>());
  scheduler.advance(0);

  EXPECT_EQ(events, QStringList({"begin", "cache", "succeeded", "end"}));
  EXPECT_EQ(received, nullptr);
}

}  // namespace
