// Redirects of what the layer sends, as the app sends it: an API form carries the user's token and
// the jar's cookie for its server, so it goes again only to that server; a picture is fetched by its
// address, wherever that moves to, but never from https to plain http.
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "NetLayerOutcome.h"
#include "support/LocalHttpPeers/ScriptedHttpServer.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/SelfSignedHttpsServer/SelfSignedHttpsServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkCookie>
#include <QTemporaryDir>

#include <atomic>

namespace {

const QByteArray kAcceptedBody = R"({"status":1})";
const QByteArray kAcceptedAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n" + kAcceptedBody;

// The form of a log-in: the password's hash and the token, as every API request carries it.
const QVariantMap kForm{{"password", "e10adc3949ba59abbe56e057f20f883e"}, {"token", "t0k+en/1"}, {"userId", 7}};
const QByteArray kFormEncoded = "password=e10adc3949ba59abbe56e057f20f883e&token=t0k%2Ben%2F1&userId=7";

QByteArray redirectTo(int status, const QByteArray& location) {
  return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

// A session cookie in the app's jar for 127.0.0.1, as a log-in leaves it; taken out when it goes.
class ScopedSessionCookie {
 public:
  ScopedSessionCookie() : cookie_("sid", "s1") {
    cookie_.setDomain("127.0.0.1");
    cookie_.setPath("/");
    PersistentCookieJar::sharedInstance().insertCookie(cookie_);
  }
  ~ScopedSessionCookie() { PersistentCookieJar::sharedInstance().deleteCookie(cookie_); }
  ScopedSessionCookie(const ScopedSessionCookie&) = delete;
  ScopedSessionCookie& operator=(const ScopedSessionCookie&) = delete;

 private:
  QNetworkCookie cookie_;
};

class HttpEngineRedirectTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }

  static INetLayerInterface& layer() { return HttpEngineOfAFNetworkingSingleton::sharedInstance(); }

  // Sends kForm to url with method, as the engine does, and waits for the outcome.
  static NetLayerOutcome sendForm(const QString& url, const QString& method) {
    NetLayerOutcome outcome;
    layer().requestDomainBeanWithUrlString(url, method, {}, kForm, nullptr, 0, outcome.successed(), outcome.failed());
    EXPECT_TRUE(waitUntil([&] { return outcome.done(); }));
    return outcome;
  }

  // Downloads url into a file of its own and waits for the outcome.
  NetLayerOutcome downloadPicture(const QString& url) {
    NetLayerOutcome outcome;
    layer().requestDownloadFile(url, "GET", {}, {}, nullptr, 0, false, savePath(), {}, outcome.successed(),
                                outcome.failed());
    EXPECT_TRUE(waitUntil([&] { return outcome.done(); }));
    return outcome;
  }

  QString savePath() const { return folder_.filePath("picture.jpg"); }

  QTemporaryDir folder_;
};

