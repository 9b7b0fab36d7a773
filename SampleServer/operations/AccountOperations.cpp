// Accounts and the logged-in user: login by phone or social account, registration with the SMS
// code, password reset, the user record, the level-up quiz, the daily sign-in and the coin ledger.
#include "CoreLib/Utils/SocialLoginKey.h"
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/SampleServerLog.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace SampleCatalogue;

namespace {

QJsonObject settings(const SampleData& data) { return data.value("settings").toObject(); }

bool codeMatches(const SampleOperationRequest& r) {
  return r.field("verifcode") == settings(r.data).value("verificationCode").toString();
}

SampleOperationResult wrongCode() { return SampleOperationResult::fail(StatusFailed, QStringLiteral("验证码错误")); }

bool isPhone(const QString& phone) { return QRegularExpression("^1\\d{10}$").match(phone).hasMatch(); }

QJsonObject newUser(const SampleData& data, const QString& phone, const QString& passwordMd5) {
  const QJsonObject flower = data.value("props").toArray().first().toObject();
  QJsonObject prop = flower;
  prop["number"] = 0;
  return QJsonObject{{"id", newId(data, "users", "5a3c9e1d7b2f40c8e6d2")}, {"phone", phone}, {"password", passwordMd5},
                     {"token", "tk-new"}, {"nickname", ""}, {"userIcon", ""}, {"userGender", 0}, {"userBirthday", 0},
                     {"userType", 1}, {"level", 0}, {"exp", 0}, {"expLowerLimit", 0}, {"expUpperLimit", 100},
                     {"integral", 0}, {"credit", 0}, {"topicList", QJsonArray()}, {"tipPosts", QJsonArray()},
                     {"codeNumber", ""}, {"codeNumberIssueDate", 0}, {"nameplateShareUrl", ""},
                     {"propList", QJsonArray{prop}}, {"sendWord", ""}, {"video", ""}, {"isOnline", false}};
}

SampleOperationResult answerUser(SampleData& data, const QJsonObject& user) {
  saveRecord(data, "users", user);
  return SampleOperationResult::ok(userRecord(user));
}

SampleOperationRegistrar login("login", [](SampleOperationRequest& r) {
  const auto user = record(r.data, "users", r.field("phone"), "phone");
  if (!user || idOf(*user, "password") != r.field("password"))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("手机号或密码错误"));
  return SampleOperationResult::ok(userRecord(*user));
});

// A social account logs in as the user linked to its uid, or as a new user linked to it.
SampleOperationRegistrar oauthLogin("oauthlogin", [](SampleOperationRequest& r) {
  const QString uid = r.field("uid");
  if (uid.isEmpty() || r.field("encryptionKey") != SocialLoginKey::encryptionKey(uid))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("第三方登录校验失败"));
  if (const auto user = record(r.data, "users", uid, "weiboUid")) return SampleOperationResult::ok(userRecord(*user));
  QJsonObject user = newUser(r.data, QString(), QString());
  user["weiboUid"] = uid;
  return answerUser(r.data, user);
});

SampleOperationRegistrar registerUser("register", [](SampleOperationRequest& r) {
  if (!codeMatches(r)) return wrongCode();
  if (record(r.data, "users", r.field("phone"), "phone"))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("手机号已注册"));
  return answerUser(r.data, newUser(r.data, r.field("phone"), r.field("password")));
});

// No SMS goes out: the code every phone gets is the fixed one of settings.json, shown in the log so
// a person can register and reset by hand.
SampleOperationRegistrar verificationCode("verificationcode", [](SampleOperationRequest& r) {
  if (!isPhone(r.field("phone"))) return SampleOperationResult::fail(StatusFailed, QStringLiteral("手机号格式不正确"));
  SampleServerLog::line(QStringLiteral("SMS code for %1: %2")
                            .arg(r.field("phone"), settings(r.data).value("verificationCode").toString()));
  return SampleOperationResult::ok(QJsonObject{});
});

SampleOperationRegistrar resetPassword("resetpassword", [](SampleOperationRequest& r) {
  if (!codeMatches(r)) return wrongCode();
  auto user = record(r.data, "users", r.field("phone"), "phone");
  if (!user) return missing(QStringLiteral("用户"));
  (*user)["password"] = r.field("newpassword");
  saveRecord(r.data, "users", *user);
  return SampleOperationResult::ok(QJsonObject{});
});

SampleOperationRegistrar logout("logout", [](SampleOperationRequest&) { return SampleOperationResult::ok(QJsonObject{}); });

