#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

struct Presentation : testing::Test {
  ScreenFixture screen;
  ViewController* root = new ViewController;
  Presentation() { screen.window().setRootViewController(root); }
};

TEST_F(Presentation, ChainLinksPresenterAndPresentedBothWays) {
  auto* first = new ViewController;
  auto* second = new ViewController;
  root->presentViewController(first, false);
  first->presentViewController(second, false);
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(first->presentingViewController(), root);
  EXPECT_EQ(first->presentedViewController(), second);
  EXPECT_EQ(second->presentingViewController(), first);
}

TEST_F(Presentation, ChildPresentsFromItsOutermostContainer) {
  auto* screenInStack = new ViewController;
  auto* navigation = new NavigationController(screenInStack);
  screen.window().setRootViewController(navigation);
  auto* sheet = new ViewController;
  screenInStack->presentViewController(sheet, false);
  EXPECT_EQ(sheet->presentingViewController(), navigation);
  EXPECT_EQ(screenInStack->presentedViewController(), sheet);
}

TEST_F(Presentation, SecondPresentationFromABusyPresenterIsRefused) {
  LogCapture log;
  root->presentViewController(new ViewController, false);
  auto* refused = new ViewController;
  bool completed = false;
  root->presentViewController(refused, false, [&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_EQ(refused->presentingViewController(), nullptr);
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines.first().contains("already presenting")) << log.lines.first().toStdString();
  delete refused;
}

TEST_F(Presentation, FullScreenHidesTheScreenBelowAndOverCurrentContextKeepsIt) {
  for (ModalPresentationStyle style : {ModalPresentationFullScreen, ModalPresentationOverCurrentContext}) {
    auto* top = new ViewController;
    top->setModalPresentationStyle(style);
    root->presentViewController(top, true);
    screen.advance(1000);
    EXPECT_EQ(root->view()->isVisible(), style == ModalPresentationOverCurrentContext) << style;
    EXPECT_EQ(top->view()->geometry(), screen.window().rect());
    root->dismissViewControllerAnimated(true);
    screen.advance(1000);
    EXPECT_TRUE(root->view()->isVisible());
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
}

TEST_F(Presentation, DeletingAFullScreenPresentedScreenBringsTheOneBelowBack) {
  auto* top = new ViewController;
  root->presentViewController(top, false);
  ASSERT_FALSE(root->view()->isVisible());
  delete top;
  EXPECT_TRUE(root->view()->isVisible());
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(Presentation, DismissingTheMiddleOfAChainTakesEverythingAboveWithIt) {
  auto* first = new ViewController;
  QPointer<ViewController> second = new ViewController;
  root->presentViewController(first, false);
  first->presentViewController(second, false);
  int completions = 0;
  root->dismissViewControllerAnimated(true, [&] { ++completions; });
  screen.advance(1000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_TRUE(second.isNull()) << "an unowned presented screen goes once dismissed";
}

TEST_F(Presentation, PoppedScreenIsDeletedUnlessSomethingElseOwnsIt) {
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  QObject owner;
  QPointer<ViewController> unowned = new ViewController;
  QPointer<ViewController> owned = new ViewController(&owner);
  navigation->pushViewController(owned, false);
  navigation->pushViewController(unowned, false);
  navigation->popToRootViewControllerAnimated(false);
  screen.advance(0);
  EXPECT_TRUE(unowned.isNull());
  ASSERT_FALSE(owned.isNull());
  EXPECT_EQ(owned->parent(), &owner);
  navigation->pushViewController(owned, false);  // a kept screen can be shown again
  EXPECT_EQ(navigation->topViewController(), owned);
}

TEST_F(Presentation, PushingAScreenTwiceIsRefused) {
  LogCapture log;
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  auto* pushed = new ViewController;
  navigation->pushViewController(pushed, false);
  navigation->pushViewController(pushed, false);
  EXPECT_EQ(navigation->viewControllers().size(), 2);
  EXPECT_EQ(log.lines.size(), 1);
}

TEST(Storyboard, MakesScreensByIdentifierAndPlaceholdersGiveWayToTheRealScreen) {
  LogCapture log;
  Storyboard& main = Storyboard::storyboardWithName("Main");
  EXPECT_EQ(main.instantiateViewControllerWithIdentifier("NoSuchActivity"), nullptr);
  EXPECT_EQ(log.lines.size(), 1);

  struct WelfareScreen : ViewController {};
  main.registerPlaceholder("WelfareActivity");
  std::unique_ptr<ViewController> placeholder(main.instantiateViewControllerWithIdentifier("WelfareActivity"));
  ASSERT_NE(placeholder, nullptr);
  placeholder->view();
  EXPECT_EQ(placeholder->title(), "WelfareActivity");
  EXPECT_EQ(dynamic_cast<WelfareScreen*>(placeholder.get()), nullptr);

  main.registerClass<WelfareScreen>("WelfareActivity");
  std::unique_ptr<ViewController> real(main.instantiateViewControllerWithIdentifier("WelfareActivity"));
  EXPECT_NE(dynamic_cast<WelfareScreen*>(real.get()), nullptr);
}

}  // namespace
