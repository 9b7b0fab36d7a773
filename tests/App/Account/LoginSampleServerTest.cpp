// The login page against the sample server: a phone login that ends with the session holding the
// user, a refused one, one login at a time, and the Weibo path through the server's stand-in.

#include "LoginGuideFixture.h"
#include "support/FakeWebView/FakeWebView.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Share/ShareWeibo.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"
#include "SampleServer/SampleData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

namespace {

class LoginSampleServerTest : public SampleServerFixture {
 protected:
  // The order matters: the server must run before baseUrl() is asked, and the session must be
  // wired before the app's pages exist. The old Weibo address is read before it is replaced,
  // because the setting is static and outlives the test.
  void SetUp() override {
    SampleServerFixture::SetUp();
    previousWeiboBaseUrl_ = SinaWeiboApiClient::apiBaseUrl();
    SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
    // Every user-bearing answer is stored as the logged-in user, as start-up wires it.
    seams.emplace();
    seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    app.emplace();
  }
  // Takes things down in the reverse order, the app first, while the server and the session it
  // uses still stand. ShareWeibo and LoginManager are shared instances that live on, so blocks or
  // a user left in them would carry into the next test, where a check for no logged-in user would
  // fail.
  void TearDown() override {
    app.reset();
    ShareWeibo::sharedInstance().setSsoSuccessBlock({});
    ShareWeibo::sharedInstance().setSsoFailedBlock({});
    LoginManager::sharedInstance().logout();
    seams.reset();
    SinaWeiboApiClient::setApiBaseUrl(previousWeiboBaseUrl_);
    SampleServerFixture::TearDown();
  }

  // Types the phone and password of a sample user and taps the login button.
  void logIn(LoginViewController* login, const QString& phone, const QString& password) {
    app->type(login->phoneNumberTextField(), phone);
    app->type(login->passwordTextField(), password);
    ASSERT_TRUE(login->loginButton()->isEnabled());
    app->tapCentre(login->loginButton());
  }
  // Waits for the command to stop executing, whether it succeeded or was refused. It is also true
  // at once when nothing runs, so it has to follow the step that starts the command.
  bool waitForAnswer(LoginViewModel::LoginCommand& command) {
    return waitUntil([&] { return !command.executing().get(); });
  }

  // Where Weibo's authorise page sends the browser: its redirect, not followed.
  QString redirectOf(const QUrl& page) {
    QNetworkAccessManager network;
    QNetworkRequest request(page);
    // With redirects followed, the reply would be that of the target page. Left manual, the first
    // answer finishes the request and its Location header can be read.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The caller owns the reply. Declared after the manager, it is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    return QString::fromUtf8(reply->rawHeader("Location"));
  }

  // Taps the Weibo button and plays the authorise page's redirect in the sign-on page.
  void signOnWithWeibo(LoginViewController* login) {
    app->tapCentre(login->weiboAuthButton());
    // Lets the sign-on page finish its presentation, so that it is the top-most controller looked
    // up next.
    app->advance(LoginGuideFixture::kPresentationMs);
    auto* page = qobject_cast<WebViewController*>(app->screen().window().topMostViewController());
    ASSERT_NE(page, nullptr) << "no Weibo page";
    // The cast holds because fakeBrowser_ makes the web views in these tests. The fake keeps the
    // addresses it was asked to load; the last one is the authorise page.
    auto* browser = qobject_cast<FakeWebView*>(page->webView());
    ASSERT_TRUE(browser && !browser->loads.isEmpty());
    // The fake follows no redirect by itself, so the server's real one is fetched and played to
    // the page as a navigation of the redirect type.
    browser->navigate(redirectOf(browser->loads.last()), WebNavigationTypeRedirect);
  }

