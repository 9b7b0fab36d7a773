#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/Prop.h"
#include "CoreLib/Models/UserTypeEnum.h"

// The one model of a user: the logged-in user's record (kept, archived and replaced by the login
// session), the answer of every operation that returns a user, and the publisher, creator or giver
// nested in posts, comments, topics and flower lists. Compared by identity; code that asks whether
// two records are the same user compares their userId.
class LoginNetRespondBean : public BaseModel {
  DECLARED_CLASS(LoginNetRespondBean)

 public:
  LoginNetRespondBean() = default;

  QString userId() const { return userId_; }
  void setUserId(QString userId) { userId_ = std::move(userId); }
  // Answers the userId, not the token the server sent: every request made while a user is logged in
  // sends this as its `token` parameter, and the server relies on it. The server's token is still
  // stored and archived with the record.
  QString token() const { return userId_; }
  void setToken(QString token) { token_ = std::move(token); }
  QString nickname() const { return nickname_; }
  void setNickname(QString nickname) { nickname_ = std::move(nickname); }
  QString userIcon() const { return userIcon_; }
  void setUserIcon(QString userIcon) { userIcon_ = std::move(userIcon); }
  qint64 userGender() const { return userGender_; }
  void setUserGender(qint64 userGender) { userGender_ = userGender; }
  // Milliseconds since 1970, the unit the profile update sends back.
  qint64 userBirthday() const { return userBirthday_; }
  void setUserBirthday(qint64 userBirthday) { userBirthday_ = userBirthday; }
  UserTypeEnum userType() const { return userType_; }
  void setUserType(UserTypeEnum userType) { userType_ = userType; }
  // FanLevelEnum, 0 to 8.
  qint64 level() const { return level_; }
  void setLevel(qint64 level) { level_ = level; }
  qint64 exp() const { return exp_; }
  void setExp(qint64 exp) { exp_ = exp; }
  qint64 expUpperLimit() const { return expUpperLimit_; }
  void setExpUpperLimit(qint64 expUpperLimit) { expUpperLimit_ = expUpperLimit; }
  qint64 expLowerLimit() const { return expLowerLimit_; }
  void setExpLowerLimit(qint64 expLowerLimit) { expLowerLimit_ = expLowerLimit; }
  // The coin balance.
  qint64 integral() const { return integral_; }
  void setIntegral(qint64 integral) { integral_ = integral; }
  qint64 credit() const { return credit_; }
  void setCredit(qint64 credit) { credit_ = credit; }
  // Ids of the topics the user follows.
  QStringList topicList() const { return topicList_; }
  void setTopicList(QStringList topicList) { topicList_ = std::move(topicList); }
  // Ids of the posts the user has already tipped.
  QStringList tipPosts() const { return tipPosts_; }
  void setTipPosts(QStringList tipPosts) { tipPosts_ = std::move(tipPosts); }
  QString codeNumber() const { return codeNumber_; }
  void setCodeNumber(QString codeNumber) { codeNumber_ = std::move(codeNumber); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 codeNumberIssueDate() const;
  void setCodeNumberIssueDate(qint64 milliseconds) { codeNumberIssueDate_ = milliseconds; }
  QString nameplateShareUrl() const { return nameplateShareUrl_; }
  void setNameplateShareUrl(QString nameplateShareUrl) { nameplateShareUrl_ = std::move(nameplateShareUrl); }
  // The props the user owns; the JSON objects of `propList` become Props, in order.
  const QList<std::shared_ptr<Prop>>& propList() const { return propList_; }
  void setPropList(QList<std::shared_ptr<Prop>> propList) { propList_ = std::move(propList); }
  bool isOnline() const { return isOnline_; }
  void setIsOnline(bool isOnline) { isOnline_ = isOnline; }
  QString sendWord() const { return sendWord_; }
  void setSendWord(QString sendWord) { sendWord_ = std::move(sendWord); }
  QString video() const { return video_; }
  void setVideo(QString video) { video_ = std::move(video); }

  // The number of the first prop with that code, 0 when the user has none.
  qint64 propNumber(qint64 propCode) const;

 private:
  QString userId_;
  QString token_;
  QString nickname_;
  QString userIcon_;
  qint64 userGender_ = 0;
  qint64 userBirthday_ = 0;
  UserTypeEnum userType_ = UserTypeEnumNone;
  qint64 level_ = 0;
  qint64 exp_ = 0;
  qint64 expUpperLimit_ = 0;
  qint64 expLowerLimit_ = 0;
  qint64 integral_ = 0;
  qint64 credit_ = 0;
  QStringList topicList_;
  QStringList tipPosts_;
  QString codeNumber_;
  qint64 codeNumberIssueDate_ = 0;
  QString nameplateShareUrl_;
  QList<std::shared_ptr<Prop>> propList_;
  bool isOnline_ = false;
  QString sendWord_;
  QString video_;
};
