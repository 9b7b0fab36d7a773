/*
 * Drives the registration page the way a user would, by typing, tapping and moving the screen's
 * clock by hand, and compares its widgets, its view model and the requests that reach the
 * fixture's server. SetUp builds the page from the storyboard, and open() puts it into a guide
 * whose model carries values to and from the login page. Callbacks of the page are written to one
 * event list together with the state of the guide at that moment, which shows whether the guide
 * had closed first. Network replies are awaited with waitFor, while countdowns, messages and
 * transitions move on only when a test advances the time.
 */
#include "AccountPageFixture.h"

#include "support/FakeWebView/FakeWebView.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Account/RegisterViewController.h"
#include "App/Account/VerifyCodeCountdown.h"
#include "App/Share/ShareWeibo.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/ViewModels/RegisterViewModel.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NMCheckBoxView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace {

// Puts begin and end calls into one list, so a test can compare their order as well as their
// number.
struct RecordingAnalytics : IAnalyticsKit {
  void startWithConfigure(const Configuration&) override {}
  void beginLogPageView(const QString& name) override { events << "begin " + name; }
  void endLogPageView(const QString& name) override { events << "end " + name; }
  QStringList events;
};

// Several things used here are process-wide: the Weibo address, the analytics kit and the blocks
// of ShareWeibo. Whatever SetUp or a test changes in them has to be undone in TearDown, or it
// would leak into the next test.
class RegisterPageTest : public AccountPageFixture {
 protected:
  // The base fixture goes first because its baseUrl() is needed for the Weibo client. The former
  // Weibo address is read before it is overwritten, otherwise TearDown would have nothing to
  // restore.
  void SetUp() override {
    AccountPageFixture::SetUp();
    previousWeiboBaseUrl_ = SinaWeiboApiClient::apiBaseUrl();
    SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
    SocialKits::setAnalyticsKit(&analytics);
    page = qobject_cast<RegisterViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                     .instantiateViewControllerWithIdentifier(QStringLiteral("RegisterActivity")));
    // A failure here leaves SetUp before the blocks below use the pointer. GoogleTest then skips
    // the test body but still runs TearDown, which is why TearDown checks the page for null.
    ASSERT_TRUE(page);
    // The state of the guide is read when the block runs, not when the test looks at the list. A
    // block that ran too early would therefore leave "guide shown" behind, even if the guide
    // closed afterwards.
    page->setRegisterSuccessBlock([this] { events << QStringLiteral("registered, guide %1").arg(guideShown() ? "shown" : "gone"); });
    page->setOauthSuccessBlock([this](const std::shared_ptr<LoginNetRespondBean>& user) {
      oauthUser = user;
      events << QStringLiteral("weibo, guide %1").arg(guideShown() ? "shown" : "gone");
    });
  }
  // The sign-on blocks sit in a singleton that outlives the test, and the analytics kit is a
  // member of this fixture. Both are taken out here so that nothing points to a page or recorder
  // that has been destroyed.
  void TearDown() override {
    ShareWeibo::sharedInstance().setSsoSuccessBlock({});
    ShareWeibo::sharedInstance().setSsoFailedBlock({});
    SocialKits::setAnalyticsKit(nullptr);
    SinaWeiboApiClient::setApiBaseUrl(previousWeiboBaseUrl_);
    // A page that no test put in a guide belongs to nobody.
    if (page && !page->parent() && !page->presentingViewController()) delete page.data();
    AccountPageFixture::TearDown();
  }

  // The guide's model may carry what was typed on the login page.
  GuideHost* open(const std::function<void(LoginGuideViewModel*)>& typedBefore = {}) {
    // The page receives the guide's model first, then typedBefore fills that model, and only then
    // is the guide presented. Values set in typedBefore are thus in place before the page comes on
    // screen.
    host = new GuideHost(page);
    page->setLoginGuideViewModel(host->model);
    if (typedBefore) typedBefore(host->model);
    return presentInGuide(host);
  }
  bool guideShown() const { return root->presentedViewController() != nullptr; }
  // Reads the code from the server's own data, so the tests that use it keep working when that
  // setting changes.
  QString sampleCode() { return server().dataValue("settings").toObject().value("verificationCode").toString(); }
  // All three fields are written each time, so an empty string also clears what an earlier row of
  // a table left behind.
  void fill(const QString& phone, const QString& code, const QString& password) {
    enter(page->phoneNumberTextField(), phone);
    enter(page->verifyCodeTextField(), code);
    enter(page->passwordTextField(), password);
  }
  // The duration is in seconds and the clock counts milliseconds. The extra millisecond steps past
  // the end: a duration of 0.25 would advance by 251.
  void finishTransition() { screen->advance(qint64(ViewController::kTransitionDuration * 1000) + 1); }


  // As a member it is in place before SetUp builds the page. The web pages opened by the tests
  // then hold a FakeWebView, which the Weibo tests cast to and steer.
  WebView::ScopedFactory fakeBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  RecordingAnalytics analytics;
  // Turns null by itself when the page is destroyed together with its guide, so TearDown cannot
  // delete it a second time.
  QPointer<RegisterViewController> page;
  // Stays null in a test that doesn't call open(), so such a test must not use it.
  GuideHost* host = nullptr;
  QStringList events;
  std::shared_ptr<LoginNetRespondBean> oauthUser;
  QString previousWeiboBaseUrl_;
};

