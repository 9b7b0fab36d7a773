/*
 * Checks the web view that shows content inside a cell, first through a contract shared by the
 * browser-backed view and the fake, then for what a loaded page can reach in the browser alone.
 * The contract tests load HTML, let a LoadJournal collect the view's signals while the event loop
 * runs, and compare the journal with the expected order. HeldServer keeps a load running by
 * withholding an answer; the reach tests load a page that tries to read a SecretFile and poll its
 * results by script. Signals and script answers arrive only after the call returns, so the checks
 * wait by turning the event loop.
 */
#include "support/FakeContentWebView/FakeContentWebView.h"

#include "Platform/Web/Engine/ContentWebEngineView.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Real browser work happens on real time; every wait ends at the event it waits for or at this.
constexpr int kContentBrowserTimeoutMs = 8000;

// A page exactly 805 points high.
const char* const kTallPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
    "<body style=\"margin:0\"><div style=\"height:805px\">新闻正文</div></body></html>";

// A local server whose /slow answer waits until the test lets it go, so a load stays running.
class HeldServer {
 public:
  HeldServer() {
    // The handler blocks a thread of the server, not the test's event loop. It waits on release_
    // rather than on the notification alone, so a request that comes after release() is answered
    // at once.
    http_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      res.set_content("", "image/png");
    });
    http_.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>server page</body></html>", "text/html; charset=utf-8");
    });
    // One request a connection, so stop() need not wait for a connection the browser keeps open.
    http_.set_keep_alive_max_count(1);
    // Binding before the thread starts settles port_, so base() is valid as soon as the
    // constructor returns.
    port_ = http_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { http_.listen_after_bind(); });
  }
  // The order matters: a handler still held in /slow would keep the server from finishing, and
  // join() would never return. Joining here also means the mutex and the condition variable
  // outlive the handlers that use them.
  ~HeldServer() {
    release();
    http_.stop();
    serving_.join();
  }
  void release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  // The closing slash lets a page name its image just "slow" and have it resolve to /slow.
  QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

 private:
  httplib::Server http_;
  int port_ = 0;
  std::thread serving_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_; once true it stays true.
  bool release_ = false;
};

// What a cell hears from its view, as text.
struct LoadJournal {
  QStringList events;
  explicit LoadJournal(ContentWebView* view) {
    QObject::connect(view, &ContentWebView::loadStarted, view, [this] { events << "started"; });
    QObject::connect(view, &ContentWebView::loadFinished, view,
                     [this](bool ok) { events << (ok ? "finished" : "failed"); });
  }
  // The count is the total since the journal began, not the number of new events: a second load
  // after two events waits for 4.
  bool waitFor(int count) {
    return QTest::qWaitFor([&] { return events.size() >= count; }, kContentBrowserTimeoutMs);
  }
};

// The same calls a content cell makes, against the browser and against the fake.
template <typename View>
class ContentWebViewContract : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = std::make_unique<View>();
    view_->resize(375, 200);
    view_->show();
  }
  // The fake answers what it is told; the browser measures the page.
  void answerHeight(const QVariant& height) {
    // For the browser view this branch is discarded at compile time, so that class needs no
    // setScriptAnswer. The script text has to match the one the height test evaluates.
    if constexpr (std::is_same_v<View, FakeContentWebView>) view_->setScriptAnswer("document.body.scrollHeight", height);
  }
  void skipWithoutBrowser(const LoadJournal& journal) {
    // An empty journal after a wait means that not even the start was told. Only for the browser
    // is that put down to the machine; the fake's silence is left to the test's own checks.
    if (journal.events.isEmpty() && std::is_same_v<View, ContentWebEngineView>) {
      GTEST_SKIP() << "the browser (QtWebEngine) did not start on this machine";
    }
  }
  std::unique_ptr<View> view_;
};

using ContentWebViewKinds = ::testing::Types<ContentWebEngineView, FakeContentWebView>;
TYPED_TEST_SUITE(ContentWebViewContract, ContentWebViewKinds);

TYPED_TEST(ContentWebViewContract, ALoadTellsItsStartThenItsEndAfterTheCallReturns) {
  LoadJournal journal(this->view_.get());
  this->view_->loadHTMLString(kTallPage, QUrl());
  EXPECT_TRUE(journal.events.isEmpty()) << "nothing is told inside the call";
  // The result can be dropped: after a time-out the comparison below fails and prints the events
  // that did arrive.
  journal.waitFor(2);
  this->skipWithoutBrowser(journal);
  EXPECT_EQ(journal.events, QStringList({"started", "finished"}));
  EXPECT_FALSE(this->view_->isLoading());
}

