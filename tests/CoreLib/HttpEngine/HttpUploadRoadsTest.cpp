// An upload's own connection against servers that answer in every way HTTP allows, and in some it
// does not: what reaches the caller's blocks, what the server got, and what the cookie jar keeps.
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/HttpEngine/HttpTransferOperation.h"
#include "NetLayerOutcome.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

// A server on 127.0.0.1 that reads one request whole (its head, then Content-Length bytes) and
// then writes `answer` and closes; with no answer it reads on and never says anything.
class ScriptedHttpServer {
 public:
  // Listening without a port number lets the system pick a free one, which url() then reports. An
  // empty answer and no answer differ: "" closes the connection without a byte, while std::nullopt
  // leaves it open and silent.
  explicit ScriptedHttpServer(std::optional<QByteArray> answer) : answer_(std::move(answer)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      ++connections_;
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        request_ += socket->readAll();
        // A request may arrive in many pieces, so each one is added to request_ and the whole is
        // tested again. answered_ keeps a later piece from sending the answer twice.
        if (!requestIsWhole() || !answer_ || answered_) return;
        answered_ = true;
        socket->write(*answer_);
        // disconnectFromHost() closes only after the bytes just written have gone out, so the
        // answer isn't cut by its own close.
        socket->disconnectFromHost();
      });
    });
  }

  // The port is filled in first on purpose. A path such as "/up/load?kind=a%20b" put in earlier
  // would have its "%20" taken for a place marker by the next arg().
  QString url(const QString& pathAndQuery) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(pathAndQuery); }
  int connections() const { return connections_; }
  const QByteArray& request() const { return request_; }
  // The + 2 keeps the line end of the last header and drops the blank line. head() and body() mean
  // something only once that blank line has come, which is why requestIsWhole() looks for it
  // first.
  QByteArray head() const { return request_.left(request_.indexOf("\r\n\r\n") + 2); }
  QByteArray body() const { return request_.mid(request_.indexOf("\r\n\r\n") + 4); }
  // A header of the request, as sent ("Name: value" lines).
  QByteArray header(const QByteArray& name) const {
    for (const QByteArray& line : head().split('\n')) {
      // Names are compared without regard to case, and trimmed() also removes the '\r' left by
      // splitting at '\n'. The first match wins.
      if (line.toLower().startsWith(name.toLower() + ':')) return line.mid(name.size() + 1).trimmed();
    }
    // An absent header gives an empty array, which toLongLong() turns into 0, so a request without
    // Content-Length counts as whole as soon as its head has ended.
    return {};
  }
  bool requestIsWhole() const {
    const qsizetype end = request_.indexOf("\r\n\r\n");
    return end >= 0 && body().size() >= header("Content-Length").toLongLong();
  }

 private:
  QTcpServer server_;
  std::optional<QByteArray> answer_;
  QByteArray request_;
  int connections_ = 0;
  bool answered_ = false;
};

class HttpUploadRoadsTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
  }

  // The name is the same on each call, so a second call replaces the file's content. The file is
  // closed on return, before an upload opens it.
  QString fileWith(const QByteArray& bytes) {
    const QString path = folder_.filePath("voice.mp3");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // An upload of the file at path to url with one field, "userId" = "7", as the HTTP layer sends it.
  std::shared_ptr<HttpTransferOperation> upload(const QString& url, const QString& path, NetLayerOutcome& outcome) {
    // The blocks write into outcome, so it must outlive the operation's last call to them.
    const std::shared_ptr<HttpTransferOperation> operation =
        HttpRequestBuilder::upload(&manager_, url, {{"userId", "7"}}, QStringLiteral("audio"), path);
    operation->setBlocks(outcome.progressed(), outcome.successed(), outcome.failed());
    return operation;
  }

  // Members are destroyed in reverse order: the manager goes before the folder that holds the
  // uploaded file.
  QTemporaryDir folder_;
  QNetworkAccessManager manager_;
};

// One row of the table below. Only one of errorCode and body is compared, depending on succeeds;
// the other is a filler.
struct AnswerCase {
  const char* name;
  QByteArray answer;
  bool succeeds;
  qint64 errorCode;  // when it fails
  QByteArray body;   // when it succeeds
};