// The limits are 11 characters for the phone, 6 for the code and 16 for the password. The view
// model is compared as well, since a cut made only in the field would leave the longer text to be
// sent.
TEST_F(RegisterPageTest, EveryEditIsCutToItsFieldsLengthInTheFieldAndTheViewModelAlike) {
  open();
  // One character that takes two UTF-16 units in a QString. After "24681" it fills units six and
  // seven, so a plain cut at six would keep half of it. The expected result drops the whole pair
  // and leaves five characters.
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
  struct Case {
    const char* name;
    TextField* field;
    // The getter that belongs to the field of the same row, so one loop can compare both sides.
    QString (RegisterViewModel::*value)() const;
    QString entered;
    QString shown;
  } cases[] = {
      {"a twelfth digit", page->phoneNumberTextField(), &RegisterViewModel::phoneNumber, "138000000012", "13800000001"},
      {"a seventh code character", page->verifyCodeTextField(), &RegisterViewModel::verifyCode, "2468101", "246810"},
      {"a pair across the code's cut", page->verifyCodeTextField(), &RegisterViewModel::verifyCode, "24681" + face, "24681"},
      {"twenty password characters", page->passwordTextField(), &RegisterViewModel::password, "abcdefghij0123456789",
       "abcdefghij012345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.field, c.entered);
    EXPECT_EQ(c.field->text(), c.shown);
    EXPECT_EQ((page->viewModel()->*c.value)(), c.shown);
  }
}

// The button follows four conditions at once, and signUpActive() has to agree with it in each row.
TEST_F(RegisterPageTest, TheRegisterButtonNeedsAPhoneASixDigitCodeAValidPasswordAndTheAgreementTicked) {
  open();
  EXPECT_TRUE(page->checkBoxView()->checked());
  EXPECT_EQ(page->checkBoxView()->parentWidget(), page->agreementOptView());
  // The check box covers the whole agreement view, so a tap anywhere in that view lands on it.
  EXPECT_EQ(page->checkBoxView()->geometry(), QRect(QPoint(0, 0), page->agreementOptView()->size()));
  // Each row after the first changes one entry of the valid set, so a wrong result points to one
  // rule. The full-width row matters because QChar::isDigit() accepts such characters: a code
  // check built on it would let all six through.
  struct Case {
    const char* name;
    QString phone, code, password;
    bool ticked;
    bool enabled;
  } cases[] = {
      {"all valid", "13900000001", "246810", "ab@123", true, true},
      {"a ten-digit phone is enough", "1390000000", "246810", "ab@123", true, true},
      {"no phone", "", "246810", "ab@123", true, false},
      {"a five-digit code", "13900000001", "24681", "ab@123", true, false},
      {"a letter in the code", "13900000001", "24681a", "ab@123", true, false},
      {"full-width digits in the code", "13900000001", QString::fromUtf8("２４６８１０"), "ab@123", true, false},
      {"a five-character password", "13900000001", "246810", "ab@12", true, false},
      {"a space in the password", "13900000001", "246810", "ab 123", true, false},
      {"the agreement unticked", "13900000001", "246810", "ab@123", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(c.phone, c.code, c.password);
    // The tick carries over from row to row, so the box is tapped only when its state differs from
    // the wanted one. The assertion after it catches a tap that missed, which would make the row
    // test the wrong state.
    if (page->checkBoxView()->checked() != c.ticked) screen->tap(page->checkBoxView(), centre(page->checkBoxView()));
    ASSERT_EQ(page->checkBoxView()->checked(), c.ticked);
    EXPECT_EQ(page->registerButton()->isEnabled(), c.enabled);
    EXPECT_EQ(page->signUpActive(), c.enabled);
  }
  // A tap on a disabled button sends nothing.
  screen->tap(page->registerButton(), centre(page->registerButton()));
  // Runs what the tap may have queued. Without it the two checks below could pass simply because a
  // request had not started yet.
  screen->clock().runPending();
  EXPECT_FALSE(page->viewModel()->requestRegisterCommand().executing().get());
  EXPECT_TRUE(server().requestsTo("register").empty());
}

// The look is checked apart from the state, because a button can refuse taps and still be drawn at
// full strength.
TEST_F(RegisterPageTest, TheRegisterAndCodeButtonsLookDisabledWhileTheyAre) {
  open();
  const struct {
    const char* name;
    Button* button;
  } buttons[] = {{"register", page->registerButton()}, {"code", page->verifyCodeButton()}};
  // Empty entries disable both buttons in one step: the code button lacks a phone, the register
  // button lacks everything but the agreement.
  fill("", "", "");
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    // The opacity proves something only if the button really is in the expected state, so a wrong
    // state ends the test here.
    ASSERT_FALSE(b.button->isEnabled());
    EXPECT_DOUBLE_EQ(View::alpha(b.button), Button::kDisabledAlpha);
  }
  fill("13900000001", "246810", "ab@123");
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(b.button->isEnabled());
    EXPECT_DOUBLE_EQ(View::alpha(b.button), 1.0);
  }
}

