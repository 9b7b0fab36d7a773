#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/ViewControllerRules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>

#include <functional>

namespace {

// Rules that keep the screens they are told to keep: those may not go back.
class KeepingRules : public ViewControllerRules {
 public:
  bool allowsGoingBack(ViewController* controller) override { return !kept.contains(controller); }
  QSet<ViewController*> kept;
};

// The screen a person sees: the top of the presented chain, down through stacks and selected tabs.
ViewController* visibleScreen(Window& window) {
  ViewController* screen = window.topMostViewController();
  for (;;) {
    if (auto* navigation = qobject_cast<NavigationController*>(screen))
      screen = navigation->topViewController();
    else if (auto* tabs = qobject_cast<TabBarController*>(screen))
      screen = tabs->selectedViewController();
    else
      return screen;
  }
}

struct DesktopInput : testing::Test {
  ScreenFixture screen;
  KeepingRules rules;
  ViewControllerRules* previousRules = ViewController::rules();
  DesktopInput() { ViewController::setRules(&rules); }
  ~DesktopInput() override { ViewController::setRules(previousRules); }

  // Presses Esc on `target` (the window when none) and answers whether anyone took the key.
  bool pressEscape(QWidget* target = nullptr, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    QApplication::sendEvent(target ? target : &screen.window(), &press);
    return press.isAccepted();
  }

  NavigationController* stackOf(std::initializer_list<ViewController*> screens) {
    auto* navigation = new NavigationController;
    navigation->setViewControllers(QList<ViewController*>(screens));
    return navigation;
  }
};

// What a scene shows before and after Esc, and whether Esc was taken.
struct Scene {
  ViewController* before = nullptr;  // what the person sees before Esc
  ViewController* after = nullptr;   // what they see once the animation has run
  bool goesBack = true;
};

TEST_F(DesktopInput, EscPopsOrDismissesTheTopScreenWhereTheRulesLetIt) {
  const struct {
    const char* name;
    std::function<Scene(DesktopInput&)> build;
  } cases[] = {
      {"a lone root screen stays",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         return Scene{root, root, false};
       }},
      {"a pushed screen is popped",
       [](DesktopInput& t) {
         auto* below = new ViewController;
         auto* pushed = new ViewController;
         t.screen.window().setRootViewController(t.stackOf({below, pushed}));
         return Scene{pushed, below};
       }},
      {"a pushed screen the rules keep stays",
       [](DesktopInput& t) {
         auto* pushed = new ViewController;
         t.rules.kept.insert(pushed);
         t.screen.window().setRootViewController(t.stackOf({new ViewController, pushed}));
         return Scene{pushed, pushed, false};
       }},
      {"a presented screen is dismissed",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* sheet = new ViewController;
         root->presentViewController(sheet, false);
         return Scene{sheet, root};
       }},
      {"a presented screen the rules keep stays",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* popup = new ViewController;
         t.rules.kept.insert(popup);
         root->presentViewController(popup, false);
         return Scene{popup, popup, false};
       }},
      {"a screen presented over a stack goes before the stack pops",
       [](DesktopInput& t) {
         auto* pushed = new ViewController;
         auto* navigation = t.stackOf({new ViewController, pushed});
         t.screen.window().setRootViewController(navigation);
         auto* sheet = new ViewController;
         navigation->presentViewController(sheet, false);
         return Scene{sheet, pushed};
       }},
      {"a stack inside a presented screen pops within it",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* first = new ViewController;
         auto* second = new ViewController;
         root->presentViewController(t.stackOf({first, second}), false);
         return Scene{second, first};
       }},
      {"a presented stack of one screen is dismissed",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* only = new ViewController;
         root->presentViewController(t.stackOf({only}), false);
         return Scene{only, root};
       }},
      {"the selected tab's stack pops",
       [](DesktopInput& t) {
         auto* tabs = new TabBarController;
         auto* first = new ViewController;
         auto* second = new ViewController;
         tabs->setViewControllers({new ViewController, t.stackOf({first, second})});
         tabs->setSelectedIndex(1);
         t.screen.window().setRootViewController(tabs);
         return Scene{second, first};
       }},
  };
  for (const auto& c : cases) {
    rules.kept.clear();
    const Scene scene = c.build(*this);
    screen.advance(1000);
    ASSERT_EQ(visibleScreen(screen.window()), scene.before) << c.name;
    EXPECT_EQ(pressEscape(), scene.goesBack) << c.name;
    screen.advance(1000);
    EXPECT_EQ(visibleScreen(screen.window()), scene.after) << c.name;
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }
}

TEST_F(DesktopInput, EscReachesTheWindowFromAFocusedFieldButNotWithModifiers) {
  auto* below = new ViewController;
  auto* pushed = new ViewController;
  screen.window().setRootViewController(stackOf({below, pushed}));
  screen.advance(1000);
  auto* field = new QLineEdit(pushed->view());
  field->show();
  field->setFocus();

  EXPECT_FALSE(pressEscape(field, Qt::ShiftModifier));
  screen.advance(1000);
  EXPECT_EQ(visibleScreen(screen.window()), pushed);
  EXPECT_TRUE(pressEscape(field));
  screen.advance(1000);
  EXPECT_EQ(visibleScreen(screen.window()), below);
}

}  // namespace
