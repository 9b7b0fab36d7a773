// An upload against servers that answer in every way HTTP allows, and in some it does not, directly
// and through a proxy: what reaches the caller's blocks, what the server got, and what the cookie
// jar keeps.
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/HttpEngine/HttpTransferOperation.h"
#include "NetLayerOutcome.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/LocalHttpPeers/PlainHttpProxy.h"
#include "support/LocalHttpPeers/ScriptedHttpServer.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/SelfSignedHttpsServer/SelfSignedHttpsServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

const QByteArray kJson = R"({"status":1,"data":{"_id":"x"}})";
const QByteArray kJsonAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 31\r\n\r\n" + kJson;

qint64 transportCode(QNetworkReply::NetworkError error) { return HttpTransferErrors::transport(error, {}).code; }

class HttpUploadExchangeTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
    // Bytes that differ along the file, larger than one piece of the network thread's.
    voice_.resize(300 * 1000);
    for (qsizetype i = 0; i < voice_.size(); ++i) voice_[i] = char(i % 253);
  }

  QString fileWith(const QByteArray& bytes) {
    const QString path = folder_.filePath("voice.mp3");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // An upload of the file at path to url with one field, "userId" = "7", as the HTTP layer sends it.
  std::shared_ptr<HttpTransferOperation> upload(const QString& url, const QString& path, NetLayerOutcome& outcome) {
    const std::shared_ptr<HttpTransferOperation> operation =
        HttpRequestBuilder::upload(&manager_, url, {{"userId", "7"}}, QStringLiteral("audio"), path);
    operation->setBlocks(outcome.progressed(), outcome.successed(), outcome.failed());
    return operation;
  }

  // Uploads voice_ to url and waits for the outcome.
  NetLayerOutcome uploadVoice(const QString& url) {
    NetLayerOutcome outcome;
    upload(url, fileWith(voice_), outcome)->start();
    EXPECT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, 1);
    return outcome;
  }

  // The request is the whole form: the field, then the file, each byte as on disk.
  void expectWholeForm(const ScriptedHttpServer::Request& request) const {
    EXPECT_EQ(request.header("Content-Length").toLongLong(), request.body().size());
    const QByteArray contentType = request.header("Content-Type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary=")) << contentType.toStdString();
    QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
    if (boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    QByteArray body = request.body();
    if (body.endsWith("\r\n")) body.chop(2);  // the line break after the last boundary is optional
    EXPECT_TRUE(body.startsWith("--" + boundary + "\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\n7\r\n"));
    EXPECT_TRUE(body.endsWith("--" + boundary + "\r\nContent-Disposition: form-data; name=\"audio\"; filename=\"uploadfile\"\r\n"
                              "Content-Type: audio/mp3\r\n\r\n" + voice_ + "\r\n--" + boundary + "--"));
  }

  QTemporaryDir folder_;
  QNetworkAccessManager manager_;
  QByteArray voice_;
};

