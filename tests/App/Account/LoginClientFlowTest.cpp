// The client as it runs, offscreen against the sample server: the create-topic button's login gate
// opens the guide, the person goes to the login page, logs in with a sample user, and the button's
// action now runs.

#include "support/RunningClient/RunningClient.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

class LoginClientFlow : public SampleServerFixture {
 protected:
  void TearDown() override {
    client.reset();
    SampleServerFixture::TearDown();
  }

  std::optional<RunningClient> client;
};

TEST_F(LoginClientFlow, TheCreateTopicGateOpensTheGuideAPersonLogsInAndTheButtonThenOpensTheForm) {
  client.emplace();
  ScreenFixture* screen = &client->screen();
  screen->advance(1000);
  NavigationController* navigation = client->navigation();
  ASSERT_NE(navigation, nullptr);
  LaunchScreenController* root = client->root();
  ASSERT_NE(root, nullptr);
  ASSERT_FALSE(LoginManager::sharedInstance().isHasLoginUser());

  // The community tab shows the create-topic button; nobody is logged in, so its gate opens the guide.
  TabBar* bar = root->tabBarController()->tabBar();
  screen->tap(bar, bar->tabRect(1).center());
  QWidget* createTopic = root->creatTopicButtonItem()->customView();
  ASSERT_NE(createTopic, nullptr);
  client->tapCentre(createTopic);
  screen->advance(1000);
  QPointer<LoginGuideViewController> guide =
      qobject_cast<LoginGuideViewController*>(screen->window().topMostViewController());
  ASSERT_TRUE(guide) << "no login guide";
  EXPECT_EQ(guide->currentViewController(), guide->registerViewController());

  // To the login page, then the sample user's phone and password.
  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  screen->advance(600);
  LoginViewController* login = guide->loginViewController();
  ASSERT_EQ(guide->currentViewController(), login);
  login->phoneNumberTextField()->becomeFirstResponder();
  QTest::keyClicks(login->phoneNumberTextField()->editor(), "13800000001");
  login->passwordTextField()->becomeFirstResponder();
  QTest::keyClicks(login->passwordTextField()->editor(), "123456");
  ASSERT_TRUE(login->loginButton()->isEnabled());
  client->tapCentre(login->loginButton());
  ASSERT_TRUE(waitUntil([&] { return !login->viewModel()->requestLoginCommand().executing().get(); }));
  ASSERT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  screen->advance(1000);
  EXPECT_FALSE(guide) << "the guide closed and went";
  EXPECT_EQ(screen->window().topMostViewController(), navigation);

  // The same button's gate now lets the action through.
  client->tapCentre(createTopic);
  screen->advance(1000);
  EXPECT_NE(qobject_cast<TopicCreatedViewController*>(screen->window().topMostViewController()), nullptr)
      << "the topic form did not open";
}

}  // namespace
