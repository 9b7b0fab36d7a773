/*
 * Sends real HTTP requests to servers run by the test and checks both ends: what the server
 * recorded and what the outcome's blocks collected. Most tests go through the shared layer to the
 * fixture's "echo" operation. Those about how a transfer ends also build an operation on their own
 * network access manager, so that they can act at the moment a reply connects or errors. A test
 * starts the transfer, runs waitUntil until the outcome is done, and only then reads its fields,
 * since the blocks fill them in later. Servers are stopped, and their ports read, before a
 * transfer that must be refused starts.
 */
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/HttpEngineOfMKNetworkKitSingleton.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/HttpEngine/HttpTransferOperation.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "NetLayerOutcome.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/SelfSignedHttpsServer/SelfSignedHttpsServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

class HttpEngineRequestTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    server().addOperation("echo", [](SampleOperationRequest&) { return SampleOperationResult::ok(QJsonObject{{"ok", true}}); });
  }

  NetRequestHandle send(const QString& method, const QVariantMap& params, NetLayerOutcome& outcome, const QString& path = "echo") {
    // No extra headers and no packager, so the layer encodes params itself. The handle is null
    // when the layer will not send the method.
    return layer().requestDomainBeanWithUrlString(urlFor(path), method, {}, params, nullptr, 0, outcome.successed(), outcome.failed());
  }

  static INetLayerInterface& layer() { return HttpEngineOfAFNetworkingSingleton::sharedInstance(); }
};

TEST_F(HttpEngineRequestTest, ParametersArriveIntactWhateverTheMethod) {
  const QVariantMap params{{"plus", "1+1=2"}, {"amp", "a&b=c d"}, {"name", "穆星遥 ✨"}, {"count", 42}, {"flag", true}};
  // The server's decoded fields are all strings: 42 arrives as "42" and true as "1", not "true".
  // Unless the reserved characters are escaped on the way out, "1+1=2" would decode to "1 1=2" and
  // "a&b=c d" would split into two fields.
  const QMap<QString, QString> expected{{"plus", "1+1=2"}, {"amp", "a&b=c d"}, {"name", "穆星遥 ✨"}, {"count", "42"}, {"flag", "1"}};
  for (const QString method : {"GET", "POST", "PUT"}) {
    SCOPED_TRACE(method.toStdString());
    // Without this, lastRequestTo could return the request of the previous method.
    server().clearRequests();
    NetLayerOutcome outcome;
    ASSERT_NE(send(method, params, outcome), nullptr);
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_TRUE(outcome.succeeded);
    // The echo handler returns only {"ok": true}; the status of 1 comes from the envelope the
    // sample server puts around an ok result.
    EXPECT_EQ(QJsonDocument::fromJson(outcome.body).object()["status"].toInt(), 1);

    const auto seen = server().lastRequestTo("echo");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, method);
    EXPECT_EQ(seen->fields, expected);
    if (method == "GET") {
      // The same parameters travel in one place only: the query for GET, a form-encoded body for
      // POST and PUT.
      EXPECT_TRUE(seen->body.isEmpty());
      EXPECT_FALSE(seen->query.isEmpty());
    } else {
      EXPECT_TRUE(seen->query.isEmpty());
      EXPECT_TRUE(seen->header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    }
  }
}

TEST_F(HttpEngineRequestTest, OnlyGetPostAndPutAreSent) {
  // The lower-case "get" shows that the method is matched by case, and the empty string that there
  // is no default method.
  for (const QString method : {"DELETE", "get", "PATCH", ""}) {
    NetLayerOutcome outcome;
    EXPECT_EQ(send(method, {}, outcome), nullptr) << method.toStdString();
  }
  // Anything already queued would have reached the server by the time a real request answers.
  NetLayerOutcome probe;
  send("GET", {}, probe);
  ASSERT_TRUE(waitUntil([&] { return probe.done(); }));
  // The one request is the probe; a refused method that was sent all the same would make it two or
  // more.
  EXPECT_EQ(server().requests().size(), 1u);
}

