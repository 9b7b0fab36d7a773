/*
 * Starts the client inside the test process on a ScreenFixture's window and virtual clock, and
 * taps it as a finger would. The constructor prepares the quiet start and the rules before the app
 * delegate launches, and shows the first screen last; the destructor takes this down again from
 * the screens outwards.
 */
#include "RunningClient.h"

#include "support/QuietClientStart/QuietClientStart.h"

#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"

#include <QApplication>

RunningClient::RunningClient(bool firstLaunch, Backends backends) : backends_(backends) {
  // The factory is in place before any screen is made, and as a member declared before screen_ it
  // outlives the window.
  if (backends_ == Backends::Fake) noBrowser_.emplace([](QWidget* parent) -> WebView* { return new FakeWebView(parent); });
  prepareQuietClientStart(screen_, firstLaunch);
  ViewController::setRules(&NavigationRules::shared());
  MainStoryboard::registerScreens();
  delegate_.setWindow(&screen_.window());
  delegate_.applicationDidFinishLaunchingWithOptions({});
  LoginManager& session = LoginManager::sharedInstance();
  startUpSeams_.useListCache()
      .useSession(ScopedEngineSeams::unowned(session))
      .useServicesSession(ScopedEngineSeams::unowned(session));
  screen_.window().setRootViewController(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateInitialViewController());
  // Typing reaches the window's fields only while it is the active one.
  QApplication::setActiveWindow(&screen_.window());
}

RunningClient::~RunningClient() {
  // The screens go first, then what is pending on the clock runs while the session and the rules
  // still stand; only then come the logout and the end of the rules.
  screen_.window().setRootViewController(nullptr);
  screen_.clock().runPending();
  if (LoginManager::sharedInstance().isHasLoginUser()) LoginManager::sharedInstance().logout();
  ViewController::setRules(nullptr);
}

NavigationController* RunningClient::navigation() {
  return qobject_cast<NavigationController*>(screen_.window().rootViewController());
}

LaunchScreenController* RunningClient::root() {
  NavigationController* stack = navigation();
  return stack && !stack->viewControllers().isEmpty()
             ? qobject_cast<LaunchScreenController*>(stack->viewControllers().first())
             : nullptr;
}

void RunningClient::tapCentre(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }

// Needs the tab root in place: root() must not be null here. The second on the clock is virtual.
void RunningClient::tapTab(int index) {
  TabBar* bar = root()->tabBarController()->tabBar();
  screen_.tap(bar, bar->tabRect(index).center());
  screen_.advance(1000);
}
