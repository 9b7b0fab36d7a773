/*
 * These tests drive the password reset page on a simulated screen against the sample server,
 * checking button states, the reset itself, the code countdown and the layout above the keyboard.
 * The fixture builds a guide holding a login page and takes the reset page from the storyboard;
 * each test then calls openReset(), which gives the page the guide's model and presents it. Phone
 * and password pass between page and guide through that shared model. Screen time moves only when
 * a test advances the clock, while server replies are awaited with waitFor, so the tests keep the
 * two apart.
 */
#include "AccountPageFixture.h"

#include "App/Account/ForgotPasswordViewController.h"
#include "App/Account/VerifyCodeCountdown.h"
#include "CoreLib/ViewModels/ForgotPasswordViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Lower-case hex digest, the form in which the tests expect a password both in the reset request
// and in the server's user data.
QString md5(const QByteArray& text) { return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex()); }

// The reset page as the login page shows it: presented without animation over the guide, with the
// guide's model.
class ForgotPasswordPageTest : public AccountPageFixture {
 protected:
  // The base set-up comes first because the guide is presented on what it prepares. If the
  // storyboard yields no such page, the fatal assertion keeps the test body from running on a null
  // pointer.
  void SetUp() override {
    AccountPageFixture::SetUp();
    loginPage = new ViewController;
    guide = presentInGuide(new GuideHost(loginPage));
    page = qobject_cast<ForgotPasswordViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main"))
            .instantiateViewControllerWithIdentifier(QStringLiteral("ForgotPasswordActivity")));
    ASSERT_TRUE(page);
    // The login page keeps its one reset page.
    page->setParent(loginPage);
  }

  // The model is set before presenting, so a phone already in it can fill the field. May be called
  // again after the page has closed, since the same page object is reused.
  void openReset() {
    page->setLoginGuideViewModel(guide->model);
    loginPage->presentViewController(page, false);
    screen->clock().runPending();
  }
  // Converts seconds to milliseconds and adds one, so the clock passes the end of the transition
  // even after the cast truncates: a duration of 0.3 would advance 301 ms.
  void finishTransition() { screen->advance(qint64(ViewController::kTransitionDuration * 1000) + 1); }
  // Reads the server's own data rather than the page, so it shows what was really stored. An
  // unknown phone gives an empty string, which matches no digest.
  QString passwordDigestOf(const QString& phone) {
    for (const QJsonValue& v : server().dataValue("users").toArray())
      if (v.toObject().value("phone").toString() == phone) return v.toObject().value("password").toString();
    return {};
  }

  ViewController* loginPage = nullptr;
  GuideHost* guide = nullptr;
  // Becomes null if the page is destroyed, which lets a test check that the page outlived its
  // dismissal.
  QPointer<ForgotPasswordViewController> page;
};

TEST_F(ForgotPasswordPageTest, TheResetAndCodeButtonsLookDisabledWhileTheyAre) {
  openReset();
  const struct {
    const char* name;
    Button* button;
  } buttons[] = {{"reset", page->resetPasswordButton()}, {"code", page->verifyCodeButton()}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    // The enabled state is asserted before the alpha, so a wrong look is not confused with a wrong
    // state.
    ASSERT_FALSE(b.button->isEnabled()) << "nothing typed yet";
    EXPECT_DOUBLE_EQ(View::alpha(b.button), Button::kDisabledAlpha);
  }
  enter(page->phoneNumberTextField(), "13800000001");
  enter(page->verifyCodeTextField(), "246810");
  enter(page->passwordTextField(), "new@123");
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(b.button->isEnabled());
    EXPECT_DOUBLE_EQ(View::alpha(b.button), 1.0);
  }
}