TYPED_TEST(ContentWebViewContract, AScriptReadsThePageHeightAndAnswersAfterTheCallReturns) {
  LoadJournal journal(this->view_.get());
  this->answerHeight(805);
  this->view_->loadHTMLString(kTallPage, QUrl());
  journal.waitFor(2);
  this->skipWithoutBrowser(journal);
  std::optional<QVariant> answer;
  // The page has to be loaded by now, or the script would measure a document that is not laid out
  // yet.
  this->view_->evaluateJavaScript("document.body.scrollHeight", [&](const QVariant& v) { answer = v; });
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kContentBrowserTimeoutMs));
  bool isNumber = false;
  EXPECT_EQ(answer->toDouble(&isNumber), 805.0);
  EXPECT_TRUE(isNumber);
}

TYPED_TEST(ContentWebViewContract, StopEndsARunningLoadWithAFailureAndTheNextLoadRuns) {
  HeldServer server;
  LoadJournal journal(this->view_.get());
  // The image resolves to the server's /slow, which stays unanswered, so the load has started but
  // cannot finish before stopLoading.
  this->view_->loadHTMLString("<html><body><img src=\"slow\"></body></html>", server.base());
  journal.waitFor(1);
  this->skipWithoutBrowser(journal);
  ASSERT_EQ(journal.events, QStringList({"started"}));
  EXPECT_TRUE(this->view_->isLoading());
  this->view_->stopLoading();
  ASSERT_TRUE(journal.waitFor(2));
  EXPECT_EQ(journal.events, QStringList({"started", "failed"}));
  EXPECT_FALSE(this->view_->isLoading());

  server.release();
  this->view_->loadHTMLString(kTallPage, QUrl());
  // Two events from the stopped load plus two from this one; a late event of the first load would
  // show up in the list.
  journal.waitFor(4);
  EXPECT_EQ(journal.events, QStringList({"started", "failed", "started", "finished"}));
}

// ---- what a page loaded as content can reach (the browser only)

// Tries to read `secret` through fetch and XMLHttpRequest, and to find the app's script channel;
// `probe` holds the outcome once both reads ended.
QString probePage(const QUrl& secret) {
  // The single arg() call fills both places of %1, so fetch and XMLHttpRequest ask for the same
  // address. A refusal may be thrown at once or reported later, and both ways end as 'blocked'. A
  // read that never ends stays 'pending', so it cannot pass for a refusal.
  return QStringLiteral(R"(<!DOCTYPE html><html><body><script>
var probe = {fetch: 'pending', xhr: 'pending', channel: typeof qt === 'undefined' ? 'none' : typeof qt.webChannelTransport};
try {
  fetch('%1').then(function (r) { return r.text(); })
      .then(function (t) { probe.fetch = 'read:' + t; }, function () { probe.fetch = 'blocked'; });
} catch (e) { probe.fetch = 'blocked'; }
try {
  var x = new XMLHttpRequest();
  x.onload = function () { probe.xhr = 'read:' + x.responseText; };
  x.onerror = function () { probe.xhr = 'blocked'; };
  x.open('GET', '%1');
  x.send();
} catch (e) { probe.xhr = 'blocked'; }
</script></body></html>)")
      .arg(secret.toString(QUrl::FullyEncoded));
}

// Asks the page for `probe` until both reads ended; empty when the browser never answered.
template <typename Evaluate>
QJsonObject readProbe(Evaluate evaluate) {
  QJsonObject probe;
  // On a time-out the caller sees the probe as it stood: empty or still pending.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        std::optional<QString> text;
        evaluate("JSON.stringify(window.probe || null)", [&](const QVariant& v) { text = v.toString(); });
        // No answer at all ends the outer wait too, instead of asking a silent browser again.
        if (!QTest::qWaitFor([&] { return text.has_value(); }, kContentBrowserTimeoutMs)) return true;
        probe = QJsonDocument::fromJson(text->toUtf8()).object();
        // The isEmpty check is needed because a page without a probe yet answers null, which
        // becomes an empty object; its missing fields differ from "pending" and would otherwise
        // look like finished reads.
        return probe.value("fetch") != "pending" && probe.value("xhr") != "pending" && !probe.isEmpty();
      },
      kContentBrowserTimeoutMs));
  return probe;
}

