// Requests that answer with the user's record (spends of coins and flowers, a read of the record),
// two at a time against the sample server, whose answers cross: the record shown is the server's
// latest state, never the earlier one heard last, and ends as the server's whichever of the two the
// server acted on first.

#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "SampleServer/SampleData.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/UserHoldings/UserHoldings.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr auto kFanPhone = "13800000001";  // 星光: 120 coins, 10 flowers
constexpr auto kStarId = "5a3c9e1d7b2f40c8e6d19a47";

std::shared_ptr<Posts> postWithId(const char* id) {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(QString::fromLatin1(id));
  return posts;
}

// The exchange "w2": 5 coins for each flower.
std::shared_ptr<WelfareActivity> exchangeOfFlowers() {
  auto activity = std::make_shared<WelfareActivity>();
  activity->setActivityId(QStringLiteral("w2"));
  activity->setPropCode(PropCodeEnumFlower);
  activity->setPropPrice(5);
  activity->setPeopleTotalNumber(50);
  return activity;
}

struct Request {
  QString path;  // the operation's path on the server
  std::function<NetRequestBeanPtr()> bean;
};

Request tip(const char* postsId) {
  return {QStringLiteral("tip"), [postsId] { return std::make_shared<TipNetRequestBean>(postWithId(postsId)); }};
}
Request flowerToTheStar() {
  return {QStringLiteral("giveprop"), [] {
            return std::make_shared<GivePropNetRequestBean>(PropCodeEnumFlower, 1, QString::fromLatin1(kStarId));
          }};
}
Request exchange() {
  return {QStringLiteral("welfarepropexchange"),
          [] { return std::make_shared<WelfarePropExchangeNetRequestBean>(exchangeOfFlowers(), 1); }};
}
Request readOfTheRecord() {
  return {QStringLiteral("updateuserinfo"), [] {
            return std::make_shared<GetUserInfoNetRequestBean>(LoginManager::sharedInstance().loginUserId());
          }};
}