TEST_F(ForgotPasswordPageTest, AResetSaysSoClosesThePageAndHandsThePhoneBackWithAnEmptyPassword) {
  guide->model->setPhonenumber("13800000001");
  // A non-empty password makes the later check for an empty one meaningful: the reset has to
  // overwrite it.
  guide->model->setPassword("old");
  openReset();
  ASSERT_EQ(guide->presentedViewController(), page);
  EXPECT_EQ(page->phoneNumberTextField()->text(), "13800000001");
  EXPECT_EQ(page->verifyCodeButton()->currentTitle(), "验证码");
  EXPECT_TRUE(page->verifyCodeButton()->isEnabled());

  enter(page->verifyCodeTextField(), "246810");
  enter(page->passwordTextField(), "new@123");
  ASSERT_TRUE(page->resetPasswordButton()->isEnabled());
  screen->tap(page->resetPasswordButton(), centre(page->resetPasswordButton()));
  ASSERT_TRUE(waitFor([&] { return !toastTexts().isEmpty(); }));
  EXPECT_EQ(toastTexts(), QStringList{"密码修改成功"});
  // The request carries the digest and not the typed text; the next check shows the server stored
  // that same value.
  EXPECT_EQ(server().lastRequestTo("resetpassword")->fields.value("newpassword"), md5("new@123"));
  EXPECT_EQ(passwordDigestOf("13800000001"), md5("new@123"));

  // The toast appears before the page has gone, so the closing transition must run out before the
  // guide is checked.
  finishTransition();
  EXPECT_EQ(guide->presentedViewController(), nullptr);
  EXPECT_EQ(guide->model->phonenumber(), "13800000001");
  EXPECT_EQ(guide->model->password(), "");
  // The login page keeps the reset page, emptied, for the next opening.
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->passwordTextField()->text().isEmpty());
}

TEST_F(ForgotPasswordPageTest, ARefusedResetToastsTheServersMessageAndKeepsThePage) {
  openReset();
  enter(page->phoneNumberTextField(), "13800000001");
  // Six digits satisfy the page's own validation, so the button is enabled and the refusal comes
  // from the server.
  enter(page->verifyCodeTextField(), "000000");
  enter(page->passwordTextField(), "new@123");
  screen->tap(page->resetPasswordButton(), centre(page->resetPasswordButton()));
  ASSERT_TRUE(waitFor([&] { return !toastTexts().isEmpty(); }));
  EXPECT_EQ(toastTexts(), QStringList{"密码修改失败:验证码错误"});
  // Gives a mistaken dismissal time to complete; checked earlier, a closing page might still count
  // as presented.
  finishTransition();
  EXPECT_EQ(guide->presentedViewController(), page);
  EXPECT_EQ(page->verifyCodeTextField()->text(), "000000");
  EXPECT_EQ(passwordDigestOf("13800000001"), md5("123456"));
}

