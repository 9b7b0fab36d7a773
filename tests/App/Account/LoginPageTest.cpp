// The login page without a server: the cuts as a person types, the button's enabling, the warning
// on leaving the phone field, the reset page, the layout by screen size and the keyboard.

#include "LoginGuideFixture.h"

#include "App/Account/ForgotPasswordViewController.h"
#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Widgets/ErrorHUD.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// The limits are 11 characters for the phone and 16 for the password: of the 12 digits typed the
// final 2 is dropped, and of the 17 password characters the X. Field and view model are read
// separately, because a cut made in only one of them would let the two drift apart.
TEST(LoginPage, TypingPastTheLimitsDropsTheExtraCharactersInTheFieldAndTheViewModel) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  app.type(login->phoneNumberTextField(), "138000000012");
  EXPECT_EQ(login->phoneNumberTextField()->text(), "13800000001");
  EXPECT_EQ(login->viewModel()->phoneNumber(), "13800000001");
  app.type(login->passwordTextField(), "abcdefgh12345678X");
  EXPECT_EQ(login->passwordTextField()->text(), "abcdefgh12345678");
  EXPECT_EQ(login->viewModel()->password(), "abcdefgh12345678");
  EXPECT_TRUE(login->loginButton()->isEnabled());
}

// Five password characters are too few and seven with a space among them are refused, while the
// seven of secret1 pass. A full-length phone isn't part of the rule: ten digits enable the button,
// and the complaint about them comes on leaving the field.
TEST(LoginPage, TheButtonNeedsAPhoneAndAValidPassword) {
  struct Case {
    const char* name;
    const char* phone;
    const char* password;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"nothing", "", "", false},
      {"no phone", "", "secret1", false},
      {"short password", "13800000001", "abc12", false},
      {"a space in the password", "13800000001", "abc 123", false},
      {"ten digits are enough for the button", "1380000000", "secret1", true},
      {"eleven digits", "13800000001", "secret1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new app for each case, so nothing typed in one reaches the next.
    LoginGuideFixture app;
    LoginViewController* login = app.presentLoginPage();
    ASSERT_NE(login, nullptr);
    app.type(login->phoneNumberTextField(), c.phone);
    app.type(login->passwordTextField(), c.password);
    EXPECT_EQ(login->loginButton()->isEnabled(), c.enabled);
  }
}

TEST(LoginPage, LeavingThePhoneFieldWithTenCharactersOrFewerShowsTheWarningForASecondAndAHalf) {
  struct Case {
    const char* phone;
    bool warns;
  };
  // Ten and eleven characters are the two sides of the limit; an empty field warns too.
  for (const Case& c : {Case{"", true}, Case{"1380000000", true}, Case{"13800000001", false}}) {
    SCOPED_TRACE(c.phone);
    LoginGuideFixture app;
    LoginViewController* login = app.presentLoginPage();
    ASSERT_NE(login, nullptr);
    // With the empty phone this types nothing but still gives the field the focus, without which
    // there would be nothing to leave.
    app.type(login->phoneNumberTextField(), c.phone);
    // Moving the focus to the password field ends the editing of the phone field, and that brings
    // the warning.
    login->passwordTextField()->becomeFirstResponder();
    EXPECT_EQ(app.errorHUDs(), c.warns ? QStringList{"手机号不合法"} : QStringList{});
    // With a delay of 1.5 s this stops 1450 ms after the warning came. The next step ends 50 ms
    // plus the whole fade past the delay, when the HUD has to be gone.
    app.advance(qint64(ErrorHUD::kHideDelay * 1000) - 50);
    EXPECT_EQ(app.errorHUDs().size(), c.warns ? 1 : 0) << "still there just before 1.5 s";
    app.advance(100 + qint64(ProgressHUD::kFadeDuration * 1000));
    EXPECT_TRUE(app.errorHUDs().isEmpty());
  }
}