TEST_F(HttpUploadRoadsTest, EveryFramingOfTheAnswerIsReadAndEveryBrokenOneFails) {
  const QByteArray json = R"({"status":1,"data":{"_id":"x"}})";
  const QByteArray jsonHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  // The JSON is 31 bytes long. The chunked row sends it as 5 + 0x1a (26) bytes, with a chunk
  // extension and a trailer that must not reach the body. A close ends the body properly when no
  // length was given, but is an error where 100 bytes were promised and 31 came.
  const AnswerCase cases[] = {
      {"length", jsonHead + "Content-Length: 31\r\n\r\n" + json, true, 0, json},
      {"chunks", jsonHead + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\n" + json.left(5) + "\r\n1a\r\n" + json.mid(5) + "\r\n0\r\nX-Sum: 1\r\n\r\n",
       true, 0, json},
      {"until the connection ends", jsonHead + "\r\n" + json, true, 0, json},
      {"after an interim answer", "HTTP/1.1 100 Continue\r\n\r\n" + jsonHead + "Content-Length: 31\r\n\r\n" + json, true, 0, json},
      {"a server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!", false, 500, {}},
      {"cut in the middle of the body", jsonHead + "Content-Length: 100\r\n\r\n" + json, false,
       HttpTransferErrors::transport(QNetworkReply::RemoteHostClosedError, {}).code, {}},
      {"not HTTP at all", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, HttpTransferErrors::transport(QNetworkReply::ProtocolFailure, {}).code, {}},
      {"nothing but a close", "", false, HttpTransferErrors::transport(QNetworkReply::RemoteHostClosedError, {}).code, {}},
  };
  // Bytes that differ along the file, larger than a piece of the connection's writes.
  QByteArray voice(300 * 1000, Qt::Uninitialized);
  // 253 doesn't divide the usual block sizes, so a lost or doubled block shows: 65536 % 253 is 9,
  // and the bytes after a missing 64 KiB would be off by 9.
  for (qsizetype i = 0; i < voice.size(); ++i) voice[i] = char(i % 253);
  const QString path = fileWith(voice);
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHttpServer server(c.answer);
    NetLayerOutcome outcome;
    // The test keeps no reference after start(), so the operation has to live until it has
    // reported without the caller's help.
    upload(server.url("/up/load?kind=a%20b"), path, outcome)->start();
    // The scripted server lives on this same thread, so it and the upload move on only while
    // events are handled here.
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    // Progress was reported too, yet the count is 1: calls counts the ends of the upload, and
    // exactly one of success and failure may come.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.succeeded, c.succeeds) << outcome.error.localizedDescription.toStdString();
    if (c.succeeds) {
      EXPECT_EQ(outcome.body, c.body);
    } else {
      EXPECT_EQ(outcome.error.code, c.errorCode) << outcome.error.localizedDescription.toStdString();
    }

    // What the server got is the whole form, whatever it then answered.
    EXPECT_TRUE(server.head().startsWith("POST /up/load?kind=a%20b HTTP/1.1\r\n")) << server.head().toStdString();
    EXPECT_EQ(server.header("Host"), QByteArray("127.0.0.1:") + server.url("").section(':', 2).toLatin1());
    // The server answers once it has at least Content-Length bytes; equality here also rules out
    // bytes beyond the announced length.
    EXPECT_EQ(server.header("Content-Length").toLongLong(), server.body().size());
    const QByteArray contentType = server.header("Content-Type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
    EXPECT_TRUE(server.body().startsWith("--" + boundary + "\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\n7\r\n"));
    // Matching from the part's headers through the closing delimiter proves that the file is the
    // last part and that nothing stands between its bytes and the boundary.
    EXPECT_TRUE(server.body().contains("name=\"audio\"; filename=\"uploadfile\"\r\nContent-Type: audio/mp3\r\n\r\n" + voice +
                                       "\r\n--" + boundary + "--\r\n"));
    ASSERT_FALSE(outcome.progress.empty());
    // Progress follows the sending, so it reaches 100 in the failing rows as well. The order check
    // allows equal neighbours but no step back.
    EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
  }
}