TEST_F(HttpUploadExchangeTest, EveryFramingOfTheAnswerIsReadAndEveryBrokenOneFails) {
  const QByteArray jsonHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  struct AnswerCase {
    const char* name;
    QByteArray answer;
    qint64 errorCode;  // 0: succeeds with kJson
    int sent = 1;      // how often the form went out
  };
  const AnswerCase cases[] = {
      {"length", kJsonAnswer, 0},
      {"chunks", jsonHead + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\n" + kJson.left(5) + "\r\n1a\r\n" + kJson.mid(5) + "\r\n0\r\nX-Sum: 1\r\n\r\n", 0},
      {"until the connection ends", jsonHead + "\r\n" + kJson, 0},
      {"a header folded over two lines", "HTTP/1.1 200 OK\r\nX-Note: one\r\n two\r\nContent-Type: application/json\r\nContent-Length: 31\r\n\r\n" + kJson, 0},
      {"after an interim 100", "HTTP/1.1 100 Continue\r\n\r\n" + kJsonAnswer, 0},
      // Qt reads past a 100 only: any other interim answer is taken for the final one, a failure.
      {"after an interim 103", "HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + kJsonAnswer, 103},
      {"a server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!", 500},
      {"cut in the middle of the body", jsonHead + "Content-Length: 100\r\n\r\n" + kJson, transportCode(QNetworkReply::RemoteHostClosedError)},
      // Qt takes a connection closed before any answer for a stale one and sends the request once more.
      {"nothing but a close", "", transportCode(QNetworkReply::RemoteHostClosedError), 2},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHttpServer server({c.answer});
    const NetLayerOutcome outcome = uploadVoice(server.url("/up/load?kind=a%20b"));
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.succeeded, c.errorCode == 0) << outcome.error.localizedDescription.toStdString();
    if (c.errorCode == 0) {
      EXPECT_EQ(outcome.body, kJson);
    } else {
      EXPECT_EQ(outcome.error.code, c.errorCode) << outcome.error.localizedDescription.toStdString();
    }

    // What the server got is the whole form, whatever it then answered.
    ASSERT_EQ(server.requests().size(), c.sent);
    for (const ScriptedHttpServer::Request& request : server.requests()) {
      EXPECT_EQ(request.requestLine(), "POST /up/load?kind=a%20b HTTP/1.1");
      EXPECT_EQ(request.header("Host"), server.hostAndPort());
      EXPECT_FALSE(request.header("User-Agent").isEmpty());
      EXPECT_FALSE(request.header("Accept-Language").isEmpty());
      expectWholeForm(request);
    }
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
  }
}

// An HTTP proxy that will not open tunnels, as many are set up, takes a plain-http upload as it
// takes any other request, however the proxy was made known.
TEST_F(HttpUploadExchangeTest, AnUploadGoesThroughAProxyThatRefusesTunnels) {
  enum class Setting { Manager, ManagerCaching, Application, Environment };
  const struct {
    const char* name;
    Setting setting;
  } settings[] = {{"the manager's proxy", Setting::Manager},
                  {"the manager's caching proxy", Setting::ManagerCaching},
                  {"the application's proxy", Setting::Application},
                  {"http_proxy in the environment only", Setting::Environment}};
  for (const auto& row : settings) {
    SCOPED_TRACE(row.name);
    ScriptedHttpServer server({kJsonAnswer});
    PlainHttpProxy proxy(server.port());
    // A name, not 127.0.0.1: Qt asks no proxy the application or the system names for a loopback address.
    const QString url = QStringLiteral("http://uploads.starfan.test:%1/upload?kind=voice").arg(server.port());
    const QNetworkProxy httpProxy(row.setting == Setting::ManagerCaching ? QNetworkProxy::HttpCachingProxy : QNetworkProxy::HttpProxy,
                                  QStringLiteral("127.0.0.1"), proxy.port());
    manager_.setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    if (row.setting == Setting::Manager || row.setting == Setting::ManagerCaching) manager_.setProxy(httpProxy);
    if (row.setting == Setting::Application) QNetworkProxy::setApplicationProxy(httpProxy);
    if (row.setting == Setting::Environment) qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(proxy.port()));

    const NetLayerOutcome outcome = uploadVoice(url);

    // Back as Qt starts: no application proxy, and the system's (the environment's) asked again.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    qunsetenv("http_proxy");
    manager_.setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    EXPECT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
    EXPECT_EQ(outcome.body, kJson);
    EXPECT_EQ(proxy.refusedTunnels(), 0);
    EXPECT_EQ(proxy.forwarded(), QList<QByteArray>{"POST " + url.toLatin1() + " HTTP/1.1"});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().requestLine(), "POST /upload?kind=voice HTTP/1.1");
    expectWholeForm(server.requests().first());
  }
}

// A redirect that keeps the method, to the server the upload was meant for, sends the form again.
// Any other fails with its status, and the new address receives nothing: one that would turn the
// POST into a GET (whose answer would read as the file stored), and one to another server (which
// would get the form with the user's token in it, and this server's cookies).
TEST_F(HttpUploadExchangeTest, OnlyARedirectThatKeepsTheMethodToTheSameServerIsFollowed) {
  enum class Target { SamePath, SameServerWrittenOut, AnotherPort, AnotherHostName };
  const struct {
    int status;
    Target target;
    bool followed;
  } rows[] = {
      {301, Target::SamePath, false},           {302, Target::SamePath, false},
      {303, Target::SamePath, false},           {307, Target::SamePath, true},
      {308, Target::SamePath, true},            {307, Target::SameServerWrittenOut, true},
      {307, Target::AnotherPort, false},        {308, Target::AnotherPort, false},
      {307, Target::AnotherHostName, false},    {308, Target::AnotherHostName, false},
  };
  for (const auto& row : rows) {
    const char* const targetNames[] = {"the same path", "the same server written out", "another port", "another host name"};
    SCOPED_TRACE(testing::Message() << row.status << " to " << targetNames[int(row.target)]);
    ScriptedHttpServer server, other({kJsonAnswer});
    const QMap<Target, QByteArray> locations{
        {Target::SamePath, "/stored?at=2"},
        {Target::SameServerWrittenOut, server.url("/stored?at=2").toLatin1()},
        {Target::AnotherPort, other.url("/stored?at=2").toLatin1()},
        // The same socket under another name: followed, it would reach this server a second time.
        {Target::AnotherHostName, "http://localhost:" + QByteArray::number(server.port()) + "/stored?at=2"}};
    server.setAnswers({"HTTP/1.1 " + QByteArray::number(row.status) + " Moved\r\nLocation: " + locations.value(row.target) +
                           "\r\nContent-Type: application/json\r\nContent-Length: 31\r\n\r\n" + kJson,
                       kJsonAnswer});
    const NetLayerOutcome outcome = uploadVoice(server.url("/upload"));
    EXPECT_EQ(outcome.succeeded, row.followed) << outcome.error.localizedDescription.toStdString();
    if (row.followed) {
      EXPECT_EQ(outcome.body, kJson);
    } else {
      EXPECT_EQ(outcome.error.code, row.status);
    }
    // Nothing follows a refused redirect later on.
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.requests().isEmpty());
    EXPECT_EQ(other.connections(), 0);
    EXPECT_EQ(server.requests().size(), row.followed ? 2 : 1);
    if (!server.requests().isEmpty()) expectWholeForm(server.requests().first());
    if (row.followed && server.requests().size() == 2) {
      EXPECT_EQ(server.requests().last().requestLine(), "POST /stored?at=2 HTTP/1.1");
      expectWholeForm(server.requests().last());
    }
  }
}