// The warning only informs: a tap on the form while it shows, under it or beside it, reaches the form.
TEST(LoginPage, ATapDuringTheWarningReachesTheForm) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  app.type(login->phoneNumberTextField(), "138");
  login->passwordTextField()->becomeFirstResponder();
  ASSERT_EQ(app.errorHUDs(), QStringList{"手机号不合法"});
  // 500 ms is well within the 1.5 s, so the warning is still up when the tap comes; the last check
  // confirms that it was.
  app.advance(500);
  app.tapCentre(login->forgotPasswordButton());
  EXPECT_EQ(app.guide()->presentedViewController(), login->forgotPasswordViewController());
  EXPECT_EQ(app.errorHUDs(), QStringList{"手机号不合法"}) << "the warning still shows";
}

TEST(LoginPage, SwitchingPagesGivesNoWarningForTheFieldThatLosesTheFocus) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  app.type(login->phoneNumberTextField(), "138");
  // The same three digits would warn if the focus moved to another field of the page. Here the
  // field loses it because its page leaves, and that must stay silent.
  app.guide()->viewModel()->setPageEnum(LoginGuidePageEnumRegister);
  EXPECT_TRUE(app.errorHUDs().isEmpty());
}

TEST(LoginPage, ForgotPasswordPresentsTheResetPageAtOnceWithTheGuidesModel) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  // Taken before the first tap, to compare with what is presented both times: the login page keeps
  // one reset page and shows it again.
  ForgotPasswordViewController* reset = login->forgotPasswordViewController();
  ASSERT_NE(reset, nullptr);
  app.type(login->phoneNumberTextField(), "13800000001");
  app.tapCentre(login->forgotPasswordButton());
  EXPECT_EQ(app.guide()->presentedViewController(), reset) << "presented without animation";
  EXPECT_TRUE(reset->view()->isVisible());
  EXPECT_EQ(app.guide()->viewModel()->phonenumber(), "13800000001") << "the page left the screen";

  reset->dismissViewControllerAnimated(false);
  app.advance(10);
  EXPECT_EQ(app.guide()->presentedViewController(), nullptr);
  EXPECT_EQ(login->phoneNumberTextField()->text(), "13800000001");
  // The same reset page comes again.
  app.tapCentre(login->forgotPasswordButton());
  EXPECT_EQ(app.guide()->presentedViewController(), reset);
}

