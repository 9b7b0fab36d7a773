// The login guide without a server: which page shows for each page request, what travels between
// the pages, closing without a success, and the page views.

#include "LoginGuideFixture.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Account/RegisterViewController.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <vector>

namespace {

enum class Page { Register, Login };

const char* name(Page page) { return page == Page::Register ? "register" : "login"; }

// Which page the guide shows: its current page, the only page view in the guide's view.
Page shownPage(LoginGuideViewController* guide) {
  // A current controller other than the login page is read as the register page. The checks below
  // then test that page's own view and state, so a wrong pointer fails there.
  const bool login = guide->currentViewController() == guide->loginViewController();
  ViewController* shown = login ? static_cast<ViewController*>(guide->loginViewController())
                                : static_cast<ViewController*>(guide->registerViewController());
  ViewController* hidden = login ? static_cast<ViewController*>(guide->registerViewController())
                                 : static_cast<ViewController*>(guide->loginViewController());
  // isVisible() is true only when the ancestors show too, so the page has to sit in a guide that
  // is itself on screen. The checks are EXPECT and not ASSERT because a fatal assertion can't be
  // used in a function that returns a value.
  EXPECT_TRUE(shown->view()->isVisible() && shown->view()->parentWidget() == guide->view());
  EXPECT_EQ(shown->appearanceState(), ViewController::Appeared);
  // isViewLoaded() is asked first, so view() is not called on a hidden page whose view doesn't
  // exist yet.
  EXPECT_FALSE(hidden->isViewLoaded() && hidden->view()->isVisible());
  // Holds for a page not shown so far as well: on opening, the login page is the hidden one.
  EXPECT_EQ(hidden->appearanceState(), ViewController::Disappeared);
  return login ? Page::Login : Page::Register;
}

TEST(LoginGuide, OpensOnTheRegisterPageWithBothPagesAsChildrenAndTheModelAtZero) {
  LoginGuideFixture app;
  LoginGuideViewController* guide = app.presentGuide();
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->viewModel(), nullptr);
  ASSERT_NE(guide->loginViewController(), nullptr);
  ASSERT_NE(guide->registerViewController(), nullptr);
  // The model starts at the login page's value while the register page shows, so the value alone
  // doesn't tell which page is up. It takes an assignment to request a page.
  EXPECT_EQ(guide->viewModel()->pageEnum(), LoginGuidePageEnumLogin);
  // List equality also fixes the order, login first.
  EXPECT_EQ(guide->childViewControllers(),
            (QList<ViewController*>{guide->loginViewController(), guide->registerViewController()}));
  EXPECT_EQ(shownPage(guide), Page::Register);
  EXPECT_EQ(guide->loginViewController()->loginGuideViewModel(), guide->viewModel());
}

// All steps run on one guide, so a row's expected page depends on the rows before it. The value 2
// comes once while the login page shows and once while the register page does: mapping it to a
// fixed page would fail one of the two.
TEST(LoginGuide, EachAssignmentOfZeroOrOneShowsThatPageAndOtherValuesChangeNothing) {
  struct Step {
    qint64 assigned;
    Page shown;
  };
  const std::vector<Step> steps = {
      {LoginGuidePageEnumRegister, Page::Register},  // already shown
      {LoginGuidePageEnumLogin, Page::Login},        // the same value the model held: still a request
      {LoginGuidePageEnumLogin, Page::Login},
      {2, Page::Login},
      {-1, Page::Login},
      {LoginGuidePageEnumRegister, Page::Register},
      {2, Page::Register},
      {LoginGuidePageEnumLogin, Page::Login},
  };
  LoginGuideFixture app;
  LoginGuideViewController* guide = app.presentGuide();
  ASSERT_NE(guide, nullptr);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << ": assigned " << steps[i].assigned);
    guide->viewModel()->setPageEnum(steps[i].assigned);
    // Moves past the whole cross-dissolve, since shownPage() expects the settled states Appeared
    // and Disappeared.
    app.advance(LoginGuideFixture::kPageSwitchMs);
    const Page seen = shownPage(guide);
    EXPECT_EQ(seen, steps[i].shown) << "shows the " << name(seen) << " page";
  }
}

// A page switch while the guide still slides in: the login page hears its appearance, so its
// button follows what is typed.
TEST(LoginGuide, TheLoginPageAskedForDuringTheSlideInWorks) {
  LoginGuideFixture app;
  // Built here and not by presentGuide(), which would let the slide-in finish before returning.
  auto* guide = qobject_cast<LoginGuideViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("LoginGuideActivity")));
  ASSERT_NE(guide, nullptr);
  app.root()->presentViewController(guide, true);
  app.advance(100);
  // Guards the premise: after 100 ms the guide must still be sliding in, or this would be an
  // ordinary page switch.
  ASSERT_EQ(guide->appearanceState(), ViewController::Appearing);
  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  // Ends 610 ms after the presentation began, when both the slide-in and the half-second dissolve
  // requested at 100 ms are over.
  app.advance(LoginGuideFixture::kPageSwitchMs);
  ASSERT_EQ(shownPage(guide), Page::Login);
  LoginViewController* login = guide->loginViewController();
  app.type(login->phoneNumberTextField(), QStringLiteral("13800000001"));
  app.type(login->passwordTextField(), QStringLiteral("secret1"));
  EXPECT_TRUE(login->loginButton()->isEnabled());
}