TEST_F(ForgotPasswordPageTest, TheResetButtonNeedsAllThreeInputsValid) {
  openReset();
  // Every case fills all three fields again on the same page, so none depends on what the previous
  // one left. "2468101" is cut to "246810" and passes, while the five characters of "new@1" are
  // too few.
  struct Case {
    const char* name;
    QString phone, code, password;
    bool enabled;
  } cases[] = {
      {"all valid", "13800000001", "246810", "new@123", true},
      {"no phone", "", "246810", "new@123", false},
      {"letters in the code", "13800000001", "2468ab", "new@123", false},
      {"a seventh digit is dropped", "13800000001", "2468101", "new@123", true},
      {"a short password", "13800000001", "246810", "new@1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(page->phoneNumberTextField(), c.phone);
    enter(page->verifyCodeTextField(), c.code);
    enter(page->passwordTextField(), c.password);
    EXPECT_EQ(page->resetPasswordButton()->isEnabled(), c.enabled);
    EXPECT_EQ(page->resetPasswordActive(), c.enabled);
  }
  // The last case left the valid code "246810" in the field, so losing focus shows no error. The
  // four digits typed next do show one, once the field is left.
  leave(page->verifyCodeTextField());
  EXPECT_TRUE(errorTexts(page->view()).isEmpty());
  enter(page->verifyCodeTextField(), "2468");
  leave(page->verifyCodeTextField());
  EXPECT_EQ(errorTexts(page->view()), QStringList{"验证码不合法"});
  EXPECT_EQ(page->hud(), page->lastErrorHUD());
  // Needed because the comparison above would also hold if both pointers were null.
  ASSERT_TRUE(page->hud());
}

TEST_F(ForgotPasswordPageTest, LeavingDuringACountdownEndsItAndAQuickReopeningRunsOneCountdownOnly) {
  openReset();
  enter(page->phoneNumberTextField(), "13800000001");
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  // Waiting for the request to arrive comes first: the command is also not executing before it
  // starts, so the second wait alone could pass too early.
  ASSERT_TRUE(waitFor([&] { return server().requestsTo("verificationcode").size() == 1; }));
  ASSERT_TRUE(waitFor([&] { return !page->viewModel()->requestVerifyCodeCommand().executing().get(); }));
  advanceSeconds(3);
  // The countdown shows 59s at once and drops by one a second, so three seconds later it reads
  // 56s.
  ASSERT_EQ(page->countdownLabel()->text(), "56s");

  // Closed without animation: the guide with the login page is back at once.
  screen->tap(page->closeButton(), centre(page->closeButton()));
  screen->clock().runPending();
  EXPECT_EQ(guide->presentedViewController(), nullptr);
  EXPECT_TRUE(page->countdownLabel()->isHidden());
  EXPECT_EQ(page->viewModel()->countdown(), 0);
  EXPECT_EQ(page->timeout(), 0);
  EXPECT_TRUE(page->phoneNumberTextField()->text().isEmpty());
  // Closing without a reset also hands the phone back, and the reopened page takes it from the
  // model.
  EXPECT_EQ(guide->model->phonenumber(), "13800000001");
  EXPECT_EQ(guide->model->password(), "");
  // The code field lost the focus on the way out; that is no input error to show.
  EXPECT_TRUE(errorTexts(page->view()).isEmpty());

  // Opened again within the second, and the code asked for again at once.
  openReset();
  EXPECT_EQ(page->verifyCodeButton()->currentTitle(), "验证码");
  EXPECT_EQ(page->phoneNumberTextField()->text(), "13800000001");
  ASSERT_TRUE(page->verifyCodeButton()->isEnabled());
  screen->tap(page->verifyCodeButton(), centre(page->verifyCodeButton()));
  // Moves no time, only lets due work run, so the label still holds the new countdown's first
  // value.
  advanceMs(0);
  EXPECT_EQ(page->countdownLabel()->text(), "59s");
  QStringList seen;
  // A timer left from the first countdown would also lower the number, and the labels would skip
  // values instead of falling by one.
  for (int i = 0; i < 3; ++i) {
    advanceSeconds(1);
    seen << page->countdownLabel()->text();
  }
  EXPECT_EQ(seen, QStringList({"58s", "57s", "56s"}));
  ASSERT_TRUE(waitFor([&] { return !page->viewModel()->requestVerifyCodeCommand().executing().get(); }));
  EXPECT_EQ(server().requestsTo("verificationcode").size(), 2u);
}

TEST_F(ForgotPasswordPageTest, ScreenshotWithTheKeyboardRiding) {
  ScopedDeviceProfile phone(DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
  KeyboardObserver keyboard;
  KeyboardManager::install();
  guide->model->setPhonenumber("13800000001");
  openReset();
  enter(page->verifyCodeTextField(), "246810");
  enter(page->passwordTextField(), "new@123");
  // Typing the password moved on from the code field; focus returns so that the scrolling is
  // measured for this field.
  page->verifyCodeTextField()->becomeFirstResponder();
  advanceMs(kKeyboardAndScrollMs);
  ASSERT_TRUE(keyboard.isKeyboardVisible());
  const QRect field(page->verifyCodeTextField()->mapTo(page->view(), QPoint(0, 0)), page->verifyCodeTextField()->size());
  EXPECT_LE(field.bottom(), KeyboardObserver::shownFrame().top());
  // The confirm button under the fields rides above the keyboard with them.
  QWidget* confirm = page->resetPasswordButton();
  // Mapping the point at the button's full height gives its lower edge in page coordinates, to
  // which the required gap is added before comparing with the keyboard's top.
  EXPECT_LE(confirm->mapTo(page->view(), QPoint(0, confirm->height())).y() + KeyboardManager::kKeyboardGap,
            KeyboardObserver::shownFrame().top());
  screen->saveScreenshot("forgot-password-page-keyboard");
  // The keyboard goes, and the content comes down again; the app's keyboard manager, which outlives
  // the test, sees it go and keeps nothing moved for the next screen.
  page->verifyCodeTextField()->resignFirstResponder();
  advanceMs(kKeyboardAndScrollMs);
  EXPECT_EQ(page->scrollView()->contentOffset().y(), 0);
  EXPECT_EQ(page->scrollView()->contentInset().bottom(), 0);
}

}  // namespace