TEST(LoginPage, LayoutConstantsFollowTheScreenSize) {
  struct Case {
    const char* name;
    DeviceProfile profile;
    qreal viewHeight;
    qreal appIcon;
    qreal input;
  };
  // The small-phone offsets belong to the 568 screen and not to whatever is shorter: at 480 the
  // page goes back to the usual offsets and takes a height of 680, more than the screen has.
  const std::vector<Case> cases = {
      {"the usual phone", DeviceProfile::standard(), 667, LoginViewController::kAppIconTop, LoginViewController::kInputTop},
      {"the 320 x 568 phone", DeviceProfile::small(), 568, LoginViewController::kAppIconTopSmallPhone,
       LoginViewController::kInputTopSmallPhone},
      {"a screen less tall than 568", DeviceProfile(320, 480, 20), 680, LoginViewController::kAppIconTop,
       LoginViewController::kInputTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the page is built, so that the page finds this screen size when it loads its
    // view.
    ScopedDeviceProfile profile(c.profile);
    LoginViewController page;
    // Called for its effect: the view has to be loaded before the layout constants are read.
    page.view();
    ASSERT_NE(page.m_viewHeightLayout(), nullptr);
    EXPECT_EQ(page.m_viewHeightLayout()->constant(), c.viewHeight);
    EXPECT_EQ(page.appIconViewLayout()->constant(), c.appIcon);
    EXPECT_EQ(page.inputViewLayout()->constant(), c.input);
    // The page isn't put on screen here, so the buttons are asked for isHidden(), their own state.
    // isVisible() would be false for the Weibo button too.
    EXPECT_TRUE(page.wechatAuthButton()->isHidden());
    EXPECT_TRUE(page.qqAuthButton()->isHidden());
    EXPECT_FALSE(page.weiboAuthButton()->isHidden());
  }
}

TEST(LoginPage, TheInputsAndTheLoginButtonRideAboveThePhonesKeyboard) {
  struct Case {
    const char* screenshot;
    DeviceProfile profile;
    bool moves;
  };
  // On the small phone the keyboard would cover the login button: the content has to move. On the
  // standard one the button clears the keyboard where it is.
  for (const Case& c : {Case{"login-page-keyboard", DeviceProfile::standard(), false},
                        Case{"login-page-keyboard-small", DeviceProfile::small(), true}}) {
    SCOPED_TRACE(c.screenshot);
    // Declared before the app, so the profile with its keyboard height is there when the app is
    // built and outlasts it: locals are destroyed in reverse order.
    ScopedDeviceProfile phone(c.profile.withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
    LoginGuideFixture app;
    KeyboardObserver keyboard;
    KeyboardManager::install();
    LoginViewController* login = app.presentLoginPage();
    ASSERT_NE(login, nullptr);
    app.type(login->phoneNumberTextField(), "13800000001");
    app.type(login->passwordTextField(), "secret1");
    // Waits for the keyboard's animation and then the scroll's, so that the positions measured
    // below are final.
    app.advance(qint64(KeyboardObserver::kAnimationDuration * 1000) +
                qint64(ScrollView::kScrollAnimationDuration * 1000));
    ASSERT_TRUE(keyboard.isKeyboardVisible());
    // The inset equals the keyboard's height only where the content has to move; on the standard
    // phone both inset and offset stay at zero.
    EXPECT_EQ(login->scrollView()->contentInset().bottom(), c.moves ? DeviceProfile::kPhoneKeyboardHeight : 0);
    EXPECT_EQ(login->scrollView()->contentOffset().y() > 0, c.moves);
    QWidget* window = &app.screen().window();
    const int keyboardTop = KeyboardObserver::shownFrame().top();
    // Mapped to the window, whose coordinates the keyboard's top is compared in. The mapping takes
    // the scrolling into account, so the button is measured where it is drawn.
    const QRect button(login->loginButton()->mapTo(window, QPoint(0, 0)), login->loginButton()->size());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a button at top 100
    // with height 40 has bottom 139 and ends at 140. The gap is then asked for on top of that.
    EXPECT_LE(button.bottom() + 1 + KeyboardManager::kKeyboardGap, keyboardTop) << "the login button is under the keyboard";
    const QRect field(login->phoneNumberTextField()->mapTo(window, QPoint(0, 0)),
                      login->phoneNumberTextField()->size());
    // The opposite bound: scrolling far enough to clear the button must not push the first field
    // out of the window.
    EXPECT_GE(field.top(), 0) << "the phone field went off the top";

    const QImage shot(app.screen().saveScreenshot(c.screenshot));
    ASSERT_FALSE(shot.isNull());
    // The picture is in device pixels and the widgets in logical ones. At a ratio of 2 the point
    // (60, 300) is read at (120, 600).
    const qreal scale = window->devicePixelRatioF();
    // The enabled login button's blue, left of its title.
    const QColor blue = shot.pixelColor((QPointF(button.left() + 20, button.center().y()) * scale).toPoint());
    // Loose bounds that no grey or white can meet, since those have about as much red as blue. A
    // pixel of something covering the button would likely fail them.
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 120);

    // The keyboard goes, the content comes back down.
    login->passwordTextField()->resignFirstResponder();
    // Time for the keyboard to leave and the content to scroll back; offset and inset both have to
    // return to zero, not just one of them.
    app.advance(1000);
    EXPECT_EQ(login->scrollView()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(login->scrollView()->contentInset(), QMargins());
  }
}

}  // namespace
