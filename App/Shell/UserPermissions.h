#pragma once

#include <QObject>

#include <functional>

class ViewController;

// The login gate: made anew for each action that needs a user with a complete profile, and called
// once with the screen asking and the action. By the logged-in user's type at the moment of the
// call: nobody (or type 0) → the login guide is presented; type 1 → profile completion is pushed
// on the screen's navigation controller; type 2 → the action runs at once, inside the call; any
// other type (blacklisted) → nothing. The action is never kept: after a login through the guide
// only the gate's loginSuccess runs, and only while the gate still exists, so a screen that wants
// its action continued keeps the gate and sets loginSuccess after the call.
class UserPermissions : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Run after a login through the guide by a user who may go on (see the guide's blocks).
  std::function<void()> loginSuccess() const { return loginSuccess_; }
  void setLoginSuccess(std::function<void()> block) { loginSuccess_ = std::move(block); }
  // Kept for callers that set it; the gate never calls it.
  std::function<void()> loginField() const { return loginField_; }
  void setLoginField(std::function<void()> block) { loginField_ = std::move(block); }

  // `parent` must sit in a navigation controller for profile completion to be pushed.
  void authenticateUsersAndJumpToViewFromParentViewController(ViewController* parent,
                                                               std::function<void()> authenticateUsersSuccessBlock);

 private:
  void presentLoginGuide(ViewController* parent);

  std::function<void()> loginSuccess_;
  std::function<void()> loginField_;
};
