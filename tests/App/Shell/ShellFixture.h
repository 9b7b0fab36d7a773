#pragma once

#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/PostBarViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Welfare/WelfareViewController.h"

#include <optional>

class NavigationController;

// Tab screens that count what the tab root asks of them.
class CountingIndexViewController : public IndexViewController {
  Q_OBJECT
 public:
  void doubleTapAction() override {
    ++doubleTaps;
    IndexViewController::doubleTapAction();
  }
  int doubleTaps = 0;
};

class CountingPostBarViewController : public PostBarViewController {
  Q_OBJECT
 public:
  void doubleTapAction() override {
    ++doubleTaps;
    PostBarViewController::doubleTapAction();
  }
  int doubleTaps = 0;
};

class CountingWelfareViewController : public WelfareViewController {
  Q_OBJECT
 public:
  void singleTapAction() override { ++singleTaps; }
  void doubleTapAction() override { ++doubleTaps; }
  int singleTaps = 0;
  int doubleTaps = 0;
};

// The app as it starts: the navigation rules installed, the storyboard's screens registered (the
// first three tabs counting their calls), and the window showing the initial navigation controller
// with the tab root, the launch image already faded. The welcome guide counts as seen unless the
// test asks for a first launch; then it is up a second after the start.
// Without a server of its own (the base address still the built-in one) the app gets a network that
// never answers: what the home tab asks at start stays pending, instead of failing whenever the real
// connection to the built-in port is refused (or answered by a server someone runs there).
class ShellFixture {
 public:
  explicit ShellFixture(bool firstLaunch = false);
  ~ShellFixture();

  ScreenFixture& screen() { return screen_; }
  void advance(qint64 ms) { screen_.advance(ms); }

  NavigationController* navigation() const { return navigation_; }
  LaunchScreenController* root() const { return root_; }
  CountingIndexViewController* home() const;
  CountingPostBarViewController* community() const;
  CountingWelfareViewController* welfare() const;

  // Taps tab `index` in the tab bar, as a finger would.
  void tapTab(int index);
  // Taps the middle of `widget`.
  void tapCentre(QWidget* widget);
  // What the bar shows for the tab root now.
  bool showsCreateTopicButton() const;

 private:
  std::optional<ScopedEngineSeams> silentNetwork_;
  ScreenFixture screen_;
  NavigationController* navigation_ = nullptr;
  LaunchScreenController* root_ = nullptr;
};

// The screen on top: the navigation controller, or the last screen presented over it.
ViewController* topMost(ShellFixture& app);