TEST_F(HttpUploadRoadsTest, CookiesGoWithTheUploadAndComeBackIntoTheJar) {
  const QUrl address(QStringLiteral("http://127.0.0.1/"));
  ScriptedHttpServer server("HTTP/1.1 200 OK\r\nSet-Cookie: session=abc; Path=/\r\nSet-Cookie: theme=dark\r\n"
                            "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
  const QUrl url(server.url("/upload"));
  // Cookies made without a domain or path take them from the url, so they match the upload sent to
  // it.
  manager_.cookieJar()->setCookiesFromUrl({QNetworkCookie("token", "t1"), QNetworkCookie("user", "7")}, url);
  NetLayerOutcome outcome;
  upload(url.toString(), fileWith("ID3"), outcome)->start();
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  ASSERT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
  EXPECT_EQ(server.header("Cookie"), "token=t1; user=7");
  QStringList kept;
  // NameAndValueOnly leaves out path and domain, so "session=abc; path=/" is compared as
  // "session=abc". The answer's two cookies must join the two already there, not replace them.
  for (const QNetworkCookie& cookie : manager_.cookieJar()->cookiesForUrl(url)) kept << QString::fromLatin1(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
  kept.sort();
  EXPECT_EQ(kept, (QStringList{"session=abc", "theme=dark", "token=t1", "user=7"}));
}

TEST_F(HttpUploadRoadsTest, ASilentServerTimesOutAfterAMinuteWithoutTraffic) {
  // The virtual clock has to be in place before the upload starts, so that the time-out is
  // scheduled on it and the test needn't wait in real time.
  ScopedVirtualScheduler clock;
  ScriptedHttpServer server(std::nullopt);
  NetLayerOutcome outcome;
  upload(server.url("/upload"), fileWith("ID3"), outcome)->start();
  // The request must be out before the clock moves, or later traffic could put the deadline off.
  // The two advances then check both sides of the limit, one millisecond apart.
  ASSERT_TRUE(waitUntil([&] { return server.requestIsWhole(); }));
  clock.advance(HttpRequestBuilder::kRequestTimeoutMs - 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome.done()) << "no time-out before its time";
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, HttpTransferErrors::transport(QNetworkReply::TimeoutError, {}).code);
}

// Each road ends the connection from inside one of its own events, or before it has one.
TEST_F(HttpUploadRoadsTest, AnUploadEndedEarlyReportsOnceAndLeavesNothingRunning) {
  QByteArray big(2 * 1000 * 1000, 'v');
  const QString path = fileWith(big);
  // The port is read while the fixture's server still runs. Once it has stopped, nobody listens
  // there and a connection is refused.
  const int refusedPort = server().port();
  server().stop();

  struct Road {
    const char* name;
    qint64 errorCode;
  };
  for (const Road& road : {Road{"refused", HttpTransferErrors::transport(QNetworkReply::ConnectionRefusedError, {}).code},
                           Road{"cancelled at its first progress", HttpTransferErrors::cancelled().code},
                           Road{"its file cut short after it began", HttpTransferErrors::cannotReadFile({}).code},
                           Road{"an address it cannot send to", HttpTransferErrors::transport(QNetworkReply::ProtocolUnknownError, {}).code}}) {
    SCOPED_TRACE(road.name);
    const std::string name = road.name;
    // This server never answers, so the cancelled and the cut-short upload can't end through a
    // reply.
    ScriptedHttpServer silent(std::nullopt);
    QString url = silent.url("/upload");
    if (name == "refused") url = QStringLiteral("http://127.0.0.1:%1/upload").arg(refusedPort);
    if (name == "an address it cannot send to") url = QStringLiteral("ftp://127.0.0.1/upload");
    // Written afresh for each road, because the cut-short one leaves only 1000 bytes behind for
    // the next.
    fileWith(big);
    NetLayerOutcome outcome;
    const std::shared_ptr<HttpTransferOperation> operation = upload(url, path, outcome);
    if (name == "cancelled at its first progress") {
      // This replaces the blocks set by upload(), so progress isn't recorded on this road.
      // cancel() runs inside the operation's own callback. Capturing by reference avoids a
      // shared_ptr cycle and is valid because operation outlives the wait.
      operation->setBlocks([&](double) { operation->cancel(); }, outcome.successed(), outcome.failed());
    }
    // The cut comes after the operation was built with the 2,000,000-byte file and before start().
    // A read error is expected, not a shorter upload.
    if (name == "its file cut short after it began") QFile::resize(path, 1000);
    operation->start();
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error.code, road.errorCode) << outcome.error.localizedDescription.toStdString();
    EXPECT_FALSE(operation->isBusy());
    // Nothing more arrives once the connection is let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletes were sent explicitly above because processEvents() doesn't deliver them
    // outside an event loop. This runs whatever else is queued, and the count must still be 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.calls, 1);
  }
}

}  // namespace
