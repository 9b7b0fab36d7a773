/*
 * Checks the gate that screens call before an action needing a logged-in user. Depending on the
 * user at that moment it presents the login guide, pushes profile completion, runs the action, or
 * does nothing. The tests call the gate from the tab root, let time pass, and reduce what the
 * shell then shows to a single outcome. A second group plays a login through the guide by setting
 * the user, dismissing the guide and calling one of its success blocks, with the gate either kept
 * or already destroyed.
 */
#include "ScopedLoginUser.h"
#include "ShellFixture.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Shell/UserPermissions.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the gate did for the screen that asked.
enum class Outcome { Nothing, ActionRan, LoginGuide, ProfileCompletion };

// Words for the failure messages. The last return covers a value outside the enum.
const char* name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Nothing: return "nothing";
    case Outcome::ActionRan: return "the action";
    case Outcome::LoginGuide: return "the login guide";
    case Outcome::ProfileCompletion: return "profile completion";
  }
  return "?";
}

// What the shell shows after the gate ran from the tab root; `actionRuns` counts the action.
Outcome outcomeOn(ShellFixture& app, int actionRuns) {
  // The two screens are found in different places: the guide is presented over the root, while
  // profile completion is pushed on the navigation stack.
  ViewController* presented = app.root()->presentedViewController();
  ViewController* top = app.navigation()->topViewController();
  const bool guide = qobject_cast<LoginGuideViewController*>(presented) != nullptr;
  const bool completion = qobject_cast<MineModifyViewController*>(top) != nullptr;
  // At most one of guide, completion and action may have happened, so the order of the returns
  // below cannot hide a second one.
  EXPECT_LE(int(guide) + int(completion) + int(actionRuns > 0), 1) << "the gate took more than one road";
  EXPECT_LE(actionRuns, 1);
  if (guide) return Outcome::LoginGuide;
  if (completion) return Outcome::ProfileCompletion;
  if (actionRuns > 0) return Outcome::ActionRan;
  // Nothing means really nothing: any other presented or pushed screen fails here instead of
  // passing unnoticed.
  EXPECT_EQ(presented, nullptr);
  EXPECT_EQ(top, app.root());
  return Outcome::Nothing;
}

// A user type and the road expected for it.
struct GateCase {
  const char* name;
  std::optional<int> userType;  // nobody logged in when empty
  Outcome outcome;
};

class LoginGateByUserType : public testing::TestWithParam<GateCase> {};

TEST_P(LoginGateByUserType, TakesTheRoadOfTheUsersType) {
  const GateCase& c = GetParam();
  ShellFixture app;
  std::optional<ScopedLoginUser> user;
  if (c.userType) user.emplace(*c.userType);

  int actionRuns = 0;
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(app.root(), [&] { ++actionRuns; });
  // An ordinary user's action runs inside the call, before any time passes.
  const int runsDuringCall = actionRuns;
  app.advance(1000);
  // Equal counts mean the action did not run late. An ordinary user has 1 both times, the others
  // 0.
  EXPECT_EQ(runsDuringCall, actionRuns);
  const Outcome seen = outcomeOn(app, actionRuns);
  EXPECT_EQ(seen, c.outcome) << "saw " << name(seen) << ", expected " << name(c.outcome);
}