class RecordsAnsweredOutOfOrder : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    resetSession();
    seams()
        .useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()))
        .useSideEffects(ScopedEngineSeams::unowned(CacheManageSingleton::sharedInstance()));
    usersAsServed = server().dataValue(QStringLiteral("users"));
    settingsAsServed = server().dataValue(QStringLiteral("settings"));
    LoginManager::sharedInstance().latestLoginNetRespondBeanObservable().observe(&recordsObserver,
                                                                                 [this](const auto&) { ++recordsStored; });
  }
  void TearDown() override {
    server().clearOverrides();
    server().releaseLateAnswers();
    while (server().answersHeldAfterActing() > 0) server().releaseAnswerHeldAfterActing(0);
    resetSession();
    SampleServerFixture::TearDown();
  }

  // Sends the request; the flag turns true once the engine has applied its answer (or its failure).
  void send(const Request& request, bool* heard) {
    SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
        request.bean(), [heard](const std::shared_ptr<BaseModel>&) { *heard = true; },
        [heard](const ErrorBean& error) {
          ADD_FAILURE() << "refused: " << error.errorCode() << " " << error.errorMessage().toStdString();
          *heard = true;
        });
  }

  void serveTheSampleDataAgain() {
    server().updateData([this](SampleData& data) {
      data.setValue(QStringLiteral("users"), usersAsServed);
      data.setValue(QStringLiteral("settings"), settingsAsServed);
    });
  }
  // Changes what the server keeps of the fan, behind the client's back.
  void changeFanAsServed(const std::function<void(QJsonObject&)>& change) {
    server().updateData([&](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject user = users[i].toObject();
        if (user.value(QStringLiteral("phone")).toString() != QLatin1String(kFanPhone)) continue;
        change(user);
        users[i] = user;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  }
  void setTipCostAsServed(int coins) {
    server().updateData([coins](SampleData& data) {
      QJsonObject settings = data.value(QStringLiteral("settings")).toObject();
      settings.insert(QStringLiteral("tipCost"), coins);
      data.setValue(QStringLiteral("settings"), settings);
    });
  }

  // The read of the record the heartbeat makes (and a tip refused for too few coins); true once its
  // answer is stored.
  bool readOfTheRecordAnswered() {
    const int before = recordsStored;
    LoginManager::sharedInstance().refreshLatestUserInfo();
    return waitUntil([&] { return recordsStored > before; });
  }

  QJsonObject fanAsServed() {
    for (const QJsonValue& user : server().dataValue(QStringLiteral("users")).toArray())
      if (user.toObject().value(QStringLiteral("phone")).toString() == QLatin1String(kFanPhone)) return user.toObject();
    return {};
  }
  // The coins, flowers and tipped posts the client shows, and the server's.
  std::string shown() {
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    if (!user) return "nobody";
    return QStringLiteral("%1 coins, %2 flowers, tipped %3")
        .arg(user->integral())
        .arg(user->propNumber(PropCodeEnumFlower))
        .arg(user->tipPosts().join(QLatin1Char(',')))
        .toStdString();
  }
  std::string served() {
    const QJsonObject user = fanAsServed();
    QStringList tipped;
    for (const QJsonValue& id : user.value(QStringLiteral("tipPosts")).toArray()) tipped << id.toString();
    return QStringLiteral("%1 coins, %2 flowers, tipped %3")
        .arg(user.value(QStringLiteral("integral")).toInteger())
        .arg(UserHoldings::inRecord(user).flowers)
        .arg(tipped.join(QLatin1Char(',')))
        .toStdString();
  }

  QJsonValue usersAsServed;
  QJsonValue settingsAsServed;
  QObject recordsObserver;
  int recordsStored = 0;  // records the session stored (and the logouts' nulls)
};

TEST_F(RecordsAnsweredOutOfOrder, TheRecordShownIsTheOneOfTheRequestSentLast) {
  const struct {
    const char* name;
    Request first;
    Request second;
  } cases[] = {
      {"two tips", tip("f1"), tip("f5")},
      {"two gifts of flowers", flowerToTheStar(), flowerToTheStar()},
      {"two exchanges", exchange(), exchange()},
      {"an exchange, then flowers", exchange(), flowerToTheStar()},
      {"a read of the record, then a tip", readOfTheRecord(), tip("f1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().updateData([this](SampleData& data) { data.setValue(QStringLiteral("users"), usersAsServed); });
    resetSession();
    ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
    const std::string before = served();
    server().holdAnswersAfterActing(c.first.path);
    server().holdAnswersAfterActing(c.second.path);

    // The second is sent once the server has acted on the first: it acts on the second after it.
    bool firstHeard = false, secondHeard = false;
    send(c.first, &firstHeard);
    ASSERT_TRUE(waitUntil([&] { return server().answersHeldAfterActing() == 1; }));
    const std::string afterFirst = served();
    send(c.second, &secondHeard);
    ASSERT_TRUE(waitUntil([&] { return server().answersHeldAfterActing() == 2; }));
    const std::string afterBoth = served();
    if (c.first.path != QLatin1String("updateuserinfo")) EXPECT_NE(afterFirst, before) << "the first spent";
    EXPECT_NE(afterBoth, afterFirst) << "the second spent after it";

    server().releaseAnswerHeldAfterActing(1);
    ASSERT_TRUE(waitUntil([&] { return secondHeard; }));
    EXPECT_EQ(shown(), afterBoth) << "the second's answer, heard first";
    server().releaseAnswerHeldAfterActing(0);
    ASSERT_TRUE(waitUntil([&] { return firstHeard; }));
    EXPECT_EQ(shown(), afterBoth) << "the first's answer, heard last, is an earlier state";
    EXPECT_EQ(shown(), served());
    server().clearOverrides();
  }
}

// The server holds a request before it acts on it while a request sent later brings the record
// shown; then it acts. Its answer is an earlier request's and is not stored, yet it holds the
// server's latest state: the record is read again and ends as the server's.
TEST_F(RecordsAnsweredOutOfOrder, TheRecordEndsAsTheServersWhenTheRequestSentFirstActsLast) {
  const struct {
    const char* name;
    Request held;
    // What the server keeps that the client does not know yet, before the held request is sent.
    std::function<void()> changeOnTheServer;
    // Brings the record of a request sent after the held one; false when it could not.
    std::function<bool()> meanwhile;
  } cases[] = {
      {"a tip, then the heartbeat's read", tip("f1"), [] {}, [this] { return readOfTheRecordAnswered(); }},
      {"a tip, then a logout and a login as the same fan", tip("f1"), [] {},
       [this] {
         LoginManager::sharedInstance().logout();
         return logIn(QString::fromLatin1(kFanPhone));
       }},
      {"an exchange, then the read a tip refused for too few coins asks for", exchange(),
       [this] {
         changeFanAsServed([](QJsonObject& fan) { fan.insert(QStringLiteral("integral"), 8); });
         setTipCostAsServed(10);
       },
       [this] {
         auto refusal = std::make_shared<std::optional<qint64>>();
         SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
             tip("f5").bean(), [](const std::shared_ptr<BaseModel>&) { ADD_FAILURE() << "the tip went through"; },
             [refusal](const ErrorBean& error) { *refusal = error.errorCode(); });
         if (!waitUntil([&] { return refusal->has_value(); })) return false;
         EXPECT_EQ(**refusal, ServerStatusEnumLackOfGoldCoins);
         return readOfTheRecordAnswered();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serveTheSampleDataAgain();
    resetSession();
    ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
    c.changeOnTheServer();
    server().answerWithFault(c.held.path, SampleFault{SampleFaultKindLate, 1000});
    bool heldHeard = false;
    send(c.held, &heldHeard);
    ASSERT_TRUE(waitUntil([&] { return server().heldLateAnswers().size() == 1; }));

    ASSERT_TRUE(c.meanwhile());
    const std::string beforeActing = served();
    EXPECT_EQ(shown(), beforeActing) << "the later request's record";
    server().clearOverrides();
    server().releaseLateAnswers();
    ASSERT_TRUE(waitUntil([&] { return heldHeard; }));
    EXPECT_NE(served(), beforeActing) << "the held request acted";
    EXPECT_TRUE(waitUntil([&] { return shown() == served(); })) << shown() << " shown, " << served() << " served";
  }
}

}  // namespace