// For the phone, this check on leaving is stricter than the one behind the register button: ten
// digits draw a message here although they are enough to enable that button. Rows with an empty
// message expect none at all.
TEST_F(RegisterPageTest, LeavingAFieldWithAnInvalidValueShowsItsMessageForOneAndAHalfSeconds) {
  open();
  struct Case {
    const char* name;
    TextField* field;
    QString text;
    QString message;
  } cases[] = {
      {"an empty phone", page->phoneNumberTextField(), "", "手机号不合法"},
      {"a ten-digit phone", page->phoneNumberTextField(), "1390000000", "手机号不合法"},
      {"an eleven-digit phone", page->phoneNumberTextField(), "13900000001", ""},
      {"a code with a letter", page->verifyCodeTextField(), "24681a", "验证码不合法"},
      {"an empty code", page->verifyCodeTextField(), "", "验证码不合法"},
      {"a six-digit code", page->verifyCodeTextField(), "246810", ""},
      {"a password with a hyphen", page->passwordTextField(), "abc-123", "密码不合法"},
      {"a valid password", page->passwordTextField(), "abc123", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.field, c.text);
    leave(c.field);
    EXPECT_EQ(errorTexts(page->view()), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    // The message stays for 1500 ms and then fades, and the fade is given in seconds. One
    // millisecond more steps past the end. The message has to be gone before the next row, whose
    // check expects its own text alone.
    advanceMs(qint64(1500 + ProgressHUD::kFadeDuration * 1000) + 1);
    EXPECT_TRUE(errorTexts(page->view()).isEmpty());
  }
  // Ten digits draw the message but still ask for a code.
  enter(page->phoneNumberTextField(), "1390000000");
  EXPECT_TRUE(page->verifyCodeButton()->isEnabled());
}

// Follows one countdown from the tap to the moment the button can be used again: 59 seconds of
// counting and then half a second with the new title before taps are accepted.
TEST_F(RegisterPageTest, TheCodeButtonAsksForACodeAndCountsDownFiftyNineSecondsBeforeItCanAskAgain) {
  open();
  enter(page->phoneNumberTextField(), "13900000001");
  ASSERT_TRUE(page->verifyCodeButton()->isEnabled());
  EXPECT_TRUE(page->countdownLabel()->isHidden());

  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  // Moves no time and only lets work that is already due run, so the label still shows its first
  // value.
  advanceMs(0);
  EXPECT_EQ(page->countdownLabel()->text(), "59s");
  EXPECT_TRUE(page->countdownLabel()->isVisible());
  EXPECT_EQ(page->viewModel()->countdown(), 59);
  EXPECT_FALSE(page->verifyCodeButton()->isEnabled());
  EXPECT_TRUE(page->verifyCodeTextField()->isFirstResponder());
  // Waits for the reply of the server, not for the countdown. The sums further down count from 59,
  // so this wait must not use up any of its seconds.
  ASSERT_TRUE(waitFor([&] { return !page->viewModel()->requestVerifyCodeCommand().executing().get(); }));
  ASSERT_EQ(server().requestsTo("verificationcode").size(), 1u);
  EXPECT_EQ(server().lastRequestTo("verificationcode")->fields.value("phone"), "13900000001");
  EXPECT_TRUE(errorTexts(page->view()).isEmpty());

  // 59 - 58 leaves "1s". One more second ends the count and changes the title, but the button
  // stays disabled for another 500 ms: at 499 it is still off, and one millisecond later it is on
  // and the label is hidden.
  advanceSeconds(58);
  EXPECT_EQ(page->countdownLabel()->text(), "1s");
  advanceSeconds(1);
  EXPECT_EQ(page->verifyCodeButton()->currentTitle(), "重新获取");
  EXPECT_FALSE(page->verifyCodeButton()->isEnabled());
  advanceMs(499);
  EXPECT_FALSE(page->verifyCodeButton()->isEnabled());
  advanceMs(1);
  EXPECT_TRUE(page->verifyCodeButton()->isEnabled());
  EXPECT_TRUE(page->countdownLabel()->isHidden());
  EXPECT_EQ(page->viewModel()->countdown(), 0);
}

// The countdown starts with the tap and not with a successful reply, so a refusal doesn't hand the
// button back early.
TEST_F(RegisterPageTest, ARefusedCodeRequestShowsItsMessageWhileTheCountdownGoesOn) {
  open();
  // Five digits are enough to enable the code button, so the request does go out and is refused by
  // the server.
  enter(page->phoneNumberTextField(), "12345");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  advanceMs(0);
  ASSERT_TRUE(waitFor([&] { return !errorTexts(page->view()).isEmpty(); }));
  EXPECT_EQ(errorTexts(page->view()), QStringList{"获取验证码失败:手机号格式不正确"});
  // Two seconds after the tap the label has gone from 59 to 57, which shows that the refusal
  // neither stopped nor restarted it.
  advanceSeconds(2);
  EXPECT_EQ(page->countdownLabel()->text(), "57s");
  EXPECT_FALSE(page->verifyCodeButton()->isEnabled());
}

// Follows a registration from the entries carried over by the guide, through the request and the
// stored session, to the block. The session must hold the user before the guide starts to close,
// so that the block finds it there.
TEST_F(RegisterPageTest, ARegistrationClosesTheGuideThenRunsTheBlockWithTheSessionHoldingTheNewUser) {
  // What was typed on the login page comes through the guide's model and is what gets registered.
  open([](LoginGuideViewModel* typed) {
    typed->setPhonenumber("13900000077");
    typed->setPassword("ab@1234");
    typed->setShowPassword(true);
  });
  EXPECT_EQ(page->phoneNumberTextField()->text(), "13900000077");
  EXPECT_EQ(page->passwordTextField()->text(), "ab@1234");
  EXPECT_FALSE(page->passwordTextField()->isSecureTextEntry());
  EXPECT_TRUE(page->securePasswordButton()->isSelected());

  enter(page->verifyCodeTextField(), sampleCode());
  ASSERT_TRUE(page->registerButton()->isEnabled());
  screen->tap(page->registerButton(), centre(page->registerButton()));
  EXPECT_TRUE(page->hud()->isShowing());
  // The session gets its user once the reply has been handled, so this wait covers the whole way
  // from the tap to the login.
  ASSERT_TRUE(waitFor([] { return LoginManager::sharedInstance().isHasLoginUser(); }));

  const auto sent = server().lastRequestTo("register");
  EXPECT_EQ(sent->fields.value("phone"), "13900000077");
  // The request carries the MD5 digest of the password as lower-case hex, 32 characters, instead
  // of the typed text.
  EXPECT_EQ(sent->fields.value("password"),
            QString::fromLatin1(QCryptographicHash::hash("ab@1234", QCryptographicHash::Md5).toHex()));
  EXPECT_EQ(sent->fields.value("verifcode"), sampleCode());
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  QString storedId;
  // The new user's id is not known to the test beforehand, so it is looked up by phone in the
  // server's data and then compared with the one in the session.
  for (const QJsonValue& v : server().dataValue("users").toArray())
    if (v.toObject().value("phone").toString() == "13900000077") storedId = v.toObject().value("id").toString();
  EXPECT_FALSE(storedId.isEmpty());
  EXPECT_EQ(user->userId(), storedId);
  EXPECT_FALSE(page->hud()->isShowing());

  // The block waits for the guide to leave the screen.
  EXPECT_TRUE(events.isEmpty());
  finishTransition();
  EXPECT_EQ(events, QStringList{"registered, guide gone"});
}

// In both rows the form is valid for the page, so the button sends it and the refusal comes from
// the server. Nothing may be lost by it: the entries, the enabled button and the open guide all
// stay for another try.
TEST_F(RegisterPageTest, ARefusedRegistrationShowsTheServersMessageAndKeepsTheEntries) {
  open();
  struct Case {
    const char* name;
    QString phone, code;
    QString message;
  } cases[] = {
      {"a wrong code", "13900000078", "000000", "验证码错误"},
      {"a phone that has an account", "13800000001", "246810", "手机号已注册"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(c.phone, c.code, "ab@123");
    screen->tap(page->registerButton(), centre(page->registerButton()));
    // Waits for the command to finish rather than for a login, because no login will come.
    ASSERT_TRUE(waitFor([&] { return !page->viewModel()->requestRegisterCommand().executing().get(); }));
    EXPECT_EQ(errorTexts(page->view()), QStringList{c.message});
    EXPECT_FALSE(page->hud()->isShowing());
    EXPECT_EQ(page->phoneNumberTextField()->text(), c.phone);
    EXPECT_EQ(page->verifyCodeTextField()->text(), c.code);
    EXPECT_TRUE(page->registerButton()->isEnabled());
    EXPECT_TRUE(guideShown());
    EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
    // Gives the message time to disappear. The next row expects exactly one text and would
    // otherwise find the old one beside its own.
    advanceMs(2000);
  }
  EXPECT_TRUE(events.isEmpty());
}

// Two steps have to succeed: the sign-on in the web page, which yields a user id and a token, and
// the login at the app's own server with these two values.
TEST_F(RegisterPageTest, AWeiboSignOnLogsInClosesTheGuideAndHandsTheUserRecordToTheOauthBlock) {
  open();
  screen->tap(page->weiboAuthButton(), centre(page->weiboAuthButton()));
  finishTransition();
  auto* signOn = qobject_cast<WebViewController*>(host->presentedViewController());
  ASSERT_TRUE(signOn);
  auto* browser = qobject_cast<FakeWebView*>(signOn->webView());
  ASSERT_FALSE(browser->loads.isEmpty());
  // Plays the browser's part: takes the address the page loaded last and reports the redirect that
  // would follow from it. The page picks up the sign-on result from this navigation.
  browser->navigate(redirectOf(browser->loads.last()), WebNavigationTypeRedirect);
  ASSERT_TRUE(waitFor([] { return LoginManager::sharedInstance().isHasLoginUser(); }));

  const auto sent = server().lastRequestTo("oauthlogin");
  EXPECT_EQ(sent->fields.value("platform"), "1");
  EXPECT_EQ(sent->fields.value("uid"), ShareWeibo::sharedInstance().usid());
  EXPECT_EQ(sent->fields.value("token"), ShareWeibo::sharedInstance().accessToken());
  EXPECT_FALSE(sent->fields.contains("datasource"));
  EXPECT_TRUE(events.isEmpty());
  // The web page sits on the guide and the guide on the root controller, so time for two
  // transitions is given before the block is expected to have run.
  finishTransition();
  finishTransition();
  EXPECT_EQ(events, QStringList{"weibo, guide gone"});
  ASSERT_TRUE(oauthUser);
  // Comparing the shared pointers asks for the very same object as in the session, not merely for
  // a record with equal contents.
  EXPECT_EQ(oauthUser, LoginManager::sharedInstance().latestLoginNetRespondBean());
}

// The sign-on in the web page succeeds here, and only the login that follows is refused.
TEST_F(RegisterPageTest, ARefusedWeiboLoginShowsTheServersMessageAndKeepsTheGuide) {
  open();
  // Set before the tap so that the refusal is waiting when the login request arrives.
  server().answerStatus("oauthlogin", 0, "第三方登录校验失败");
  screen->tap(page->weiboAuthButton(), centre(page->weiboAuthButton()));
  finishTransition();
  auto* signOn = qobject_cast<WebViewController*>(host->presentedViewController());
  ASSERT_TRUE(signOn);
  auto* browser = qobject_cast<FakeWebView*>(signOn->webView());
  ASSERT_FALSE(browser->loads.isEmpty());
  browser->navigate(redirectOf(browser->loads.last()), WebNavigationTypeRedirect);
  ASSERT_TRUE(waitFor([&] { return !errorTexts(page->view()).isEmpty(); }));
  EXPECT_EQ(errorTexts(page->view()), QStringList{"第三方登录校验失败"});
  EXPECT_FALSE(page->hud()->isShowing());
  // Gives a closing enough time to finish. Checked earlier, a guide on its way out would still
  // count as shown.
  finishTransition();
  EXPECT_TRUE(guideShown());
  EXPECT_TRUE(events.isEmpty());
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
}

// In the real guide: what was typed here reaches the login page, although this page empties itself.
TEST_F(RegisterPageTest, InTheGuideTheLoginButtonCarriesPhonePasswordAndShowPasswordToTheLoginPage) {
  // This test uses the register page that belongs to the real guide. The one made in SetUp stays
  // without a parent or presenter, and TearDown deletes it.
  auto* guide = qobject_cast<LoginGuideViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("LoginGuideActivity")));
  ASSERT_TRUE(guide);
  root->presentViewController(guide, true);
  finishTransition();
  RegisterViewController* shown = guide->registerViewController();
  ASSERT_EQ(guide->currentViewController(), shown);
  enter(shown->phoneNumberTextField(), "13900000001");
  enter(shown->verifyCodeTextField(), "246810");
  enter(shown->passwordTextField(), "ab@123");
  // One tap switches the password to readable, and this switch has to arrive on the login page as
  // the third carried value.
  screen->tap(shown->securePasswordButton(), centre(shown->securePasswordButton()));

  screen->tap(shown->loginButton(), centre(shown->loginButton()));
  screen->advance(600);
  LoginViewController* login = guide->loginViewController();
  ASSERT_EQ(guide->currentViewController(), login);
  EXPECT_EQ(login->phoneNumberTextField()->text(), "13900000001");
  EXPECT_EQ(login->passwordTextField()->text(), "ab@123");
  EXPECT_TRUE(login->securePasswordButton()->isSelected());
  // The page must hand its entries over before it empties itself. In the other order the login
  // page would receive empty texts.
  EXPECT_TRUE(shown->phoneNumberTextField()->text().isEmpty());
  EXPECT_TRUE(shown->verifyCodeTextField()->text().isEmpty());
}

