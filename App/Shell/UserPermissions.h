#pragma once

#include <QObject>

#include <functional>

class ViewController;

// The login gate: made anew for each action that needs a user, called once with the screen asking
// and the action.
// Placeholder until the gate is built: no login session exists yet, so it always takes the road of
// "nobody logged in" and presents the login guide from the parent; the action never runs.
class UserPermissions : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  void authenticateUsersAndJumpToViewFromParentViewController(ViewController* parent,
                                                               std::function<void()> authenticateUsersSuccessBlock);
};