  // Optional, so that SetUp() and TearDown() choose when the seams and the app are built and
  // destroyed; as plain members they would be built before the server starts.
  std::optional<ScopedEngineSeams> seams;
  std::optional<LoginGuideFixture> app;
  // Initialised with the test object, so the factory is in place before SetUp() builds the app.
  WebView::ScopedFactory fakeBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  QString previousWeiboBaseUrl_;
};

TEST_F(LoginSampleServerTest, APhoneLoginStoresTheUserThenClosesTheGuideAndOnlyThenRunsTheBlockSetAfterPresenting) {
  // The second pass shows that the guide closes in the same way when there is no block to run.
  for (const bool blockSet : {true, false}) {
    SCOPED_TRACE(blockSet ? "with a block" : "without a block");
    LoginViewController* login = app->presentLoginPage();
    ASSERT_NE(login, nullptr);
    QPointer<LoginGuideViewController> guide = app->guide();
    int runs = 0;
    bool guideGoneWhenRun = false;
    if (blockSet) {
      guide->setLoginGuideLoginSuccessBlock([&] {
        ++runs;
        // Looks at the root from inside the block, since a check after the wait couldn't tell
        // whether the guide left before the block ran or after.
        guideGoneWhenRun = app->root()->presentedViewController() == nullptr;
      });
    }
    guide->setLoginGuideRegisterSuccessBlock([&] { ADD_FAILURE() << "the register block ran"; });
    guide->setOauthSuccessBlock([&](const auto&) { ADD_FAILURE() << "the OAuth block ran"; });

    // A twelfth digit is dropped before it reaches the field or the request.
    logIn(login, "138000000019", "123456");
    // Read right after the tap, while the request is still out: the spinner shows and the button
    // is off even though both fields are valid.
    EXPECT_TRUE(login->hud()->isShowing());
    EXPECT_FALSE(login->loginButton()->isEnabled());
    ASSERT_TRUE(waitForAnswer(login->viewModel()->requestLoginCommand()));

    // The user is stored by now, although the guide hasn't finished leaving; the block is still to
    // come.
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->nickname(), "星光");  // the sample user of that phone
    EXPECT_FALSE(user->userId().isEmpty());
    const auto sent = server().lastRequestTo("login");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->fields.value("phone"), "13800000001");
    EXPECT_EQ(sent->fields.value("password"), "e14fcd72fc01736928c70c08a0328de5");  // MD5 of 123456
    EXPECT_FALSE(login->hud()->isShowing());
    EXPECT_EQ(runs, 0) << "not before the guide has left";
    app->advance(LoginGuideFixture::kPresentationMs);
    EXPECT_EQ(app->root()->presentedViewController(), nullptr);
    EXPECT_EQ(runs, blockSet ? 1 : 0);
    // Without a block nothing sets the flag, so it stays false in the second pass.
    EXPECT_EQ(guideGoneWhenRun, blockSet);
    app->screen().clock().runPending();
    EXPECT_FALSE(guide);
    // Without this the second pass could find the first pass's user and take it for its own.
    LoginManager::sharedInstance().logout();
  }
}

TEST_F(LoginSampleServerTest, ARefusedLoginToastsTheServersMessageAndKeepsThePageAsItWas) {
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  int runs = 0;
  app->guide()->setLoginGuideLoginSuccessBlock([&] { ++runs; });
  // Six characters without a space satisfy the button, so the refusal comes from the server and
  // not from the form.
  logIn(login, "13800000001", "wrong1");
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "a login that starts closes the keyboard";
  ASSERT_TRUE(waitForAnswer(login->viewModel()->requestLoginCommand()));
  EXPECT_EQ(app->toasts(), QStringList{"手机号或密码错误"});
  app->advance(qint64(ProgressHUD::kFadeDuration * 1000) + 10);
  // isVisible() stays true while the spinner fades, unlike isShowing(), so it is asked only 10 ms
  // after the fade's end.
  EXPECT_FALSE(login->hud()->isVisible());
  EXPECT_EQ(login->phoneNumberTextField()->text(), "13800000001");
  EXPECT_EQ(login->passwordTextField()->text(), "wrong1");
  // The fields kept their values, so the button comes back on by itself once the command has
  // ended.
  EXPECT_TRUE(login->loginButton()->isEnabled());
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_NE(app->guide(), nullptr);
  // With the fade already waited for, this goes beyond the 2 s counted from the toast.
  app->advance(2000);
  EXPECT_TRUE(app->toasts().isEmpty()) << "the toast stays 2 s";
  EXPECT_EQ(runs, 0);
}

