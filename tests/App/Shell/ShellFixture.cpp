/*
 * Builds the app's shell for tests in a window with a clock the test moves, and puts the shared
 * state back afterwards. The storyboard and the navigation rules are global, so the constructor
 * sets them before any screen exists and the destructor resets them once the window has let go of
 * the screens. The accessors and taps work on the tab root found at start.
 */
#include "ShellFixture.h"
#include "support/QuietClientStart/QuietClientStart.h"

#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Shell/MainStoryboard.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "App/Shell/NavigationRules.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBar.h"

ShellFixture::ShellFixture(bool firstLaunch) {
  if (ServerBaseUrl() == QStringLiteral(SERVER_BASE_URL)) {
    silentNetwork_.emplace();
    silentNetwork_->useTransport(std::make_shared<ScriptedNetLayer>());
  }
  prepareQuietClientStart(screen_, firstLaunch);
  ViewController::setRules(&NavigationRules::shared());
  MainStoryboard::registerScreens();
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  // These have to follow registerScreens(), which would otherwise put the plain classes back, and
  // precede the instantiation, or home(), community() and welfare() would cast to null.
  main.registerClass<CountingIndexViewController>(QStringLiteral("IndexActivity"));
  main.registerClass<CountingPostBarViewController>(QStringLiteral("PostBarActivity"));
  main.registerClass<CountingWelfareViewController>(QStringLiteral("WelfareActivity"));
  ViewController* initial = main.instantiateInitialViewController();
  navigation_ = qobject_cast<NavigationController*>(initial);
  root_ = qobject_cast<LaunchScreenController*>(navigation_->topViewController());
  screen_.window().setRootViewController(navigation_);
  screen_.advance(1000);
}

ShellFixture::~ShellFixture() {
  // The screens leave the window and pending work runs while the rules and the silent network
  // still exist.
  screen_.window().setRootViewController(nullptr);
  screen_.clock().runPending();
  MainStoryboard::registerScreens();
  ViewController::setRules(nullptr);
}

CountingIndexViewController* ShellFixture::home() const {
  return qobject_cast<CountingIndexViewController*>(root_->indexViewController());
}
CountingPostBarViewController* ShellFixture::community() const {
  return qobject_cast<CountingPostBarViewController*>(root_->postBarViewController());
}
CountingWelfareViewController* ShellFixture::welfare() const {
  return qobject_cast<CountingWelfareViewController*>(root_->welfareViewController());
}

void ShellFixture::tapTab(int index) {
  TabBar* bar = root_->tabBarController()->tabBar();
  // The tab's rectangle is in the bar's own coordinates, so the tap is aimed at the bar.
  screen_.tap(bar, bar->tabRect(index).center());
}

void ShellFixture::tapCentre(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }

bool ShellFixture::showsCreateTopicButton() const {
  BarButtonItem* right = root_->navigationItem()->rightBarButtonItem();
  // Compares identity, so another button on the right, or none, gives false.
  return right && right == root_->creatTopicButtonItem();
}

ViewController* topMost(ShellFixture& app) {
  // Follows presentations only: if the navigation controller presents A and A presents B, this
  // returns B, while a pushed screen leaves the result unchanged.
  ViewController* top = app.navigation();
  while (top->presentedViewController()) top = top->presentedViewController();
  return top;
}
