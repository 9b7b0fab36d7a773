// A new user's whole way through the running client against the sample server, step by step, with
// a picture after every step and a page that shows them in order (TEST_ARTIFACTS_DIR/journey/); and
// the exchange step judged by the server's record.
#include "support/NewUserJourney/JourneyIndexPage.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"
#include "support/UserHoldings/UserHoldings.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "SampleServer/SampleData.h"
#include "SampleServer/SampleServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

class NewUserJourneyFlow : public RunningClientFlow {
 protected:
  // The journey's first step watches the launch image go.
  void SetUp() override {
    SampleServerFixture::SetUp();
    client.emplace();
  }
  void TearDown() override {
    journey.reset();
    stopClient();
    SampleServerFixture::TearDown();
  }

  std::optional<NewUserJourney> journey;
};

TEST_F(NewUserJourneyFlow, EveryStepReachesItsContentWithAPictureAfterEach) {
  journey.emplace(*client, QStringLiteral("13900001001"), NewUserJourney::onSampleServer(server(), 100, 1));
  const QString folder = QDir(TestEnvironment::artifactsFolder()).filePath(QStringLiteral("journey"));
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  QList<JourneyIndexPage::Entry> entries;
  const auto& steps = NewUserJourney::steps();
  for (int i = 0; i < int(steps.size()); ++i) {
    const QString name = steps.at(size_t(i)).name;
    const NewUserJourney::StepResult result = journey->runStep(i);
    const QString file = QStringLiteral("%1-%2.png")
                             .arg(i + 1, 2, 10, QLatin1Char('0'))
                             .arg(name.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    const QImage shot = client->screen().window().grab().toImage();
    EXPECT_EQ(shot.size(), client->screen().window().size() * 2) << "drawn at device scale 2";
    EXPECT_TRUE(shot.save(QDir(folder).filePath(file)));
    QString outcome = NewUserJourney::outcomeName(result.outcome);
    if (!result.message.isEmpty()) outcome += QStringLiteral(": ") + result.message;
    entries.append({name, file, outcome});
    EXPECT_EQ(result.outcome, NewUserJourney::Outcome::Done) << name.toStdString() << ": " << outcome.toStdString();
  }
  ASSERT_TRUE(JourneyIndexPage::write(folder, QStringLiteral("A new user's journey"), entries));
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("index.html"))));
}

// The exchange is judged by what it did to the server's record: a credit the client has not read
// yet (as the first post's reward is) of exactly the exchange's price leaves the coins the client
// shows where they were, and the step still ends done, the client holding what the server holds.
TEST_F(NewUserJourneyFlow, AnExchangeEndsDoneWhenACreditTheClientHasNotReadCancelsItsPrice) {
  const NewUserJourney::OnServer records = NewUserJourney::onSampleServer(server(), 100, 1);
  journey.emplace(*client, QStringLiteral("13900001002"), records);
  const auto runStep = [&](const QString& name) {
    const auto& steps = NewUserJourney::steps();
    const auto step = std::find_if(steps.begin(), steps.end(), [&](const NewUserJourney::Step& s) { return s.name == name; });
    if (step == steps.end()) return NewUserJourney::StepResult{NewUserJourney::Outcome::Failed, QStringLiteral("no step ") + name};
    return journey->runStep(int(step - steps.begin()));
  };
  // Registered, and the coins of the days before spent on a tip, which the client has read back.
  for (const QString& name : {QStringLiteral("Home tab"), QStringLiteral("Register"), QStringLiteral("Tip")}) {
    const NewUserJourney::StepResult result = runStep(name);
    ASSERT_EQ(result.outcome, NewUserJourney::Outcome::Done) << name.toStdString() << ": " << result.message.toStdString();
  }
  const QString userId = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  ASSERT_TRUE(journey->settle([&] { return UserHoldings::inClient() == records.holdings(userId); }))
      << "the client never read the user's record after the tip";
  // The step takes one of the first exchange the welfare tab lists.
  qint64 price = 0;
  for (const QJsonValue& welfare : server().dataValue(QStringLiteral("welfare")).toArray())
    if (welfare.toObject().value(QStringLiteral("type")).toInt() == 2) {
      price = welfare.toObject().value(QStringLiteral("propPrice")).toInteger();
      break;
    }
  ASSERT_GT(price, 0);
  server().updateData([&](SampleData& data) {
    QJsonArray users = data.value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
      QJsonObject user = users.at(i).toObject();
      if (user.value(QStringLiteral("id")).toString() != userId) continue;
      user[QStringLiteral("integral")] = user.value(QStringLiteral("integral")).toInteger() + price;
      users[i] = user;
    }
    data.setValue(QStringLiteral("users"), users);
  });
  const UserHoldings shownBefore = UserHoldings::inClient();
  const UserHoldings heldBefore = records.holdings(userId);
  ASSERT_EQ(heldBefore.coins, shownBefore.coins + price);

  const NewUserJourney::StepResult exchanged = runStep(QStringLiteral("Exchange"));

  EXPECT_EQ(exchanged.outcome, NewUserJourney::Outcome::Done) << exchanged.message.toStdString();
  EXPECT_EQ(journey->typed().value(QStringLiteral("exchange count")), QStringLiteral("1"));
  EXPECT_EQ(records.holdings(userId).coins, heldBefore.coins - price) << "the exchange was made once";
  EXPECT_EQ(UserHoldings::inClient(), records.holdings(userId));
  EXPECT_EQ(UserHoldings::inClient().coins, shownBefore.coins) << "the coins shown did not move";
}

}  // namespace

namespace {

// The index shows the pictures in the journey's order, each under its step's name, by paths relative
// to the page, with names and outcomes as text (never as markup).
TEST(JourneyIndexPageTest, ListsThePicturesInOrderByRelativePathsWithTheirNamesAsText) {
  const QList<JourneyIndexPage::Entry> entries{
      {QStringLiteral("Home tab"), QStringLiteral("01-home-tab.png"), QStringLiteral("done")},
      {QStringLiteral("Post <b>& pictures"), QStringLiteral("02-post <&>.png"), QStringLiteral("retry shown: 加载失败")},
      {QStringLiteral("Log out"), QStringLiteral("03-log-out.png"), QStringLiteral("failed: \"still\" logged in")},
  };
  const QString page = JourneyIndexPage::html(QStringLiteral("Journey"), entries);
  const qsizetype first = page.indexOf(QStringLiteral("src=\"01-home-tab.png\""));
  const qsizetype second = page.indexOf(QStringLiteral("src=\"02-post%20%3C%26%3E.png\""));
  const qsizetype third = page.indexOf(QStringLiteral("src=\"03-log-out.png\""));
  EXPECT_GE(first, 0) << page.toStdString();
  EXPECT_GT(second, first) << page.toStdString();
  EXPECT_GT(third, second) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("1. Home tab (done)")));
  EXPECT_TRUE(page.contains(QStringLiteral("2. Post &lt;b&gt;&amp; pictures (retry shown: 加载失败)")));
  EXPECT_TRUE(page.contains(QStringLiteral("3. Log out (failed: &quot;still&quot; logged in)")));
  EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
  EXPECT_FALSE(page.contains(QStringLiteral("/tmp")));

  QTemporaryDir folder;
  ASSERT_TRUE(JourneyIndexPage::write(folder.filePath(QStringLiteral("journey")), QStringLiteral("Journey"), entries));
  QFile written(folder.filePath(QStringLiteral("journey/index.html")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()), page);
}

}  // namespace