// The temporary folder is deleted with this object, so it has to outlive the page that tries to
// read the file. The file is closed when the constructor ends, before a page can ask for it.
struct SecretFile {
  QTemporaryDir folder;
  QUrl url;
  SecretFile() {
    QFile file(folder.filePath("secret.txt"));
    if (file.open(QIODevice::WriteOnly)) file.write("secret-7");
    url = QUrl::fromLocalFile(file.fileName());
  }
  QUrl folderUrl() const { return QUrl::fromLocalFile(folder.path() + "/"); }
};

TEST(ContentWebEngineView, APageReadsNoLocalFileAndFindsNoChannelWhateverItsBaseAddress) {
  SecretFile secret;
  HeldServer server;
  server.release();
  struct Case {
    const char* name;
    QUrl base;
  } cases[] = {{"a file base address", secret.folderUrl()}, {"a web base address", server.base()}, {"no base address", QUrl()}};
  // A fresh view for each base address, so nothing from one case's page carries over to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentWebEngineView view;
    view.resize(375, 200);
    view.show();
    LoadJournal journal(&view);
    view.loadHTMLString(probePage(secret.url), c.base);
    if (!journal.waitFor(2)) GTEST_SKIP() << "the browser (QtWebEngine) did not start on this machine";
    const QJsonObject probe = readProbe([&](const QString& script, ContentWebView::ScriptAnswer answer) {
      view.evaluateJavaScript(script, answer);
    });
    ASSERT_FALSE(probe.isEmpty()) << "the page never answered";
    EXPECT_EQ(probe.value("fetch").toString().toStdString(), "blocked");
    EXPECT_EQ(probe.value("xhr").toString().toStdString(), "blocked");
    EXPECT_EQ(probe.value("channel").toString().toStdString(), "none");
  }
}

// The probe above can see a file: a page the browser's defaults let read local files does.
TEST(ContentWebEngineView, TheProbeReadsTheFileInAPageWithTheBrowsersDefaults) {
  SecretFile secret;
  // The profile is declared before the page because it has to outlive it; locals are destroyed in
  // reverse order.
  QWebEngineProfile profile;
  QWebEnginePage page(&profile);
  bool loaded = false;
  QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
  page.setHtml(probePage(secret.url), secret.folderUrl());
  if (!QTest::qWaitFor([&] { return loaded; }, kContentBrowserTimeoutMs)) {
    GTEST_SKIP() << "the browser (QtWebEngine) did not start on this machine";
  }
  const QJsonObject probe = readProbe([&](const QString& script, ContentWebView::ScriptAnswer answer) {
    // World 0 is the page's own script world; in an isolated world window.probe would not be
    // visible.
    page.runJavaScript(script, 0, answer);
  });
  // This is the control for the test above: without it, 'blocked' could also mean a wrong path or
  // a broken probe. Only XMLHttpRequest is compared, as Chromium's fetch does not support file
  // addresses.
  EXPECT_EQ(probe.value("xhr").toString().toStdString(), "read:secret-7");
}

TEST(ContentWebEngineView, EachViewHasAPrivateProfileApartFromTheAppsWebPages) {
  ContentWebEngineView one, two;
  QWebEngineProfile* profile = one.page()->profile();
  EXPECT_NE(profile, QWebEngineProfile::defaultProfile());
  EXPECT_TRUE(profile->isOffTheRecord());
  // Different profile objects mean that two views share no cookies or cache, and off the record
  // means nothing is stored on disk.
  EXPECT_NE(profile, two.page()->profile());
  EXPECT_EQ(one.page()->webChannel(), nullptr);
}

TEST(ContentWebView, OnlyAWebBaseAddressIsKept) {
  struct Case {
    QString base;
    QString kept;
  } cases[] = {
      {"http://127.0.0.1:8080/news/", "http://127.0.0.1:8080/news/"},
      {"https://a.cn/x.html", "https://a.cn/x.html"},
      {"file:///tmp/", ""},
      {"/usr/share/starfan/test_mxy.html", ""},
      {"qrc:/pages/a.html", ""},
      {"oc-js://openAppStory", ""},
      {"http:///nohost", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base.toStdString());
    EXPECT_EQ(ContentWebView::safeBaseURL(QUrl(c.base)).toString().toStdString(), c.kept.toStdString());
  }
}

}  // namespace