// Leaving for the login page resets the form at once, but a countdown that is already running ends
// only with its next tick. The test looks at both moments.
TEST_F(RegisterPageTest, TheLoginButtonAsksTheGuideForTheLoginPageAndEmptiesThePageDuringACountdown) {
  open();
  // Collects every page the guide's model reports from here on. The login page is expected twice
  // in all by the time the tap has been handled.
  QList<qint64> asked;
  host->model->pageEnumObservable().observe(host, [&asked](const qint64& page) { asked << page; });
  fill("13900000001", "246810", "ab@123");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  advanceSeconds(3);
  // 59 - 3 = 56, which proves that a countdown is really running when the login button is tapped.
  ASSERT_EQ(page->countdownLabel()->text(), "56s");

  screen->tap(page->loginButton(), centre(page->loginButton()));
  EXPECT_EQ(asked, QList<qint64>({LoginGuidePageEnumLogin, LoginGuidePageEnumLogin}));
  for (TextField* field : {page->phoneNumberTextField(), page->verifyCodeTextField(), page->passwordTextField()})
    EXPECT_TRUE(field->text().isEmpty());
  EXPECT_TRUE(page->viewModel()->phoneNumber().isEmpty());
  EXPECT_TRUE(page->countdownLabel()->isHidden());
  EXPECT_EQ(page->viewModel()->countdown(), 0);
  EXPECT_EQ(page->timeout(), 0);
  EXPECT_TRUE(page->passwordTextField()->isSecureTextEntry());
  // The timer ends at its next tick.
  advanceSeconds(1);
  // The tick that ends the timer also sets the title, so the title is checked only after it. The
  // label must not come back with that tick.
  EXPECT_EQ(page->verifyCodeButton()->currentTitle(), "重新获取");
  EXPECT_FALSE(page->countdown()->isRunning());
  EXPECT_TRUE(page->countdownLabel()->isHidden());
}

