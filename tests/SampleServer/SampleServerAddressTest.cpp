// Where the sample server can be reached: one server per port, and every address it hands out names
// the port it really listens on.
#include "AnswerJson.h"
#include "SampleServer/SampleSiteAddress.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// Every text of value that looks like an address (has "://" or the site mark).
void collectAddresses(const QJsonValue& value, QStringList& out) {
  if (value.isString() && (value.toString().contains("://") || value.toString().contains(SampleSiteAddress::site())))
    out << value.toString();
  if (value.isArray())
    for (const QJsonValue& v : value.toArray()) collectAddresses(v, out);
  if (value.isObject())
    for (const QJsonValue& v : value.toObject()) collectAddresses(v, out);
}

// How many connections the socket this process listens on at `port` queues before its thread accepts
// them (the kernel's tcp_info of a listening socket holds it); -1 when no such socket is found.
int listenBacklogOfPort(int port) {
  for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
    const int fd = entry.toInt();
    int listening = 0;
    socklen_t length = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
    sockaddr_in address{};
    length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET ||
        ntohs(address.sin_port) != port)
      continue;
    tcp_info info{};
    length = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return -1;
    return int(info.tcpi_sacked);
  }
  return -1;
}

class SampleServerAddressTest : public SampleServerFixture {
 protected:
  httplib::Client client() { return httplib::Client("127.0.0.1", server().port()); }

  QStringList addressesAnsweredBy(const char* method, const char* path, const httplib::Params& fields = {}) {
    httplib::Client c = client();
    const std::string target = std::string("/") + path;
    const auto r = std::string(method) == "PUT" ? c.Put(target, fields) : c.Post(target, fields);
    if (!r || r->status != 200) {
      ADD_FAILURE() << path << " did not answer: " << (r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
      return {};
    }
    QStringList addresses;
    collectAddresses(json(r->body).value("data"), addresses);
    return addresses;
  }
};

TEST_F(SampleServerAddressTest, ASecondServerOnTheSamePortRefusesWithAClearError) {
  SampleServer second;
  EXPECT_FALSE(second.start(server().port()));
  EXPECT_FALSE(second.isRunning());
  EXPECT_EQ(second.lastError().toStdString(),
            QStringLiteral("port %1 of 127.0.0.1 is already in use; choose another port").arg(server().port()).toStdString());

  // The first one still has the port to itself: each request reaches it, none gets lost to the other.
  server().clearRequests();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(client().Put("/homepage", httplib::Params{}));
  EXPECT_EQ(server().requestsTo("homepage").size(), 6u);

  // Once the port is free again, a server takes it (old connections waiting out their time do not
  // hold it).
  const int port = server().port();
  server().stop();
  SampleServer next;
  EXPECT_TRUE(next.start(port)) << next.lastError().toStdString();
}

TEST_F(SampleServerAddressTest, PicturesVoiceAndPagesAreAddressedOnTheActualPort) {
  const QString site = baseUrl() + "/";
  struct Case {
    const char* method;
    const char* path;
    httplib::Params fields;
  };
  const std::vector<Case> cases = {
      {"PUT", "galleries", {}},                                    // picture sets
      {"PUT", "activities", {{"userId", "5a3c9e1d7b2f40c8e6d19a47"}}},  // star posts, some with voice
      {"PUT", "banners", {{"bannerType", "1"}}},
      {"POST", "topiclist", {{"sortType", "1"}}},
      {"POST", "travellist", {}},
  };
  int pictures = 0, voices = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QStringList addresses = addressesAnsweredBy(c.method, c.path, c.fields);
    EXPECT_FALSE(addresses.isEmpty());
    for (const QString& address : addresses) {
      EXPECT_TRUE(address.startsWith(site)) << address.toStdString();
      if (address.endsWith(".jpg") || address.endsWith(".png")) ++pictures;
      if (address.endsWith(".mp3")) ++voices;
    }
  }
  EXPECT_GT(pictures, 10);
  EXPECT_GT(voices, 0);

  // And such an address reaches the file.
  const QStringList galleries = addressesAnsweredBy("PUT", "galleries");
  ASSERT_FALSE(galleries.isEmpty());
  const auto picture = client().Get(QUrl(galleries.first()).path().toStdString());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_FALSE(picture->body.empty());
}

TEST_F(SampleServerAddressTest, AnUploadIsAddressedOnTheActualPortWhereverARequestNamesIt) {
  const auto uploaded = client().Post("/uploadimage", httplib::MultipartFormDataItems{{"image", "JPEGDATA", "uploadfile", "image/jpeg"}});
  ASSERT_TRUE(uploaded);
  const QString id = json(uploaded->body).value("data").toObject().value("_id").toString();
  ASSERT_FALSE(id.isEmpty());

  const auto updated = client().Post("/updateuserinfo", httplib::Params{{"token", "5a3c9e1d7b2f40c8e6d10001"},
                                                                        {"nickname", "澜星"},
                                                                        {"userIcon", id.toStdString()}});
  ASSERT_TRUE(updated);
  EXPECT_EQ(json(updated->body).value("data").toObject().value("userIcon").toString().toStdString(),
            urlFor("files/uploads/" + id).toStdString());
}

// A screen's requests and its pictures open a dozen connections at once. With a queue of five, those
// beyond it were dropped while the server's thread was slow to accept (a busy machine) and the
// client's retries backed off until a request waited out its time-out.
TEST_F(SampleServerAddressTest, ItsSocketQueuesABurstOfConnectionsUntilTheyAreAccepted) {
  EXPECT_GE(listenBacklogOfPort(server().port()), 128);
}

TEST(SampleSiteAddress, OnlyWholeSiteAddressesAreRewritten) {
  const QString base = "http://127.0.0.1:4242";
  struct Case {
    const char* name;
    QJsonValue stored;
    QJsonValue answered;
  };
  const std::vector<Case> cases = {
      {"file", "{site}/files/pictures/p1.jpg", "http://127.0.0.1:4242/files/pictures/p1.jpg"},
      {"page with query", "{site}/share?id=p7", "http://127.0.0.1:4242/share?id=p7"},
      {"the site itself", "{site}", "http://127.0.0.1:4242"},
      {"mark inside a text", "看 {site}/files/a.jpg", "看 {site}/files/a.jpg"},
      {"mark run on", "{site}x/files/a.jpg", "{site}x/files/a.jpg"},
      {"another host", "http://example.org/a.jpg", "http://example.org/a.jpg"},
      {"number", 7, 7},
      {"nested", QJsonObject{{"list", QJsonArray{QJsonObject{{"icon", "{site}/i.png"}}, "{site}/j.png", 3}}, {"n", QJsonValue::Null}},
       QJsonObject{{"list", QJsonArray{QJsonObject{{"icon", base + "/i.png"}}, base + "/j.png", 3}}, {"n", QJsonValue::Null}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SampleSiteAddress::resolved(c.stored, base), c.answered);
  }
  EXPECT_TRUE(SampleSiteAddress::resolved(QJsonValue(QJsonValue::Undefined), base).isUndefined());
}

}  // namespace
