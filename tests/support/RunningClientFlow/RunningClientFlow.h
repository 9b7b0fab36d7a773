#pragma once

#include "support/RunningClient/RunningClient.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedFreshLaunch/ScopedFreshLaunch.h"

#include "CoreLib/Models/PostsTypeEnum.h"

#include <optional>

class DetailViewController;

// A test of the client as it runs against the sample server: before each test the server starts,
// then the client (startClient: RunningClient, and the launch image goes); after it the client goes
// (stopClient), then the server. A fixture that prepares something before the client starts, or
// starts it in the test itself, calls SampleServerFixture::SetUp and startClient itself.
// Each test is the first launch of a new process on a device the client never ran on
// (ScopedFreshLaunch, from the fixture's construction, so a fixture's preparations land in it): no
// list, user, flag or file of an earlier test's client, whose server has gone, shows in this one.
class RunningClientFlow : public SampleServerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the client and moves the clock past the launch image (a second); with real back ends, its
  // web pages load in the browser.
  void startClient(bool firstLaunch = false, RunningClient::Backends backends = RunningClient::Backends::Fake);
  // Takes the screens down and lets the client go; nothing when none runs.
  void stopClient();

  ScreenFixture& screen() { return client->screen(); }

  using SampleServerFixture::settle;
  // Runs the client's screen until done() answers true (SampleServerFixture::settle).
  bool settle(const std::function<bool()>& done, int timeoutMs = TestEnvironment::kHungAfterMs);

  // Pushes the detail of a post ("DetailActivity") on the client's navigation and lets it slide into
  // place; its page loads meanwhile and then.
  DetailViewController* pushDetail(const QString& postsId, PostsTypeEnum postsType);

  // The logged-in user's coins as the client holds them against the server's; empty when they agree.
  QString coinsAgainstServer();

 private:
  // Made before the client and gone after it.
  ScopedFreshLaunch launch_;

 protected:
  std::optional<RunningClient> client;
};