// An upload over https that is redirected to a plain http address fails with the status: the form
// is never sent in clear.
TEST_F(HttpUploadExchangeTest, AnHttpsUploadIsNotRedirectedToPlainHttp) {
  ScriptedHttpServer plain({kJsonAnswer});
  std::atomic<int> posted = 0;  // before the server, whose handler counts into it until it stops
  SelfSignedHttpsServer https;
  const std::string location = plain.url("/stored").toStdString();
  https.routes().Post("/upload", [&](const httplib::Request&, httplib::Response& res) {
    ++posted;
    res.status = 307;
    res.set_header("Location", location);
  });
  ASSERT_TRUE(https.start()) << https.error().toStdString();
  const SelfSignedHttpsServer::ScopedTrust trusted(https);

  const NetLayerOutcome outcome = uploadVoice(https.url("/upload"));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, 307) << outcome.error.localizedDescription.toStdString();
  EXPECT_EQ(posted, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(plain.connections(), 0);
}

TEST_F(HttpUploadExchangeTest, CookiesGoWithTheUploadAndComeBackIntoTheJar) {
  ScriptedHttpServer server({"HTTP/1.1 200 OK\r\nSet-Cookie: session=abc; Path=/\r\nSet-Cookie: theme=dark\r\n"
                             "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}"});
  const QUrl url(server.url("/upload"));
  manager_.cookieJar()->setCookiesFromUrl({QNetworkCookie("token", "t1"), QNetworkCookie("user", "7")}, url);
  NetLayerOutcome outcome;
  upload(url.toString(), fileWith("ID3"), outcome)->start();
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  ASSERT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests().first().header("Cookie"), "token=t1; user=7");
  QStringList kept;
  for (const QNetworkCookie& cookie : manager_.cookieJar()->cookiesForUrl(url)) kept << QString::fromLatin1(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
  kept.sort();
  EXPECT_EQ(kept, (QStringList{"session=abc", "theme=dark", "token=t1", "user=7"}));
}

TEST_F(HttpUploadExchangeTest, ASilentServerTimesOutAfterAMinuteWithoutTraffic) {
  ScopedVirtualScheduler clock;
  ScriptedHttpServer server;
  NetLayerOutcome outcome;
  upload(server.url("/upload"), fileWith(voice_), outcome)->start();
  // The last progress is the last traffic: the minute counts from there.
  ASSERT_TRUE(waitUntil([&] { return server.hasWholeRequest() && !outcome.progress.empty() && outcome.progress.back() == 100.0; }));
  clock.advance(HttpRequestBuilder::kRequestTimeoutMs - 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome.done()) << "no time-out before its time";
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, transportCode(QNetworkReply::TimeoutError));
}

// Each road ends the transfer from inside one of its own events, or before it has one.
TEST_F(HttpUploadExchangeTest, AnUploadEndedEarlyReportsOnceAndLeavesNothingRunning) {
  const QByteArray big(2 * 1000 * 1000, 'v');
  const int refusedPort = server().port();
  server().stop();

  struct Road {
    const char* name;
    qint64 errorCode;
  };
  for (const Road& road : {Road{"refused", transportCode(QNetworkReply::ConnectionRefusedError)},
                           Road{"cancelled at its first progress", HttpTransferErrors::cancelled().code},
                           Road{"its file cut short after it began", HttpTransferErrors::cannotReadFile({}).code},
                           Road{"an address it cannot send to", transportCode(QNetworkReply::ProtocolUnknownError)}}) {
    SCOPED_TRACE(road.name);
    const std::string name = road.name;
    const QString path = fileWith(big);
    ScriptedHttpServer silent;
    QString url = silent.url("/upload");
    if (name == "refused") url = QStringLiteral("http://127.0.0.1:%1/upload").arg(refusedPort);
    if (name == "an address it cannot send to") url = QStringLiteral("ftp://127.0.0.1/upload");
    NetLayerOutcome outcome;
    const std::shared_ptr<HttpTransferOperation> operation = upload(url, path, outcome);
    if (name == "cancelled at its first progress") {
      operation->setBlocks([&](double) { operation->cancel(); }, outcome.successed(), outcome.failed());
    }
    if (name == "its file cut short after it began") {
      operation->setBlocks([&](double) { QFile::resize(path, 1000); }, outcome.successed(), outcome.failed());
    }
    operation->start();
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error.code, road.errorCode) << outcome.error.localizedDescription.toStdString();
    EXPECT_FALSE(operation->isBusy());
    // Nothing more arrives once the reply is let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.calls, 1);
  }
}

}  // namespace
