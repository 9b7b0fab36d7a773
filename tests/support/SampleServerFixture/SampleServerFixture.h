#pragma once

#include "SampleServer/SampleServer.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

// Base of integration tests: a sample server on 127.0.0.1, port 0, started in this process before
// each test and stopped after it. While it runs, the client's ServerBaseUrl() points at it; the
// engine's seams, that one and those a derived fixture sets through seams(), are put back as the
// test found them when the fixture goes.
class ScreenFixture;

class SampleServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SampleServer& server() { return server_; }
  ScopedEngineSeams& seams() { return seams_; }
  // "http://127.0.0.1:<port>"
  QString baseUrl() const { return server_.baseUrl(); }
  // The full address of an operation path or served file: baseUrl() + "/" + path.
  QString urlFor(const QString& path) const { return baseUrl() + QLatin1Char('/') + path; }

  // Runs the main event loop until done() answers true or timeoutMs of wall time pass; true when
  // done. Real loopback transfers are what take the time here, nothing sleeps.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = TestEnvironment::kHungAfterMs);
  // The same for a screen on the virtual clock: its time moves on as much as the wall clock does, no
  // faster (ScreenFixture::waitTurn), so a request's time-out (on the virtual clock) never comes
  // before the server had that long. What waits on the clock alone (a route's delay, a popup
  // leaving) a test moves the clock by on purpose first, and waits here for the answers only.
  static bool settle(ScreenFixture& screen, const std::function<bool()>& done, int timeoutMs = TestEnvironment::kHungAfterMs);

  // Logs the sample user with that phone in through the engine, with the sample data's password (the
  // fans' by default; the star's is "star2015"); true when the session then holds a user. The engine
  // stores the user only where its session seam is the login manager, as start-up wires it.
  static bool logIn(const QString& phone, const QString& password = QStringLiteral("123456"));

  // Where the Weibo stand-in's authorise page sends the browser: its redirect, not followed (an
  // empty text, and a failure, when the page does not redirect).
  static QString redirectOf(const QUrl& page);

 private:
  ScopedEngineSeams seams_;
  SampleServer server_;
};
