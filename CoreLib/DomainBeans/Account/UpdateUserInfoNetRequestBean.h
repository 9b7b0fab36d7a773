/*
 * Carries a profile edit to the server: nickname, gender and birthday are fixed at construction,
 * while the icon and the invitation code start empty and are filled in through setters before
 * sending. The answer type is only named here, so a forward declaration is enough.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// Edits the logged-in user's profile.
class UpdateUserInfoNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UpdateUserInfoNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  UpdateUserInfoNetRequestBean(QString nickname, qint64 userGender, qint64 userBirthday);

  QString nickname() const { return nickname_; }
  qint64 userGender() const { return userGender_; }
  qint64 userBirthday() const { return userBirthday_; }
  QString userIcon() const { return userIcon_; }
  void setUserIcon(QString userIcon) { userIcon_ = std::move(userIcon); }
  QString invitationCode() const { return invitationCode_; }
  void setInvitationCode(QString invitationCode) { invitationCode_ = std::move(invitationCode); }

 private:
  QString nickname_;
  qint64 userGender_ = 0;
  qint64 userBirthday_ = 0;
  QString userIcon_;
  QString invitationCode_;
};
