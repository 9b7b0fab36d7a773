#pragma once

#include "support/FakeWebView/FakeWebView.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/AppDelegate.h"

#include <optional>

class LaunchScreenController;
class NavigationController;
class QWidget;

// The client as its entry point starts it, offscreen: the navigation rules, the storyboard's
// screens, the app delegate with the real start-up, and the window showing the initial screen, on
// a quiet start (prepareQuietClientStart). Only the web page's browser is left out, unless the
// client runs on its real back ends (a benchmark of the client as a person runs it). Time has not
// moved yet: the launch image is still up until the test advances the clock.
// Start-up runs once per process, so a later client of the same process finds its services made
// (unless a ScopedFreshLaunch makes it a new launch, as RunningClientFlow does for each test);
// the engine's seams that start-up wires are wired again for each client, and put back as they were
// found when it goes (a fixture may have put back start-up's own wiring meanwhile).
// Going away it takes the screens down, logs out whoever logged in, and removes the rules.
class RunningClient {
 public:
  // Fakes in place of the browser and the sound devices, or the real ones that the client loads
  // when it first needs them (which make a page and a sound take real time).
  enum class Backends { Fake, Real };

  explicit RunningClient(bool firstLaunch = false, Backends backends = Backends::Fake);
  ~RunningClient();
  RunningClient(const RunningClient&) = delete;
  RunningClient& operator=(const RunningClient&) = delete;

  ScreenFixture& screen() { return screen_; }
  AppDelegate& delegate() { return delegate_; }
  Backends backends() const { return backends_; }
  NavigationController* navigation();
  // The tab root under the launch image.
  LaunchScreenController* root();

  // Taps the middle of `widget`, as a finger would.
  void tapCentre(QWidget* widget);
  // Taps the tab bar's tab at `index` and gives its page a second to come.
  void tapTab(int index);

 private:
  const Backends backends_;
  ScopedEngineSeams startUpSeams_;
  std::optional<WebView::ScopedFactory> noBrowser_;
  ScreenFixture screen_;
  AppDelegate delegate_;
};
