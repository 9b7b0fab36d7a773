// The client as it runs, offscreen against the sample server: the create-topic button's login gate
// opens the guide on its register page. One person registers with the SMS code the server logs, and
// the gate goes on to profile completion; another switches to the login page and logs in, and the
// button's action then runs.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Account/RegisterViewController.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "CoreLib/ViewModels/RegisterViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "SampleServer/SampleServerLog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

class LoginGuideClientFlow : public RunningClientFlow {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    previousLog_ = SampleServerLog::setSink([this](const QString& line) {
      QMutexLocker lock(&logMutex_);
      serverLog_ << line;
    });
    startClient();
  }
  void TearDown() override {
    stopClient();
    SampleServerLog::setSink(previousLog_);
    SampleServerFixture::TearDown();
  }

  // Nobody is logged in: on the community tab, the create-topic button's gate opens the guide.
  LoginGuideViewController* openGuideFromTheCreateTopicButton() {
    LaunchScreenController* root = client->root();
    if (!root || LoginManager::sharedInstance().isHasLoginUser()) return nullptr;
    TabBar* bar = root->tabBarController()->tabBar();
    screen().tap(bar, bar->tabRect(1).center());
    createTopic = root->creatTopicButtonItem()->customView();
    if (!createTopic) return nullptr;
    client->tapCentre(createTopic);
    screen().advance(1000);
    return qobject_cast<LoginGuideViewController*>(screen().window().topMostViewController());
  }

  void type(TextField* field, const QString& text) {
    field->becomeFirstResponder();
    QTest::keyClicks(field->editor(), text);
  }
  // The code as a person reads it in the sample server's log.
  QString codeFromServerLog(const QString& phone) {
    QMutexLocker lock(&logMutex_);
    const QRegularExpression line("^SMS code for " + QRegularExpression::escape(phone) + ": (\\d{6})$");
    for (const QString& text : serverLog_)
      if (const auto match = line.match(text); match.hasMatch()) return match.captured(1);
    return {};
  }

  QWidget* createTopic = nullptr;
  QMutex logMutex_;
  QStringList serverLog_;
  SampleServerLog::Sink previousLog_;
};

TEST_F(LoginGuideClientFlow, APersonRegistersWithTheLoggedCodeAndProfileCompletionFollows) {
  QPointer<LoginGuideViewController> guide = openGuideFromTheCreateTopicButton();
  ASSERT_TRUE(guide) << "no login guide";
  RegisterViewController* page = guide->registerViewController();
  ASSERT_EQ(guide->currentViewController(), page);

  // The phone, the code the server logged for it, a password, and the agreement ticked already.
  const QString phone = QStringLiteral("13900000555");
  type(page->phoneNumberTextField(), phone);
  client->tapCentre(page->verifyCodeButton());
  ASSERT_TRUE(waitUntil([&] { return !page->viewModel()->requestVerifyCodeCommand().executing().get(); }));
  screen().advance(0);
  GlobalQueue::waitForIdle();
  screen().clock().runPending();
  EXPECT_EQ(page->countdownLabel()->text(), "59s");
  const QString code = codeFromServerLog(phone);
  ASSERT_EQ(code.size(), 6) << "no SMS code in the server's log";
  EXPECT_TRUE(page->verifyCodeTextField()->isFirstResponder());
  QTest::keyClicks(page->verifyCodeTextField()->editor(), code);
  type(page->passwordTextField(), QStringLiteral("star@2026"));
  ASSERT_TRUE(page->registerButton()->isEnabled());
  client->tapCentre(page->registerButton());
  ASSERT_TRUE(waitUntil([&] { return !page->viewModel()->requestRegisterCommand().executing().get(); }));
  ASSERT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  QString registeredId;
  for (const QJsonValue& user : server().dataValue("users").toArray())
    if (user.toObject().value("phone").toString() == phone) registeredId = user.toObject().value("id").toString();
  ASSERT_FALSE(registeredId.isEmpty());
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->userId(), registeredId);

  // The guide closes, then the gate's registration block pushes profile completion.
  screen().advance(1000);
  NavigationController* navigation = client->navigation();
  EXPECT_FALSE(guide) << "the guide closed and went";
  EXPECT_EQ(screen().window().topMostViewController(), navigation);
  EXPECT_NE(qobject_cast<MineModifyViewController*>(navigation->topViewController()), nullptr)
      << "profile completion was not pushed";
}

TEST_F(LoginGuideClientFlow, APersonLogsInAndTheButtonThenOpensTheForm) {
  QPointer<LoginGuideViewController> guide = openGuideFromTheCreateTopicButton();
  ASSERT_TRUE(guide) << "no login guide";
  EXPECT_EQ(guide->currentViewController(), guide->registerViewController());

  // To the login page, then the sample user's phone and password.
  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  screen().advance(600);
  LoginViewController* login = guide->loginViewController();
  ASSERT_EQ(guide->currentViewController(), login);
  type(login->phoneNumberTextField(), QStringLiteral("13800000001"));
  type(login->passwordTextField(), QStringLiteral("123456"));
  ASSERT_TRUE(login->loginButton()->isEnabled());
  client->tapCentre(login->loginButton());
  ASSERT_TRUE(waitUntil([&] { return !login->viewModel()->requestLoginCommand().executing().get(); }));
  ASSERT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  screen().advance(1000);
  EXPECT_FALSE(guide) << "the guide closed and went";
  EXPECT_EQ(screen().window().topMostViewController(), client->navigation());

  // The same button's gate now lets the action through.
  client->tapCentre(createTopic);
  screen().advance(1000);
  EXPECT_NE(qobject_cast<TopicCreatedViewController*>(screen().window().topMostViewController()), nullptr)
      << "the topic form did not open";
}

}  // namespace
