#pragma once

#include "support/FakeWebView/FakeWebView.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/AppDelegate.h"

class LaunchScreenController;
class NavigationController;
class QWidget;

// The client as its entry point starts it, offscreen: the navigation rules, the storyboard's
// screens, the app delegate with the real start-up, and the window showing the initial screen, on
// a quiet start (prepareQuietClientStart). Only the web page's browser is left out. Time has not
// moved yet: the launch image is still up until the test advances the clock.
// Start-up runs once per process, so a later client of the same process finds its services made;
// the engine's seams that start-up wires are wired again for each client, and put back as they were
// found when it goes (a fixture may have put back start-up's own wiring meanwhile).
// Going away it takes the screens down, logs out whoever logged in, and removes the rules.
class RunningClient {
 public:
  explicit RunningClient(bool firstLaunch = false);
  ~RunningClient();
  RunningClient(const RunningClient&) = delete;
  RunningClient& operator=(const RunningClient&) = delete;

  ScreenFixture& screen() { return screen_; }
  AppDelegate& delegate() { return delegate_; }
  NavigationController* navigation();
  // The tab root under the launch image.
  LaunchScreenController* root();

  // Taps the middle of `widget`, as a finger would.
  void tapCentre(QWidget* widget);

 private:
  ScopedEngineSeams startUpSeams_;
  WebView::ScopedFactory noBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  ScreenFixture screen_;
  AppDelegate delegate_;
};