// Returning from the agreement page resets the title of the code button while the second countdown
// goes on, so title and state are checked separately.
TEST_F(RegisterPageTest, TheAgreementPageComesAndGoesAndThePageComesBackWithItsEntriesAndTheCodeTitle) {
  open();
  fill("13900000001", "", "ab@123");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  // 60 seconds cover the 59 of the count and the half second after it, so the button can be tapped
  // again and start a second countdown.
  advanceSeconds(60);
  ASSERT_EQ(page->verifyCodeButton()->currentTitle(), "重新获取");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  advanceSeconds(2);

  // Drops what opening the page recorded. Only the leaving and the return are left to compare.
  analytics.events.clear();
  screen->tap(page->agreementButton(), centre(page->agreementButton()));
  finishTransition();
  ASSERT_EQ(host->presentedViewController(), page->webViewController());
  EXPECT_EQ(page->webViewController()->webURL(), AppLayerConstant::UserAgreementURL());
  // The phone is already in the guide's model while the agreement is being read.
  EXPECT_EQ(host->model->phonenumber(), "13900000001");
  page->webViewController()->dismissViewControllerAnimated(true);
  finishTransition();

  EXPECT_EQ(page->verifyCodeButton()->currentTitle(), "验证码");
  // Only 2 seconds and two transitions of the second countdown have passed, so the button must
  // still refuse taps although its title is back to the first one.
  EXPECT_FALSE(page->verifyCodeButton()->isEnabled());
  EXPECT_EQ(page->phoneNumberTextField()->text(), "13900000001");
  EXPECT_EQ(page->passwordTextField()->text(), "ab@123");
  EXPECT_EQ(analytics.events,
            QStringList({"end 注册页_RegisterViewController", "begin 注册页_RegisterViewController"}));
  // The page keeps its one agreement page for the next reading.
  ASSERT_TRUE(page->webViewController());
}

