/*
 * Runs a sample server in the test's own process and points the engine at it. Because server and
 * client share the main thread's event loop, the waits here turn that loop instead of blocking;
 * settle also moves a screen's virtual clock. logIn and redirectOf are built on waitUntil.
 */
#include "SampleServerFixture.h"

#include "support/ScreenFixture/ScreenFixture.h"

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

void SampleServerFixture::SetUp() {
  // The sample data's dates as of the tests' pinned moment, whatever day the tests run on.
  server_.setSampleWorldNow(TestEnvironment::pinnedNow());
  // Port 0 lets the system choose a free port, so baseUrl() is read only after the start. When the
  // start fails the assertion leaves SetUp, and the address stays as it was.
  ASSERT_TRUE(server_.start(0)) << server_.lastError().toStdString();
  seams_.useServerBaseUrl(baseUrl());
}

void SampleServerFixture::TearDown() {
  server_.stop();
  // A login against the server stays with its server: the next test starts with nobody logged in.
  if (LoginManager::sharedInstance().latestLoginNetRespondBean()) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  }
}

bool SampleServerFixture::waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // Wakes the blocking wait now and then so the deadline is noticed even when nothing arrives.
  QTimer wake;
  wake.start(20);
  // done() is asked before the deadline is looked at, so a condition that already holds succeeds
  // even with a time-out of 0. It is asked again after each turn.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

bool SampleServerFixture::settle(ScreenFixture& screen, const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QElapsedTimer step;
  step.start();
  while (!done()) {
    if (deadline.hasExpired()) return false;
    screen.waitTurn(step);
  }
  return true;
}

bool SampleServerFixture::logIn(const QString& phone, const QString& password) {
  bool ended = false;
  // An error and a completion both end the wait; whether the login worked is read from the login
  // manager afterwards.
  SimpleNetworkEngineSingleton::sharedInstance()
      .signalForNetRequestDomainBean(std::make_shared<LoginNetRequestBean>(phone, password))
      .subscribe({}, [&ended](const ErrorBean&) { ended = true; }, [&ended] { ended = true; });
  return waitUntil([&ended] { return ended; }) && LoginManager::sharedInstance().isHasLoginUser();
}

QString SampleServerFixture::redirectOf(const QUrl& page) {
  QNetworkAccessManager network;
  QNetworkRequest request(page);
  // Qt 6 follows redirects by default, and then the status and Location seen below would no longer
  // be the authorise page's own.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Declared after `network`, so the reply is deleted before the manager that is its parent.
  std::unique_ptr<QNetworkReply> reply(network.get(request));
  if (!waitUntil([&] { return reply->isFinished(); })) {
    ADD_FAILURE() << "the authorise page did not answer";
    return {};
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 302) {
    ADD_FAILURE() << "the authorise page answered " << status << ": " << reply->readAll().toStdString();
    return {};
  }
  return QString::fromUtf8(reply->rawHeader("Location"));
}