TEST_F(HttpEngineRequestTest, AnyTwoHundredAnswerIsRawBytesAndAnythingElseFails) {
  // A failed request still hands over the body it got, so the caller can read the server's own
  // message from a 404.
  const QByteArray envelope = R"({"status":0,"msg":"not here"})";
  server().answerHttpError("missing", 404, envelope);
  server().answerHttpError("broken", 500, "");
  // A plain request does not look at the content type: HTML with a 200 is a success here, while
  // the same kind of answer fails an upload.
  server().answerBody("html", "<html>hello</html>", "text/html");

  NetLayerOutcome missing, broken, html;
  send("GET", {}, missing, "missing");
  send("POST", {}, broken, "broken");
  send("GET", {}, html, "html");
  // The three transfers run side by side and may end in any order, so nothing is read until all
  // are done.
  ASSERT_TRUE(waitUntil([&] { return missing.done() && broken.done() && html.done(); }));

  EXPECT_FALSE(missing.succeeded);
  EXPECT_EQ(missing.error.code, 404);
  EXPECT_EQ(missing.error.httpStatusCode, 404);
  EXPECT_EQ(missing.error.responseBody, envelope);
  EXPECT_FALSE(broken.succeeded);
  EXPECT_EQ(broken.error.code, 500);
  EXPECT_TRUE(html.succeeded);
  EXPECT_EQ(html.body, "<html>hello</html>");
  // Success and failure share these rules: one block call in total, on the main thread, with the
  // transfer passed along and not marked as cancelled.
  for (const NetLayerOutcome* o : {&missing, &broken, &html}) {
    EXPECT_EQ(o->calls, 1);
    EXPECT_TRUE(o->onMainThread);
    ASSERT_NE(o->transfer, nullptr);
    EXPECT_FALSE(o->transfer->isCancelled());
  }
}

TEST_F(HttpEngineRequestTest, NoServerListeningFailsWithATransportError) {
  // Read while the server still runs; once it has stopped, nothing listens on this port and the
  // connection is refused.
  const int port = server().port();
  server().stop();
  NetLayerOutcome outcome;
  layer().requestDomainBeanWithUrlString(QStringLiteral("http://127.0.0.1:%1/echo").arg(port), "GET", {}, {}, nullptr, 0,
                                         outcome.successed(), outcome.failed());
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, -1004);
  // No status line ever arrived, so this stays 0. A failure that did get an answer has the status
  // in both fields, as the 404 does in the test above.
  EXPECT_EQ(outcome.error.httpStatusCode, 0);
  EXPECT_EQ(ErrorBean::errorBeanWithNSError(outcome.error).localizedDescription(), "无法连接到服务器, 请稍后再试");
}

TEST_F(HttpEngineRequestTest, AnUntrustedCertificateIsRefused) {
  std::atomic<bool> reached = false;  // before the server, whose handlers write it until it stops
  SelfSignedHttpsServer https;
  // The server calls its handlers on threads of its own, which is why the flag is atomic.
  https.routes().Get("/echo", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content(R"({"status":1})", "application/json");
  });
  https.routes().Post("/upload", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content(R"({"status":1})", "application/json");
  });
  ASSERT_TRUE(https.start()) << https.error().toStdString();

  // A request and an upload alike refuse the certificate, and neither reaches the server.
  QTemporaryDir folder;
  const QString picture = folder.filePath("picture.jpg");
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("JFIF") == 4);
  // Closing flushes the four bytes to disk; until then they may sit in QFile's buffer, where the
  // upload would not find them.
  file.close();
  NetLayerOutcome request, upload;
  layer().requestDomainBeanWithUrlString(https.url("/echo"), "GET", {}, {}, nullptr, 0, request.successed(), request.failed());
  layer().requestUploadFile(https.url("/upload"), {}, "image", picture, {}, upload.successed(), upload.failed());
  ASSERT_TRUE(waitUntil([&] { return request.done() && upload.done(); }));
  for (const NetLayerOutcome* outcome : {&request, &upload}) {
    EXPECT_FALSE(outcome->succeeded);
    EXPECT_EQ(outcome->error.code, -1202) << outcome->error.localizedDescription.toStdString();
  }
  EXPECT_FALSE(reached);
}

// Qt's warnings while it lives (an aborted reply read after the abort says "device not open").
struct QtWarnings {
  // Static because qInstallMessageHandler takes a plain function pointer, so the handler below
  // cannot capture an instance. Every instance clears and fills this one list, so only one may
  // live at a time.
  static inline QStringList lines;
  QtMessageHandler previous;
  QtWarnings() {
    lines.clear();
    // Messages are not passed on to the previous handler, so they stay out of the log and show up
    // only where a test prints the lines.
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type != QtDebugMsg && type != QtInfoMsg) lines << text;
    });
  }
  // Runs on an early return from a failed ASSERT too, so no later test is left with this handler.
  ~QtWarnings() { qInstallMessageHandler(previous); }
};

// A manager that tells the test when a reply it made reports its error, before that reply finishes,
// and when it starts connecting; it keeps track of the reply.
class ErrorWatchingManager : public QNetworkAccessManager {
 public:
  std::function<void()> onReplyError;
  std::function<void()> onConnecting;
  // Turns null by itself when the reply is deleted, which lets a test wait for the reply to be
  // gone.
  QPointer<QNetworkReply> lastReply;

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* body) override {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, body);
    lastReply = reply;
    // Connected before the reply is handed back, so this slot comes ahead of those its user
    // connects on the same thread. A hook that cancels therefore acts before the operation has
    // seen the error.
    connect(reply, &QNetworkReply::errorOccurred, this, [this] {
      if (onReplyError) onReplyError();
    });
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
      if (onConnecting) onConnecting();
    });
    return reply;
  }
};