// The form is complete on purpose: if closing sent it by mistake, the request would show up at the
// server.
TEST_F(RegisterPageTest, TheCloseButtonClosesTheGuideWithoutRunningABlock) {
  open();
  fill("13900000001", "246810", "ab@123");
  screen->tap(page->closeButton(), centre(page->closeButton()));
  finishTransition();
  EXPECT_FALSE(guideShown());
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(server().requestsTo("register").empty());
}

// On the 480-point screen the content is 680 points high, 200 more than the screen, so it has to
// scroll. The 640 x 1136-pixel phone has two pixels to a point, which gives 320 x 568 points and a
// content exactly as high as the screen.
TEST_F(RegisterPageTest, TheContentHeightAndTheTopsFollowTheScreen) {
  struct Case {
    const char* name;
    DeviceProfile profile;
    qreal height, iconTop, inputTop;
  } cases[] = {
      {"a 480-point screen", DeviceProfile(320, 480, 20), 680, RegisterViewController::kAppIconTop,
       RegisterViewController::kInputTop},
      {"the 640 x 1136-pixel phone", DeviceProfile::small(), 568, 60, 45},
      {"the standard phone", DeviceProfile::standard(), 667, RegisterViewController::kAppIconTop,
       RegisterViewController::kInputTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedDeviceProfile profile(c.profile);
    // Each row builds its own page while its profile is in force. The page from SetUp was made
    // under another profile and would not show the effect.
    RegisterViewController sized;
    // The result is dropped. The call is there so that the view exists before its constraints are
    // read.
    sized.view();
    EXPECT_EQ(sized.m_viewHeightLayout()->constant(), c.height);
    EXPECT_EQ(sized.appIconViewLayout()->constant(), c.iconTop);
    EXPECT_EQ(sized.inputViewLayout()->constant(), c.inputTop);
    EXPECT_TRUE(sized.wechatAuthButton()->isHidden());
    EXPECT_TRUE(sized.qqAuthButton()->isHidden());
  }
}

// The profile, the observer and the keyboard manager are set up before the page opens, so they are
// in place when the password field takes the focus.
TEST_F(RegisterPageTest, ScreenshotWithTheKeyboardRiding) {
  ScopedDeviceProfile phone(DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
  KeyboardObserver keyboard;
  KeyboardManager::install();
  open();
  fill("13900000001", "246810", "ab@123");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  // Stops the countdown display at 56s, so the screenshot shows a running countdown and looks the
  // same on each run.
  advanceSeconds(3);
  page->passwordTextField()->becomeFirstResponder();
  advanceMs(kKeyboardAndScrollMs);
  ASSERT_TRUE(keyboard.isKeyboardVisible());
  // The content rides up so that the focused field and the register button under it stay above the
  // keyboard.
  const QRect button(page->registerButton()->mapTo(page->view(), QPoint(0, 0)), page->registerButton()->size());
  EXPECT_GT(page->scrollView()->contentOffset().y(), 0);
  // QRect::bottom() is top + height - 1, so the 1 is added back to get the real lower edge: a
  // button at 300 with a height of 44 has bottom() 343 and ends at 344. Edge and gap together must
  // meet the top of the keyboard exactly.
  EXPECT_EQ(button.bottom() + 1 + KeyboardManager::kKeyboardGap, KeyboardObserver::shownFrame().top());
  EXPECT_EQ(page->scrollView()->contentInset().bottom(), DeviceProfile::kPhoneKeyboardHeight);
  screen->saveScreenshot("register-page-keyboard");
  // The keyboard goes, and the content comes down again.
  page->passwordTextField()->resignFirstResponder();
  // Both values must return to 0. An inset left behind would keep an empty strip under the content
  // that can be scrolled into view.
  advanceMs(kKeyboardAndScrollMs);
  EXPECT_EQ(page->scrollView()->contentOffset().y(), 0);
  EXPECT_EQ(page->scrollView()->contentInset().bottom(), 0);
}

}  // namespace
