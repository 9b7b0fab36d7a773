// The daily sign-in of the sample server: one a day per user, the day counted in the machine's zone
// as the client counts it. The first of the day signs (isSigned false: its result not shown yet, the
// client's "签到成功啦！") with experience and coins; a second that day signs nothing and answers
// isSigned true (the client's "今天已经签过了！").
#include "AnswerJson.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedLocalTimeZone/ScopedLocalTimeZone.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <httplib.h>

#include <functional>
#include <optional>

namespace {

const QString kFanPhone = QStringLiteral("13800000001");
// The app sends the user's id as its token.
const std::string kFanToken = "5a3c9e1d7b2f40c8e6d10001";
const std::string kOtherFanToken = "5a3c9e1d7b2f40c8e6d10002";

class SigninOperation : public SampleServerFixture {
 protected:
  // The answer's data; empty when the server refused.
  QJsonObject signIn(const std::string& token) {
    httplib::Client client("127.0.0.1", server().port());
    const auto answer = client.Post("/signin", "token=" + token, "application/x-www-form-urlencoded");
    return answer ? json(answer->body).value("data").toObject() : QJsonObject{};
  }

  QJsonObject fan() {
    for (const QJsonValue& v : server().dataValue("users").toArray())
      if (v.toObject().value("phone").toString() == kFanPhone) return v.toObject();
    return {};
  }
  // The fan's last sign-in at that moment (none without one), after a streak of that many days.
  void setLastSignin(std::optional<QDateTime> at, int days) {
    server().updateData([&](SampleData& data) {
      QJsonArray users = data.value("users").toArray();
      for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (user.value("phone").toString() != kFanPhone) continue;
        user.remove("lastSigninTime");
        if (at) user["lastSigninTime"] = at->toMSecsSinceEpoch();
        user["continuousSigninDays"] = days;
        users[i] = user;
      }
      data.setValue("users", users);
    });
  }
};

// Each case in two zones, its days counted in the zone it runs in: 23:59 yesterday in New York is
// already today in Beijing, 00:00 today in Beijing still yesterday in New York.
TEST_F(SigninOperation, TheFirstSignInOfTheMachinesDaySignsAndASecondSaysAlreadySigned) {
  const int signinExp = server().dataValue("settings").toObject().value("signinExp").toInt();
  ASSERT_GT(signinExp, 0);
  // The server's now and the test's today are one moment (not on the machine's day, so a server
  // that read its own clock fails), and a run across midnight is still one day.
  const qint64 nowMs = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
  server().setClock([nowMs] { return nowMs; });
  const auto today = [nowMs] { return QDateTime::fromMSecsSinceEpoch(nowMs).date(); };
  const struct {
    const char* what;
    std::function<std::optional<QDateTime>()> lastSignin;
    int streakBefore;
    bool alreadySigned;
    int streakAfter;
  } cases[] = {
      {"never signed", [] { return std::nullopt; }, 0, false, 1},
      {"signed at midnight today", [&] { return today().startOfDay(); }, 3, true, 3},
      {"signed a minute before midnight yesterday", [&] { return today().startOfDay().addSecs(-60); }, 3, false, 4},
      {"signed two days ago", [&] { return QDateTime(today().addDays(-2), QTime(12, 0)); }, 3, false, 1},
  };
  for (const char* zoneName : {"Asia/Shanghai", "America/New_York"}) {
    ScopedLocalTimeZone zone(zoneName);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(zoneName) + ": " + c.what);
      setLastSignin(c.lastSignin(), c.streakBefore);
      const QJsonObject before = fan();

      const QJsonObject first = signIn(kFanToken);
      ASSERT_FALSE(first.isEmpty());
      EXPECT_EQ(first.value("isSigned").toBool(), c.alreadySigned);
      EXPECT_EQ(first.value("continuousSigninDays").toInt(), c.streakAfter);
      const int gained = c.alreadySigned ? 0 : signinExp;
      EXPECT_EQ(fan().value("exp").toInt(), before.value("exp").toInt() + gained);
      EXPECT_EQ(fan().value("integral").toInt(), before.value("integral").toInt() + gained) << "the coins";
      EXPECT_EQ(first.value("userInfo").toObject().value("integral").toInt(), fan().value("integral").toInt());
      EXPECT_EQ(first.value("todaySigninExp").toInt(), signinExp);
      EXPECT_EQ(first.value("tomorrowSigninExp").toInt(), signinExp);
      EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(first.value("time").toInteger()).date(), today())
          << "the client files the answer under today";

      const QJsonObject second = signIn(kFanToken);
      EXPECT_TRUE(second.value("isSigned").toBool());
      EXPECT_EQ(second.value("continuousSigninDays").toInt(), c.streakAfter);
      EXPECT_EQ(second.value("time"), first.value("time")) << "the day's one sign-in";
      EXPECT_EQ(fan().value("exp").toInt(), before.value("exp").toInt() + gained) << "nothing more the same day";
    }
  }
  // One a day per user: the fan has signed today, another fan has not.
  EXPECT_FALSE(signIn(kOtherFanToken).value("isSigned").toBool());
}

}  // namespace