// The ways a transfer ends without an answer; none may make Qt report a reply's error twice.
enum class EndRoad { RefusedPort, CancelWhileConnecting, Timeout };

struct EndRoadCase {
  const char* name;
  EndRoad road;
  qint64 expectedCode;
  // How often the road is travelled: 5 times where threads race and one pass could miss a bad
  // order, once for the time-out, which the virtual clock decides.
  int attempts;
};

// Found by GoogleTest through its name; without it a failing case would be printed as raw bytes.
void PrintTo(const EndRoadCase& c, std::ostream* os) { *os << c.name; }

class TransferEndRoads : public HttpEngineRequestTest, public ::testing::WithParamInterface<EndRoadCase> {};

// Each attempt has its own manager, operation and outcome, ends the transfer along the case's
// road, and reads the warnings only after the reply has been deleted.
TEST_P(TransferEndRoads, EndWithTheirErrorAndQtReportsItOnce) {
  const EndRoadCase& c = GetParam();
  // In place before any operation is made, so that the time-out follows clock.advance and the test
  // need not wait five real seconds.
  ScopedVirtualScheduler clock;
  // A refused port is a stopped server's; a silent one accepts and never answers.
  QTcpServer silent;
  int port = server().port();
  if (c.road == EndRoad::Timeout) {
    // No port is given, so the system picks a free one, which is read back below.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    port = silent.serverPort();
  } else {
    server().stop();
  }
  // The network thread and the main thread race on these roads: a few attempts each.
  for (int attempt = 0; attempt < c.attempts; ++attempt) {
    SCOPED_TRACE(attempt);
    ErrorWatchingManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/echo").arg(port)));
    request.setTransferTimeout(5000);
    const std::shared_ptr<HttpTransferOperation> operation = HttpTransferOperation::request(&manager, request, "GET", {});
    NetLayerOutcome outcome;
    operation->setBlocks({}, outcome.successed(), outcome.failed());
    // Cancels from inside a signal of the reply itself, while its connection is still being set
    // up.
    if (c.road == EndRoad::CancelWhileConnecting) manager.onConnecting = [&] { operation->cancel(); };
    QtWarnings warnings;
    operation->start();
    if (c.road == EndRoad::Timeout) {
      // The clock may move only once the connection exists; otherwise the time-out could strike a
      // transfer that is still connecting, which is another road.
      ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
      // The limit is 5000 ms: at 4999 nothing may have happened yet, and the one millisecond after
      // it makes the limit exact.
      clock.advance(4999);
      EXPECT_FALSE(outcome.done()) << "no time-out before its time";
      clock.advance(1);
    }
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error.code, c.expectedCode);
    // Whatever the network thread still had to say about the reply has been said once it is gone.
    ASSERT_TRUE(waitUntil([&] { return manager.lastReply.isNull(); }));
    // Only this one message counts; other warnings on these roads are let through, but are printed
    // if the check fails.
    EXPECT_TRUE(QtWarnings::lines.filter("must only be called once").isEmpty()) << QtWarnings::lines.join('\n').toStdString();
  }
}

// The expected codes come from the same functions that build the errors, so the cases check which
// error is reported, not its number. The names become part of the test names, where GoogleTest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HttpTransferOperation, TransferEndRoads,
    ::testing::Values(EndRoadCase{"RefusedPort", EndRoad::RefusedPort, HttpTransferErrors::transport(QNetworkReply::ConnectionRefusedError, {}).code, 5},
                      EndRoadCase{"CancelWhileConnecting", EndRoad::CancelWhileConnecting, HttpTransferErrors::cancelled().code, 5},
                      EndRoadCase{"Timeout", EndRoad::Timeout, HttpTransferErrors::transport(QNetworkReply::TimeoutError, {}).code, 1}),
    [](const ::testing::TestParamInfo<EndRoadCase>& info) { return std::string(info.param.name); });

