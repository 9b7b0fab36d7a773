// A new user's whole way through the running client against the sample server, step by step, with
// a picture after every step and a page that shows them in order (TEST_ARTIFACTS_DIR/journey/).
#include "support/NewUserJourney/JourneyIndexPage.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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