// The page's messages answer one action, a log-in: a second 登录 while the refusal's toast still
// shows warns of the shortened phone in its place, and the second refusal takes the warning's place
// in turn. The newer answer is the one read.
TEST_F(LoginSampleServerTest, ASecondMessageWhileTheFirstShowsTakesItsPlace) {
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  logIn(login, "13800000001", "wrong1");
  ASSERT_TRUE(waitForAnswer(login->viewModel()->requestLoginCommand()));
  ASSERT_EQ(app->toasts(), QStringList{"手机号或密码错误"});
  // Still within the toast's 2 s, so the first message is showing when the next one comes.
  app->advance(500);

  // Ten digits still enable the button; leaving the field with them warns.
  app->type(login->phoneNumberTextField(), QString());
  // The empty text typed above only gives the field the focus. Backspace then takes the last
  // digit, turning 13800000001 into 1380000000: enough for the button, too short for the phone
  // check.
  QTest::keyClick(login->phoneNumberTextField()->editor(), Qt::Key_Backspace);
  ASSERT_TRUE(login->loginButton()->isEnabled());
  // One tap has two results: the phone field loses the focus and warns, and a log-in starts, whose
  // refusal is awaited below.
  app->tapCentre(login->loginButton());
  EXPECT_EQ(app->errorHUDs(), QStringList{"手机号不合法"});
  EXPECT_EQ(app->toasts(), QStringList{}) << "the refusal gave way to the warning";

  ASSERT_TRUE(waitForAnswer(login->viewModel()->requestLoginCommand()));
  EXPECT_EQ(app->toasts(), QStringList{"手机号或密码错误"});
  EXPECT_EQ(app->errorHUDs(), QStringList{}) << "the warning gave way to the second refusal";
}

// Once the refusal has come the page's spinner fades out, and a 登录 while it fades is a second
// log-in: the fading spinner no longer takes the tap.
TEST_F(LoginSampleServerTest, ASecondLoginWhileTheSpinnerFadesOutIsSent) {
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  LoginViewModel::LoginCommand& command = login->viewModel()->requestLoginCommand();
  qint64 refusedAtMs = -1;
  // Subscribed before the log-in, so the refusal's own time is noted. The wait that follows may
  // return somewhat later than that.
  command.errors().subscribe([&](const ErrorBean&) { refusedAtMs = DelayedCall::nowMs(); });
  logIn(login, "13800000001", "wrong1");
  ASSERT_TRUE(waitForAnswer(command));
  // Still -1 if no error came, and the arithmetic below would then mean nothing.
  ASSERT_GE(refusedAtMs, 0);
  // The tap comes 250 ms after the refusal, within the spinner's 0.3-second fade.
  const qint64 since = DelayedCall::nowMs() - refusedAtMs;
  ASSERT_LE(since, 250);
  // Moves only by what is left of the 250 ms: if the wait returned 40 ms after the refusal, it
  // advances 210.
  app->advance(250 - since);
  // Guards the premise: if the spinner were already gone, the tap would prove nothing about a
  // fading one.
  ASSERT_TRUE(login->hud()->isVisible()) << "the spinner still fades out";
  ASSERT_TRUE(login->loginButton()->isEnabled());

  app->tapCentre(login->loginButton());
  EXPECT_TRUE(command.executing().get()) << "the tap started a log-in";
  ASSERT_TRUE(waitForAnswer(command));
  EXPECT_EQ(server().requestsTo("login").size(), 2u);
}

TEST_F(LoginSampleServerTest, OneLoginRunsAtATime) {
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  int runs = 0;
  app->guide()->setLoginGuideLoginSuccessBlock([&] { ++runs; });
  logIn(login, "13800000001", "123456");
  LoginViewModel::LoginCommand& command = login->viewModel()->requestLoginCommand();
  // The rest depends on the first log-in still running at this point.
  ASSERT_TRUE(command.executing().get());
  // A second tap and a second execution while the first runs start nothing.
  login->loginButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  // execute() reports by its result that it started nothing.
  EXPECT_FALSE(command.execute());
  int answers = 0;
  // Subscribed while the first request is out, so its answer is counted, and a second log-in's
  // answer would make the count 2.
  command.values().subscribe([&](const auto&) { ++answers; });
  ASSERT_TRUE(waitForAnswer(command));
  app->advance(LoginGuideFixture::kPresentationMs);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(runs, 1);
  // The count on the server's side shows that no second request was sent, which the page's own
  // count of answers couldn't tell alone.
  EXPECT_EQ(server().requestsTo("login").size(), 1u);
}