// Type 0 is treated like nobody logged in, and an unknown type such as 7 is stopped silently, as a
// blacklisted user is.
INSTANTIATE_TEST_SUITE_P(
    UserTypes, LoginGateByUserType,
    testing::Values(GateCase{"nobody", std::nullopt, Outcome::LoginGuide}, GateCase{"type_0", 0, Outcome::LoginGuide},
                    GateCase{"profile_incomplete", 1, Outcome::ProfileCompletion},
                    GateCase{"ordinary", 2, Outcome::ActionRan}, GateCase{"blacklisted", 100, Outcome::Nothing},
                    GateCase{"unknown_type", 7, Outcome::Nothing}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// An empty action must be skipped rather than called. There is nothing to count, so 0 runs are
// passed on.
TEST(LoginGate, AnOrdinaryUserWithoutActionGetsNothingAndNoFailure) {
  ShellFixture app;
  ScopedLoginUser user(UserTypeEnumNormal);
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(app.root(), {});
  app.advance(1000);
  EXPECT_EQ(outcomeOn(app, 0), Outcome::Nothing);
}

// After a login through the guide: which block the guide calls, with which user, and what follows.
enum class GuideBlock { Oauth, PhoneLogin, Registration };

// One way through the guide: the block it calls, the user the login brings, and whether the caller
// still holds its gate.
struct GuideCase {
  const char* name;
  GuideBlock block;
  int userType;  // of the user the login brought (stored, and handed to the OAuth block)
  bool keepsLoginSuccess;  // the caller kept its gate and set loginSuccess
  Outcome outcome;         // ActionRan here means loginSuccess ran
};

class LoginGateAfterTheGuide : public testing::TestWithParam<GuideCase> {};

TEST_P(LoginGateAfterTheGuide, ContinuesByTheNewUsersType) {
  const GuideCase& c = GetParam();
  ShellFixture app;
  int loginSuccessRuns = 0;
  int actionRuns = 0;
  // Held by pointer so that a case can destroy the gate while the guide is still open.
  auto gate = std::make_unique<UserPermissions>();
  gate->authenticateUsersAndJumpToViewFromParentViewController(app.root(), [&] { ++actionRuns; });
  if (c.keepsLoginSuccess) gate->setLoginSuccess([&] { ++loginSuccessRuns; });
  else gate.reset();  // a gate that was only a local of the calling method
  app.advance(1000);
  auto* guide = qobject_cast<LoginGuideViewController*>(app.root()->presentedViewController());
  ASSERT_NE(guide, nullptr);
  // Copied out before the guide is dismissed, because the guide object may be gone by the time the
  // blocks are called.
  const auto oauth = guide->oauthSuccessBlock();
  const auto phoneLogin = guide->loginGuideLoginSuccessBlock();
  const auto registration = guide->loginGuideRegisterSuccessBlock();
  ASSERT_TRUE(oauth && phoneLogin && registration);

  // The login stores the user; the guide dismisses itself, then calls its block.
  ScopedLoginUser user(c.userType);
  guide->dismissViewControllerAnimated(false);
  app.advance(1000);
  switch (c.block) {
    // Only the OAuth block is handed the user; the other two take no argument, so any user they
    // need has to come from the stored login.
    case GuideBlock::Oauth: oauth(ScopedLoginUser::record(c.userType)); break;
    case GuideBlock::PhoneLogin: phoneLogin(); break;
    case GuideBlock::Registration: registration(); break;
  }
  app.advance(1000);
  EXPECT_EQ(actionRuns, 0) << "the action is never kept for after the login";
  // The runs of loginSuccess stand in for the action here, so ActionRan means the caller was told
  // of the login.
  const Outcome seen = outcomeOn(app, loginSuccessRuns);
  EXPECT_EQ(seen, c.outcome) << "saw " << name(seen) << ", expected " << name(c.outcome);
}

// With the gate gone an ordinary login leads nowhere, yet registration still opens profile
// completion. Registration does so for type 2 as well as type 1. For type 100 the two logins
// differ: OAuth stops, while the phone login still runs loginSuccess.
INSTANTIATE_TEST_SUITE_P(
    GuideBlocks, LoginGateAfterTheGuide,
    testing::Values(GuideCase{"oauth_ordinary", GuideBlock::Oauth, 2, true, Outcome::ActionRan},
                    GuideCase{"oauth_ordinary_gate_gone", GuideBlock::Oauth, 2, false, Outcome::Nothing},
                    GuideCase{"oauth_incomplete", GuideBlock::Oauth, 1, true, Outcome::ProfileCompletion},
                    GuideCase{"oauth_blacklisted", GuideBlock::Oauth, 100, true, Outcome::Nothing},
                    GuideCase{"phone_ordinary", GuideBlock::PhoneLogin, 2, true, Outcome::ActionRan},
                    GuideCase{"phone_ordinary_gate_gone", GuideBlock::PhoneLogin, 2, false, Outcome::Nothing},
                    GuideCase{"phone_incomplete", GuideBlock::PhoneLogin, 1, true, Outcome::ProfileCompletion},
                    GuideCase{"phone_blacklisted", GuideBlock::PhoneLogin, 100, true, Outcome::ActionRan},
                    GuideCase{"registration_ordinary", GuideBlock::Registration, 2, true, Outcome::ProfileCompletion},
                    GuideCase{"registration_incomplete", GuideBlock::Registration, 1, false, Outcome::ProfileCompletion}),
    [](const testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

TEST(LoginGate, EachCallTakesTheUserOfThatMoment) {
  ShellFixture app;
  int actionRuns = 0;
  {
    // Logged in only until the closing brace, so the second call below finds nobody.
    ScopedLoginUser user(UserTypeEnumNormal);
    // The temporary gate dies at the end of this statement, which is enough because an ordinary
    // user's action runs inside the call.
    UserPermissions().authenticateUsersAndJumpToViewFromParentViewController(app.root(), [&] { ++actionRuns; });
  }
  EXPECT_EQ(actionRuns, 1);
  // Logged out since: a new gate presents the login guide and the action does not run.
  UserPermissions().authenticateUsersAndJumpToViewFromParentViewController(app.root(), [&] { ++actionRuns; });
  app.advance(1000);
  // Still 1 from the first call: the second gate did not reuse the earlier user.
  EXPECT_EQ(actionRuns, 1);
  EXPECT_NE(qobject_cast<LoginGuideViewController*>(app.root()->presentedViewController()), nullptr);
}

}  // namespace