TEST_F(HttpEngineRedirectTest, AFormIsSentAgainOnlyByA307Or308ToItsOwnServer) {
  enum class Target { SamePath, SameServerWrittenOut, AnotherPort, AnotherHostName };
  const char* const targetNames[] = {"the same server, relative", "the same server written out", "another port",
                                     "another host name for the same socket"};
  const struct {
    const char* method;
    int status;
    Target target;
    bool followed;
  } rows[] = {
      {"POST", 307, Target::SamePath, true},         {"POST", 308, Target::SamePath, true},
      {"POST", 307, Target::SameServerWrittenOut, true}, {"PUT", 308, Target::SameServerWrittenOut, true},
      {"GET", 307, Target::SamePath, true},
      {"POST", 307, Target::AnotherPort, false},     {"POST", 308, Target::AnotherPort, false},
      {"POST", 307, Target::AnotherHostName, false}, {"POST", 308, Target::AnotherHostName, false},
      {"PUT", 307, Target::AnotherPort, false},      {"GET", 308, Target::AnotherHostName, false},
      {"POST", 301, Target::SamePath, false},        {"POST", 302, Target::SamePath, false},
      {"POST", 303, Target::SamePath, false},
  };
  const ScopedSessionCookie session;
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.method << " answered " << row.status << " to " << targetNames[int(row.target)]);
    ScriptedHttpServer server, other({kAcceptedAnswer});
    const QMap<Target, QByteArray> locations{
        {Target::SamePath, "/stored?at=2"},
        {Target::SameServerWrittenOut, server.url("/stored?at=2").toLatin1()},
        {Target::AnotherPort, other.url("/stored?at=2").toLatin1()},
        // Followed, the form would reach this server a second time under a name it was never sent to.
        {Target::AnotherHostName, "http://localhost:" + QByteArray::number(server.port()) + "/stored?at=2"}};
    server.setAnswers({redirectTo(row.status, locations.value(row.target)), kAcceptedAnswer});

    const NetLayerOutcome outcome = sendForm(server.url("/login"), row.method);

    EXPECT_EQ(outcome.succeeded, row.followed) << outcome.error.localizedDescription.toStdString();
    if (row.followed) {
      EXPECT_EQ(outcome.body, kAcceptedBody);
    } else {
      EXPECT_EQ(outcome.error.code, row.status) << outcome.error.localizedDescription.toStdString();
    }
    // Nothing follows a refused redirect later on.
    QCoreApplication::processEvents();
    EXPECT_EQ(other.connections(), 0);
    EXPECT_TRUE(other.requests().isEmpty());
    // Refused, not even a connection goes out again, also to this server under another name.
    if (!row.followed) EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(server.requests().size(), row.followed ? 2 : 1);
    // Each time it went, the form went whole, with the session's cookie.
    const bool hasBody = QByteArray(row.method) != "GET";
    for (const ScriptedHttpServer::Request& request : server.requests()) {
      EXPECT_TRUE(request.requestLine().startsWith(QByteArray(row.method) + ' ')) << request.requestLine().toStdString();
      EXPECT_EQ(request.header("Cookie"), "sid=s1");
      EXPECT_EQ(request.body(), hasBody ? kFormEncoded : QByteArray());
    }
    if (!server.requests().isEmpty()) {
      const QByteArray firstLine = server.requests().first().requestLine();
      EXPECT_EQ(firstLine, hasBody ? QByteArray(row.method) + " /login HTTP/1.1"
                                   : "GET /login?" + kFormEncoded + " HTTP/1.1");
    }
    if (row.followed && server.requests().size() == 2) {
      EXPECT_EQ(server.requests().last().requestLine(), QByteArray(row.method) + " /stored?at=2 HTTP/1.1");
    }
  }
}

// A picture's address may move to another server, by any redirect; it is fetched there.
TEST_F(HttpEngineRedirectTest, APictureRedirectedToAnotherServerStillArrives) {
  const QByteArray picture = "\xFF\xD8\xFF\xE0picture";
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    ScriptedHttpServer other({"HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                              QByteArray::number(picture.size()) + "\r\n\r\n" + picture});
    ScriptedHttpServer server({redirectTo(status, other.url("/pictures/moved.jpg").toLatin1())});

    const NetLayerOutcome outcome = downloadPicture(server.url("/pictures/a.jpg"));

    EXPECT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
    QFile saved(savePath());
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), picture);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(other.requests().size(), 1);
    if (!other.requests().isEmpty()) {
      EXPECT_EQ(other.requests().first().requestLine(), "GET /pictures/moved.jpg HTTP/1.1");
    }
  }
}

// Neither a form nor a picture asked for over https goes on to a plain http address: each fails with
// the redirect's status, and that address never sees a connection.
TEST_F(HttpEngineRedirectTest, NothingAskedForOverHttpsIsRedirectedToPlainHttp) {
  ScriptedHttpServer plain({kAcceptedAnswer});
  std::atomic<int> asked = 0;  // before the server, whose handlers count into it until it stops
  SelfSignedHttpsServer https;
  const std::string location = plain.url("/moved").toStdString();
  const auto redirect = [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    res.status = 307;
    res.set_header("Location", location);
  };
  https.routes().Post("/login", redirect);
  https.routes().Get("/picture.jpg", redirect);
  ASSERT_TRUE(https.start()) << https.error().toStdString();
  const SelfSignedHttpsServer::ScopedTrust trusted(https);

  const NetLayerOutcome form = sendForm(https.url("/login"), "POST");
  const NetLayerOutcome picture = downloadPicture(https.url("/picture.jpg"));

  for (const NetLayerOutcome* outcome : {&form, &picture}) {
    EXPECT_FALSE(outcome->succeeded);
    EXPECT_EQ(outcome->error.code, 307) << outcome->error.localizedDescription.toStdString();
  }
  EXPECT_EQ(asked, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(plain.connections(), 0);
}

}  // namespace