TEST_F(LoginSampleServerTest, AWeiboLoginSignsOnLogsInWithTheIdentityClosesTheGuideAndHandsTheRecordToTheBlock) {
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  // Shared ownership keeps the record for the checks after the block has returned.
  std::shared_ptr<LoginNetRespondBean> handed;
  bool guideGoneWhenRun = false;
  app->guide()->setOauthSuccessBlock([&](const std::shared_ptr<LoginNetRespondBean>& user) {
    handed = user;
    guideGoneWhenRun = app->root()->presentedViewController() == nullptr;
  });
  app->guide()->setLoginGuideLoginSuccessBlock([&] { ADD_FAILURE() << "the phone login block ran"; });

  // A fatal assertion in a helper ends only the helper. This wrapper ends the test as well, so it
  // doesn't go on without a sign-on.
  ASSERT_NO_FATAL_FAILURE(signOnWithWeibo(login));
  // The OAuth login starts only after the sign-on has delivered the identity, so its start is
  // awaited first. Waiting for its end right away would succeed before it began.
  ASSERT_TRUE(waitUntil([&] { return login->viewModel()->requestOAuthLoginCommand().executing().get(); }));
  EXPECT_EQ(login->viewModel()->uid(), ShareWeibo::sharedInstance().usid());
  EXPECT_EQ(login->viewModel()->token(), ShareWeibo::sharedInstance().accessToken());
  EXPECT_TRUE(login->hud()->isShowing());
  ASSERT_TRUE(waitForAnswer(login->viewModel()->requestOAuthLoginCommand()));
  app->advance(LoginGuideFixture::kPresentationMs);

  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(guideGoneWhenRun);
  // Compares the pointers, so an equal copy of the record would not do.
  EXPECT_EQ(handed, LoginManager::sharedInstance().latestLoginNetRespondBean()) << "the stored record itself";
  EXPECT_FALSE(handed->userId().isEmpty());
  // Both the Weibo page and the guide have gone, leaving the root on top.
  EXPECT_EQ(app->screen().window().topMostViewController(), app->root());
}

TEST_F(LoginSampleServerTest, ARefusedWeiboSignOnLeavesThePageAsItWasWithTheServicesToast) {
  // Set before the sign-on: the authorise page then answers with a redirect that carries the
  // refusal, and no identity comes of it.
  server().updateData([](SampleData& data) { data.setValue("weiboAuthorize", QJsonObject{{"refuse", true}}); });
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  QPointer<LoginGuideViewController> guide = app->guide();
  int runs = 0;
  guide->setOauthSuccessBlock([&](const auto&) { ++runs; });
  ASSERT_NO_FATAL_FAILURE(signOnWithWeibo(login));
  app->advance(LoginGuideFixture::kPresentationMs);
  EXPECT_EQ(app->toasts(), QStringList{"新浪微博授权失败 ErrorCode:21330 ErrorMessage:user denied your request."});
  EXPECT_EQ(app->screen().window().topMostViewController(), guide.data());
  EXPECT_FALSE(login->hud()->isShowing());
  // A refused sign-on has no identity to log in with, so the login request must not be sent at
  // all.
  EXPECT_TRUE(server().requestsTo("oauthlogin").empty());
  EXPECT_EQ(runs, 0);
}

TEST_F(LoginSampleServerTest, ARefusedWeiboLoginToastsTheServersMessageAndKeepsTheGuide) {
  // Only the login request is refused here. The sign-on before it succeeds, which sets this case
  // apart from a refusal by Weibo itself.
  server().answerStatus("oauthlogin", 0, "微博账号暂不能登录");
  LoginViewController* login = app->presentLoginPage();
  ASSERT_NE(login, nullptr);
  QPointer<LoginGuideViewController> guide = app->guide();
  int runs = 0;
  guide->setOauthSuccessBlock([&](const auto&) { ++runs; });
  ASSERT_NO_FATAL_FAILURE(signOnWithWeibo(login));
  // The request has to reach the server before the answer is awaited: until the command starts it
  // isn't executing, and waitForAnswer() would return at once.
  ASSERT_TRUE(waitUntil([&] { return !server().requestsTo("oauthlogin").empty(); }));
  ASSERT_TRUE(waitForAnswer(login->viewModel()->requestOAuthLoginCommand()));
  EXPECT_EQ(app->toasts(), QStringList{"微博账号暂不能登录"});
  app->advance(LoginGuideFixture::kPresentationMs);
  EXPECT_FALSE(login->hud()->isShowing());
  // The sign-on page has closed but the guide has not, so the person can try again or choose
  // another way in.
  EXPECT_EQ(app->screen().window().topMostViewController(), guide.data());
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(runs, 0);
}

}  // namespace