// A caller that cancels a request whose connection was just refused (its error is in, its end not
// yet) gets the cancellation, and the network access manager is not made to set a second error.
TEST_F(HttpEngineRequestTest, ACancelBetweenARefusedConnectionAndItsEndIsQuiet) {
  const int port = server().port();
  server().stop();
  ErrorWatchingManager manager;
  const std::shared_ptr<HttpTransferOperation> operation = HttpTransferOperation::request(
      &manager, QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/echo").arg(port))), "POST", QByteArrayLiteral("a=1"));
  NetLayerOutcome outcome;
  operation->setBlocks({}, outcome.successed(), outcome.failed());
  // Proves that the hook ran and the cancel fell between the error and the end.
  bool cancelledAtError = false;
  manager.onReplyError = [&] {
    cancelledAtError = true;
    operation->cancel();
  };
  QtWarnings warnings;
  operation->start();
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(cancelledAtError);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, HttpTransferErrors::cancelled().code);
  EXPECT_TRUE(QtWarnings::lines.filter("must only be called once").isEmpty()) << QtWarnings::lines.join('\n').toStdString();
}

TEST_F(HttpEngineRequestTest, CancelEndsTheTransferAtOnce) {
  // Stricter than the tests above: here no warning of any kind may appear.
  QtWarnings warnings;
  NetLayerOutcome outcome;
  NetRequestHandle handle = send("GET", {}, outcome);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(handle->isBusy());
  handle->cancel();
  // Checked with no event loop in between: the state changes inside cancel() itself, while the
  // failure block is waited for further down.
  EXPECT_FALSE(handle->isBusy());
  // The cancelled state is read through a second interface that the handle's object also
  // implements, hence the cast.
  auto asCancellable = std::dynamic_pointer_cast<INetRequestIsCancelled>(handle);
  ASSERT_NE(asCancellable, nullptr);
  EXPECT_TRUE(asCancellable->isCancelled());

  // What follows is a failure the engine recognises by the transfer's cancelled state.
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_NE(outcome.transfer, nullptr);
  EXPECT_TRUE(outcome.transfer->isCancelled());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(warnings.lines.isEmpty()) << warnings.lines.join('\n').toStdString();
}

// The answer has arrived but waits on the main queue for its turn: a cancel in that gap still
// wins, so a screen that cancelled never sees the answer (nor does the cache behind the engine).
TEST_F(HttpEngineRequestTest, ACancelAfterTheAnswerArrivedButBeforeItWasHandedOverWins) {
  NetLayerOutcome outcome;
  NetRequestHandle handle = send("GET", {}, outcome);
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !handle->isBusy(); }));
  // Stops the test when the gap was missed, since the cancel below would then prove nothing.
  ASSERT_FALSE(outcome.done()) << "the outcome was handed over in the same turn; the gap was not reached";
  handle->cancel();
  auto asCancellable = std::dynamic_pointer_cast<INetRequestIsCancelled>(handle);
  ASSERT_NE(asCancellable, nullptr);
  EXPECT_TRUE(asCancellable->isCancelled());

  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.calls, 1);
  handle->cancel();  // after the hand-over a cancel changes nothing
  EXPECT_EQ(outcome.calls, 1);
}

TEST_F(HttpEngineRequestTest, ARequestStartedOnAnotherThreadAnswersOnTheMainThread) {
  NetLayerOutcome outcome;
  NetRequestHandle handle;
  std::thread caller([&] { handle = send("POST", {{"k", "v"}}, outcome); });
  // Joined before handle is read, so the other thread's write to it is complete. The caller's
  // thread is gone from here on, and the transfer has to finish without it.
  caller.join();
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_TRUE(outcome.onMainThread);
  EXPECT_FALSE(handle->isBusy());
  EXPECT_EQ(server().lastRequestTo("echo")->fields.value("k"), "v");
}

// The alternative layer takes any method and lets a packager write the body.
TEST_F(HttpEngineRequestTest, TheAlternativeLayerSendsWhatThePackagerMakes) {
  struct JsonPackager : IPostDataPackage {
    QByteArray packagePostDataWithParamsDictionary(const QVariantMap& params) const override {
      // Compact JSON has no spaces or line breaks, so the body can be compared byte for byte. The
      // "+" arrives unescaped because the packager's bytes are sent as they are.
      return QJsonDocument(QJsonObject::fromVariantMap(params)).toJson(QJsonDocument::Compact);
    }
  };
  NetLayerOutcome outcome;
  // DELETE, which the other layer answers with a null handle, is sent here.
  ASSERT_NE(HttpEngineOfMKNetworkKitSingleton::sharedInstance().requestDomainBeanWithUrlString(
                urlFor("echo"), "DELETE", {{"X-Probe", "1"}}, {{"a", "b+c"}}, std::make_shared<JsonPackager>(), 4,
                outcome.successed(), outcome.failed()),
            nullptr);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(outcome.succeeded);
  const auto seen = server().lastRequestTo("echo");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "DELETE");
  EXPECT_EQ(seen->body, R"({"a":"b+c"})");
  EXPECT_EQ(seen->header("X-Probe"), "1");
}

}  // namespace