// PUT fetches the record of `userId`; POST edits the logged-in user's profile, which completes it.
SampleOperationRegistrar updateUserInfo("updateuserinfo", [](SampleOperationRequest& r) {
  if (r.method == QLatin1String("PUT")) {
    const auto user = record(r.data, "users", r.field("userId"));
    return user ? SampleOperationResult::ok(userRecord(*user)) : missing(QStringLiteral("用户"));
  }
  auto user = loggedInUser(r);
  if (!user) return tokenInvalid();
  (*user)["nickname"] = r.field("nickname");
  (*user)["userGender"] = r.field("userGender").toInt();
  (*user)["userBirthday"] = r.field("userBirthday").toLongLong();
  if (!r.field("userIcon").isEmpty())
    (*user)["userIcon"] = uploadedFileUrl(r.field("userIcon"));
  // The code of the user who invited this one, given once when the profile is completed.
  if (!r.field("invitationCode").isEmpty()) (*user)["invitationCode"] = r.field("invitationCode");
  if (user->value("userType").toInt() == 1) (*user)["userType"] = 2;
  return answerUser(r.data, *user);
});

SampleOperationRegistrar getQuestions("getquestions", [](SampleOperationRequest& r) {
  const QJsonObject quiz = r.data.value("questions").toObject();
  if (QString::number(quiz.value("questionsType").toInt()) != r.field("questionType")) return missing(QStringLiteral("题目"));
  return SampleOperationResult::ok(quiz);
});

// Passing the quiz issues the fan nameplate and raises a user below level 2 to it: the level begins
// where the user's level 1 ended.
SampleOperationRegistrar userPassTest("userpasstest", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  if (user.value("level").toInt() < 2) {
    user["level"] = 2;
    user["expLowerLimit"] = user.value("expUpperLimit");
    user["expUpperLimit"] = settings(r.data).value("levelTwoExpUpperLimit");
  }
  if (idOf(user, "codeNumber").isEmpty()) {
    int issued = 0;
    for (const QJsonValue& v : records(r.data, "users")) issued += !idOf(v.toObject(), "codeNumber").isEmpty();
    // Nine characters: the nameplate shows them in three groups of three.
    user["codeNumber"] = QStringLiteral("%1").arg(issued + 1, 9, 10, QLatin1Char('0'));
    user["codeNumberIssueDate"] = r.nowMs;
    user["nameplateShareUrl"] = siteUrl(QStringLiteral("nameplate?id=") + idOf(user, "id"));
  }
  return answerUser(r.data, user);
}));

// One sign-in a day per user, the day counted as the client counts it: the date the sign-in's time has
// in the machine's zone, compared with today's when the next one comes. The first of the day adds
// experience and coins and answers isSigned false, which the client reads as signed but its result
// not shown yet; a second that day changes nothing and answers isSigned true ("already signed").
// Days in a row go on only from yesterday's sign-in.
SampleOperationRegistrar signin("signin", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(r.nowMs, Qt::LocalTime);
  const int exp = settings(r.data).value("signinExp").toInt();
  const QJsonValue last = user.value("lastSigninTime");
  const QDate lastDay = last.isDouble() ? QDateTime::fromMSecsSinceEpoch(last.toInteger(), Qt::LocalTime).date() : QDate();
  const bool signedToday = lastDay == now.date();
  if (!signedToday) {
    const bool yesterday = lastDay.isValid() && lastDay.addDays(1) == now.date();
    user["continuousSigninDays"] = yesterday ? user.value("continuousSigninDays").toInt() + 1 : 1;
    user["lastSigninTime"] = now.toMSecsSinceEpoch();
    user["exp"] = user.value("exp").toInt() + exp;
    user["integral"] = user.value("integral").toInt() + exp;
    saveRecord(r.data, "users", user);
  }
  // Every day's sign-in gives the same experience, tomorrow's too.
  return SampleOperationResult::ok(QJsonObject{{"isSigned", signedToday},
                                               {"continuousSigninDays", user.value("continuousSigninDays").toInt()},
                                               {"todaySigninExp", exp},
                                               {"tomorrowSigninExp", exp},
                                               {"time", user.value("lastSigninTime").toInteger()},
                                               {"userInfo", userRecord(user)}});
}));

SampleOperationRegistrar integralDetailList("integraldetaillist", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  QJsonArray lines;
  for (const QJsonValue& v : records(r.data, "integral"))
    if (idOf(v.toObject(), "owner") == idOf(user, "id")) lines.append(v);
  return SampleOperationResult::ok(offsetPage(r, lines, [](QJsonObject line) {
    line.remove("owner");
    return line;
  }));
}));

}  // namespace
