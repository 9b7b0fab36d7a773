#include "Platform/Web/ScriptBridgeCall.h"
#include "Platform/Web/Engine/WebEngineView.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <thread>

namespace {

// Real browser loads happen on real time; every wait ends at the event it waits for or at this.
constexpr int kBrowserTimeoutMs = 8000;

// A page on disk that names itself and, once loaded, calls the bridge with an escaped JSON text.
const char* const kBridgePage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>邀请好友</title></head>
<body><p>邀请</p>
<script>
window.addEventListener('load', function () {
  location.href = 'oc-js://shareInvitation?params=' +
      encodeURIComponent(JSON.stringify({shareUrl: 'http://127.0.0.1/invite/#/?id=7&来源=网页'}));
});
</script></body></html>)";

TEST(WebEngineView, APageCallsTheBridgeThroughTheNavigationDecisionAndStaysWhereItIs) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath(QStringLiteral("bridge.html")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kBridgePage);
  file.close();
  const QUrl pageUrl = QUrl::fromLocalFile(file.fileName());

  WebEngineView view;
  view.resize(375, 600);
  view.show();
  QList<WebNavigationRequest> asked;
  std::optional<ScriptBridgeCall> call;
  view.setNavigationDecision([&](const WebNavigationRequest& request) {
    asked.append(request);
    call = ScriptBridgeCall::parse(request.address);
    return !call;
  });
  QStringList titles;
  QObject::connect(&view, &WebView::titleChanged, [&](const QString& title) { titles.append(title); });

  view.loadRequest(pageUrl);
  const bool called = QTest::qWaitFor([&] { return call.has_value(); }, kBrowserTimeoutMs);
  if (asked.isEmpty()) GTEST_SKIP() << "the browser (QtWebEngine) did not start on this machine";
  ASSERT_TRUE(called) << "no bridge call arrived";
  // The refused move ends the load; the page and its title stay.
  EXPECT_TRUE(QTest::qWaitFor([&] { return titles.contains(QStringLiteral("邀请好友")); }, kBrowserTimeoutMs));

  ASSERT_FALSE(asked.isEmpty());
  EXPECT_EQ(asked.first().url, pageUrl);
  EXPECT_EQ(asked.first().type, WebNavigationTypeTyped);
  EXPECT_TRUE(asked.first().isMainFrame);
  EXPECT_TRUE(call->isMethod(QStringLiteral("shareInvitation")));
  ASSERT_TRUE(call->parameterObject());
  EXPECT_EQ(call->parameterObject()->value("shareUrl").toString(), QStringLiteral("http://127.0.0.1/invite/#/?id=7&来源=网页"));
  EXPECT_TRUE(titles.contains(QStringLiteral("邀请好友")));
  EXPECT_EQ(view.title(), QStringLiteral("邀请好友"));
  EXPECT_EQ(view.url(), pageUrl);
}

// A server redirect reaches the decision as a navigation of its own, before the page it leads to.
TEST(WebEngineView, TheDecisionSeesServerRedirects) {
  httplib::Server http;
  http.Get("/go", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landing"); });
  http.Get("/landing", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>落地页</title></head><body>到了</body></html>",
                    "text/html; charset=utf-8");
  });
  http.set_keep_alive_max_count(1);  // one request a connection, so stop() waits for nobody
  const int port = http.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { http.listen_after_bind(); });
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

  WebEngineView view;
  view.resize(375, 600);
  view.show();
  QList<WebNavigationRequest> asked;
  view.setNavigationDecision([&](const WebNavigationRequest& request) {
    asked.append(request);
    return true;
  });
  view.loadRequest(QUrl(base + "/go"));
  const bool arrived = QTest::qWaitFor([&] { return view.title() == QStringLiteral("落地页"); }, kBrowserTimeoutMs);
  http.stop();
  serving.join();
  if (asked.isEmpty()) GTEST_SKIP() << "the browser (QtWebEngine) did not start on this machine";
  ASSERT_TRUE(arrived) << "the redirected page never arrived";

  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].url, QUrl(base + "/go"));
  EXPECT_EQ(asked[0].type, WebNavigationTypeTyped);
  EXPECT_EQ(asked[1].url, QUrl(base + "/landing"));
  EXPECT_EQ(asked[1].type, WebNavigationTypeRedirect);
  EXPECT_TRUE(asked[1].isMainFrame);
}

// The interface's own default, without a browser behind it.
class PlainWebView : public WebView {
 public:
  void loadRequest(const QUrl&) override {}
  QString title() const override { return {}; }
  QUrl url() const override { return {}; }
};

TEST(WebView, WithoutADecisionOnlyPageSchemesAreLetThrough) {
  struct Row {
    const char* address;
    bool allowed;
  } rows[] = {
      {"http://127.0.0.1/a", true}, {"https://a.cn/", true},      {"about:blank", true},
      {"file:///tmp/a.html", true}, {"weixin://dl/chat", false}, {"oc-js://openAppStory?params={}", false},
      {"javascript:alert(1)", false},
  };
  PlainWebView view;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    WebNavigationRequest request;
    request.url = QUrl(QString::fromUtf8(row.address));
    request.address = QString::fromUtf8(row.address);
    EXPECT_EQ(view.shouldStartNavigation(request), row.allowed);
  }
}

// Without a factory of its own, WebView::create reaches the browser through its library, found and
// asked by name as the client does.
TEST(WebView, CreateMakesTheBrowserViewFromItsLibrary) {
  std::unique_ptr<WebView> view(WebView::create());
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<WebEngineView*>(view.get()), nullptr);
}

}  // namespace