TEST(LoginGuide, TheTargetIsCurrentAtOnceAndTheCrossDissolveTakesHalfASecond) {
  LoginGuideFixture app;
  LoginGuideViewController* guide = app.presentGuide();
  ASSERT_NE(guide, nullptr);
  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  // Read before the clock moves: the current page changes with the assignment and doesn't wait for
  // the animation.
  EXPECT_EQ(guide->currentViewController(), guide->loginViewController());
  // This step and the 60 ms one below put the two looks on either side of 500 ms: both pages are
  // in transition at 450 and settled at 510.
  app.advance(450);
  EXPECT_EQ(guide->loginViewController()->appearanceState(), ViewController::Appearing);
  EXPECT_EQ(guide->registerViewController()->appearanceState(), ViewController::Disappearing);
  app.advance(60);
  EXPECT_EQ(guide->loginViewController()->appearanceState(), ViewController::Appeared);
  EXPECT_EQ(guide->registerViewController()->appearanceState(), ViewController::Disappeared);
}

TEST(LoginGuide, WhatWasTypedOnTheLoginPageAndTheShowPasswordStateTravelThroughTheModelAndBack) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  LoginGuideViewController* guide = app.guide();
  app.type(login->phoneNumberTextField(), "13800000001");
  app.type(login->passwordTextField(), "secret1");
  app.tapCentre(login->securePasswordButton());
  EXPECT_FALSE(login->passwordTextField()->isSecureTextEntry());

  guide->viewModel()->setPageEnum(LoginGuidePageEnumRegister);
  // No time has passed since the assignment: the page hands over its values as the switch begins,
  // not when the dissolve ends.
  EXPECT_EQ(guide->viewModel()->phonenumber(), "13800000001");
  EXPECT_EQ(guide->viewModel()->password(), "secret1");
  EXPECT_TRUE(guide->viewModel()->showPassword());
  // The leaving page keeps nothing in its fields.
  EXPECT_EQ(login->phoneNumberTextField()->text(), "");
  EXPECT_EQ(login->passwordTextField()->text(), "");
  // Emptying the fields has to reach the button as well, which needs a phone and a valid password.
  EXPECT_FALSE(login->loginButton()->isEnabled());
  app.advance(LoginGuideFixture::kPageSwitchMs);

  guide->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  app.advance(LoginGuideFixture::kPageSwitchMs);
  EXPECT_EQ(login->phoneNumberTextField()->text(), "13800000001");
  EXPECT_EQ(login->passwordTextField()->text(), "secret1");
  // Selected goes with a password shown in clear, so it has to agree with the secure entry being
  // off.
  EXPECT_TRUE(login->securePasswordButton()->isSelected());
  EXPECT_FALSE(login->passwordTextField()->isSecureTextEntry());
  EXPECT_TRUE(login->loginButton()->isEnabled()) << "the values came back into the view model too";
}

TEST(LoginGuide, TheCloseButtonClosesTheGuideWithoutRunningABlock) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  // A QPointer turns null when the guide is deleted, which the check near the end relies on; a
  // plain pointer would dangle.
  QPointer<LoginGuideViewController> guide = app.guide();
  int runs = 0;
  // The three blocks share one counter, so a single check for 0 covers them all.
  guide->setLoginGuideLoginSuccessBlock([&] { ++runs; });
  guide->setLoginGuideRegisterSuccessBlock([&] { ++runs; });
  guide->setOauthSuccessBlock([&](const auto&) { ++runs; });
  app.tapCentre(login->closeButton());
  app.advance(LoginGuideFixture::kPresentationMs);
  EXPECT_EQ(app.root()->presentedViewController(), nullptr);
  // Pending work on the clock runs before the guide is expected to be deleted; the end of the
  // dismissal alone isn't taken as its deletion.
  app.screen().clock().runPending();
  EXPECT_FALSE(guide) << "the guide goes with its presentation";
  EXPECT_EQ(runs, 0);
}

TEST(LoginGuide, TheLoginPageLogsItsPageViewWhileOnScreen) {
  LoginGuideFixture app;
  LoginViewController* login = app.presentLoginPage();
  ASSERT_NE(login, nullptr);
  // Leaving for the register page has to produce the end line; the begin line comes from the login
  // page appearing in presentLoginPage().
  app.guide()->viewModel()->setPageEnum(LoginGuidePageEnumRegister);
  app.advance(LoginGuideFixture::kPageSwitchMs);
  QStringList ours;
  // Keeps this page's lines only. The name LoginGuideViewController doesn't contain the searched
  // text, so a line of the guide would not slip in.
  for (const QString& line : app.analytics().journal)
    if (line.contains("LoginViewController")) ours << line;
  // Equality with a two-entry list asks for one begin and one end in that order; a page view
  // logged twice would fail.
  EXPECT_EQ(ours, (QStringList{"begin 登录页_LoginViewController", "end 登录页_LoginViewController"}));
}

}  // namespace
