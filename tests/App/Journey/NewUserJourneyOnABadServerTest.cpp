// A new user's whole way through the running client against a server that spoils chosen answers of
// every step in every way an answer goes wrong: every step ends in its content or in a retry state with a message in the app's
// words, with nothing loading for ever and nothing the user typed or picked lost; once the server
// answers right again, the step runs again and ends done, and the journey goes on to the end. A gift
// the server gave, or an exchange it made, before it spoilt its answer is shown as the server holds
// it and never sent twice.
// A picture after every step and every run again (TEST_ARTIFACTS_DIR/journey-bad/).
#include "support/LoadingInSight/LoadingInSight.h"
#include "support/NewUserJourney/JourneyIndexPage.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Account/RegisterViewController.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Star/StarViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

class NewUserJourneyOnABadServer : public RunningClientFlow {
 protected:
  // The journey's first step watches the launch image go.
  void SetUp() override {
    SampleServerFixture::SetUp();
    client.emplace();
  }
  void TearDown() override {
    server().clearOverrides();
    server().behave();
    journey.reset();
    stopClient();
    SampleServerFixture::TearDown();
  }

  Window& window() { return client->screen().window(); }

  // Where the user left what a step typed or picked, read back from the screen; nullopt when the
  // screen that held it is gone.
  std::optional<QString> heldOnScreen(const QString& what) {
    ViewController* top = window().topMostViewController();
    ViewController* pushed = client->navigation() ? client->navigation()->topViewController() : nullptr;
    if (what == QStringLiteral("comment")) {
      auto* detail = qobject_cast<DetailViewController*>(pushed);
      if (!detail || !detail->commentsInputViewController()) return std::nullopt;
      return detail->commentsInputViewController()->textView()->text();
    }
    if (what == QStringLiteral("post text") || what == QStringLiteral("post pictures")) {
      auto* composer = qobject_cast<PublishPostsViewController*>(top);
      if (!composer) return std::nullopt;
      return what == QStringLiteral("post text") ? composer->inputTextView()->text()
                                                 : QString::number(composer->originalImages().size());
    }
    if (what == QStringLiteral("topic name") || what == QStringLiteral("topic intro")) {
      auto* form = qobject_cast<TopicCreatedViewController*>(top);
      if (!form) return std::nullopt;
      return (what == QStringLiteral("topic name") ? form->nameCell() : form->introCell())->inputTextView()->text();
    }
    if (what == QStringLiteral("feedback")) {
      auto* form = qobject_cast<FeedbackViewController*>(pushed);
      if (!form) return std::nullopt;
      return form->inputTextView()->text();
    }
    if (what == QStringLiteral("phone")) {
      auto* guide = qobject_cast<LoginGuideViewController*>(top);
      if (!guide || !guide->registerViewController()) return std::nullopt;
      return guide->registerViewController()->phoneNumberTextField()->text();
    }
    if (what == QStringLiteral("nickname")) {
      auto* editor = qobject_cast<MineModifyViewController*>(pushed);
      if (!editor) return std::nullopt;
      return editor->niceNameTextField()->text();
    }
    return QString();
  }

  // What the user typed in the last step and must still find where they left it after a retry.
  QStringList lostByLastStep() {
    // Once registered, the phone number has done its work; its page goes as the profile opens.
    const bool registered = LoginManager::sharedInstance().isHasLoginUser();
    static const QStringList kept{"comment", "post text", "post pictures", "topic name", "topic intro", "feedback", "phone", "nickname"};
    QStringList lost;
    for (const QString& what : journey->typedInLastStep()) {
      if (!kept.contains(what) || (what == QStringLiteral("phone") && registered)) continue;
      const std::optional<QString> shown = heldOnScreen(what);
      if (shown != journey->typed().value(what))
        lost << QStringLiteral("%1 \"%2\" shows %3").arg(what, journey->typed().value(what), shown ? QStringLiteral("\"%1\"").arg(*shown) : QStringLiteral("no screen"));
    }
    return lost;
  }

  // The star's flowers on her page against what the server holds: the total and the count of each
  // giver's place; empty when they agree.
  QString starFlowersAgainstServer() {
    auto* page = qobject_cast<StarViewController*>(client->navigation()->topViewController());
    if (!page) return QStringLiteral("no star page on top");
    const QJsonObject flowers = server().dataValue(QStringLiteral("flowers")).toObject();
    const QJsonArray givers = flowers.value(QStringLiteral("givers")).toArray();
    QStringList shown{page->flowersLabel()->text()};
    QStringList held{QStringLiteral("已收到%1朵").arg(flowers.value(QStringLiteral("historyTotal")).toInt())};
    for (int place = 0; place < StarViewController::kGiverPlaces; ++place) {
      shown << page->totalNumberOfFlowersRanked(place)->text();
      held << (place < givers.size() ? QString::number(givers.at(place).toObject().value(QStringLiteral("flowerNumberThisWeek")).toInt())
                                     : QString());
    }
    if (shown == held) return QString();
    return QStringLiteral("shows [%1], the server holds [%2]").arg(shown.join(QStringLiteral(", ")), held.join(QStringLiteral(", ")));
  }

  // The flowers the logged-in user gave the star this week, as the server counts them.
  int flowersGivenByTheUser() {
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    if (!user) return -1;
    for (const QJsonValue& giver : server().dataValue(QStringLiteral("flowers")).toObject().value(QStringLiteral("givers")).toArray())
      if (giver.toObject().value(QStringLiteral("giverId")).toString() == user->userId())
        return giver.toObject().value(QStringLiteral("flowerNumberThisWeek")).toInt();
    return 0;
  }

  QStringList rawTextsInSight() {
    QStringList raw;
    for (const QString& text : visibleTexts(&window()))
      if (looksLikeRawErrorText(text)) raw << text;
    return raw;
  }

  std::optional<NewUserJourney> journey;
};

// Which answers go wrong while each step runs, and how: every kind of fault is met by several screens,
// and a step's faults are chosen by path, so the same answers go wrong on every run whatever the
// order of the client's requests. A fault in force while one step runs may show on a later one
// (the star's posts load with the home tab). A step that ends in a retry state runs again with the
// faults of its next round, if it has one (the topic's icon first, then the topic itself), and at
// last on a server that behaves. The gift and the exchange are spoilt after the server made them:
// the client cannot know, so it shows the star's flowers and the user's coins as the server has
// them and sends neither again.
struct SpoiltAnswer {
  const char* step;
  const char* path;
  SampleFaultKind kind;
  int delayMs = 0;
  int round = 0;
};
const SpoiltAnswer kSpoiltAnswers[] = {
    {"Home tab", "news", SampleFaultKindServerError},
    {"Home tab", "activities", SampleFaultKindTruncatedJson},
    {"Home tab", "galleries", SampleFaultKindLate, 3000},
    {"News item", "newsdetail", SampleFaultKindMalformedJson},
    {"Itinerary", "travellist", SampleFaultKindWrongTypes},
    {"Picture set", "gallerydetail", SampleFaultKindMissingFields},
    {"Star page", "starhomepagedetail", SampleFaultKindConnectionCut},
    {"Message board", "guestbooklist", SampleFaultKindLate, 28000},
    {"Register", "banners", SampleFaultKindWrongTypes},
    {"Register", "updateuserinfo", SampleFaultKindMissingFields},
    {"Sign in", "signin", SampleFaultKindMalformedJson},
    {"Comment", "writecomment", SampleFaultKindMissingFields},
    {"Tip", "activitydetail", SampleFaultKindTruncatedJson},
    {"Follow a topic", "followtopic", SampleFaultKindServerError},
    {"Search a topic", "searchtopic", SampleFaultKindConnectionCut},
    {"Create a topic", "uploadimage", SampleFaultKindServerError},
    {"Create a topic", "createtopic", SampleFaultKindWrongTypes, 0, 1},
    {"Post with pictures", "submitactivity", SampleFaultKindMissingFields},
    {"Voice post", "uploadaudio", SampleFaultKindLate, 20000},
    {"Message centre", "messagelist", SampleFaultKindMalformedJson},
    {"Message centre", "noticelist", SampleFaultKindMissingFields},
    {"Exchange", "welfarepropexchange", SampleFaultKindTruncatedJson},
    {"Flowers", "giveprop", SampleFaultKindMalformedJson},
    {"Join a giveaway", "welfareactivitydetail", SampleFaultKindWrongTypes},
    {"Feedback", "uploadimage", SampleFaultKindConnectionCut},
};

TEST_F(NewUserJourneyOnABadServer, EveryStepEndsDoneOrInARetryThatKeepsWhatWasTypedAndWorksOnceTheServerBehaves) {
  const auto& steps = NewUserJourney::steps();
  for (const SpoiltAnswer& spoilt : kSpoiltAnswers)
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const NewUserJourney::Step& s) { return s.name == QLatin1String(spoilt.step); }))
        << "no step " << spoilt.step;

  journey.emplace(*client, QStringLiteral("13900002001"), NewUserJourney::onSampleServer(server(), 100, 1));
  journey->releaseLateAnswersOf(&server());
  const QString folder = QDir(TestEnvironment::artifactsFolder()).filePath(QStringLiteral("journey-bad"));
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(folder));
  QList<JourneyIndexPage::Entry> entries;
  // A run of a step that showed a retry state is "-retry" (the second "-retry2"...), its last run plain.
  const auto picture = [&](int index, const QString& name, int round, const NewUserJourney::StepResult& result) {
    const bool retry = result.outcome == NewUserJourney::Outcome::RetryShown;
    const QString file = QStringLiteral("%1-%2%3.png")
                             .arg(index + 1, 2, 10, QLatin1Char('0'))
                             .arg(QString(name).toLower().replace(QLatin1Char(' '), QLatin1Char('-')),
                                  retry ? QStringLiteral("-retry") + (round > 0 ? QString::number(round + 1) : QString()) : QString());
    EXPECT_TRUE(window().grab().toImage().save(QDir(folder).filePath(file)));
    QString outcome = NewUserJourney::outcomeName(result.outcome);
    if (!result.message.isEmpty()) outcome += QStringLiteral(": ") + result.message;
    const QString again = round == 0 ? QString() : round == 1 ? QStringLiteral(" (again)") : QStringLiteral(" (again %1)").arg(round);
    entries.append({name + again, file, outcome});
  };
  // After every run of a step: nothing loads for ever, nothing reads as a machine's words.
  const auto looked = [&](const std::string& what) {
    EXPECT_EQ(settleUntilNothingLoads(client->screen(), server()), QString()) << what << ": left loading";
    EXPECT_EQ(rawTextsInSight(), QStringList()) << what << ": raw text in sight";
  };

  int retries = 0;
  // The steps whose requests met each kind of fault.
  QMap<SampleFaultKind, QSet<QString>> metBy;
  for (int i = 0; i < int(steps.size()); ++i) {
    const QString name = steps.at(size_t(i)).name;
    int faultRounds = 0;
    for (const SpoiltAnswer& spoilt : kSpoiltAnswers)
      if (name == QLatin1String(spoilt.step)) faultRounds = std::max(faultRounds, spoilt.round + 1);
    int roundsRun = 0;
    for (int round = 0;; ++round) {
      roundsRun = round + 1;
      const std::string label = name.toStdString() + (round == 0 ? "" : round == 1 ? " again" : " again " + std::to_string(round));
      server().clearOverrides();
      // The server answers right again, late answers included.
      if (round > 0) server().releaseLateAnswers();
      for (const SpoiltAnswer& spoilt : kSpoiltAnswers)
        if (name == QLatin1String(spoilt.step) && spoilt.round == round)
          server().answerWithFault(QString::fromLatin1(spoilt.path), {spoilt.kind, spoilt.delayMs});
      const size_t askedBefore = server().requests().size();

      const NewUserJourney::StepResult result = journey->runStep(i);
      looked(label);
      picture(i, name, round, result);
      const std::vector<SampleRecordedRequest> asked = server().requests();
      for (size_t k = askedBefore; k < asked.size(); ++k)
        if (asked[k].fault.kind != SampleFaultKindNone) metBy[asked[k].fault.kind].insert(name);
      for (const SpoiltAnswer& spoilt : kSpoiltAnswers) {
        if (name != QLatin1String(spoilt.step) || spoilt.round != round) continue;
        const bool met = std::any_of(asked.begin() + qsizetype(askedBefore), asked.end(), [&](const SampleRecordedRequest& r) {
          return r.path == QLatin1String(spoilt.path) && r.fault.kind == spoilt.kind;
        });
        EXPECT_TRUE(met) << label << ": never asked " << spoilt.path << " while it was spoilt";
      }
      // Once its faults are spent (and always after a first run), the step gets there.
      if (round >= std::max(faultRounds, 1)) {
        ASSERT_EQ(result.outcome, NewUserJourney::Outcome::Done) << label << ": " << result.message.toStdString();
        break;
      }
      // A step that ends neither done nor in a retry state fails the test, and the journey goes on
      // from a good answer to show what else is wrong.
      EXPECT_NE(result.outcome, NewUserJourney::Outcome::Failed) << label << ": " << result.message.toStdString();
      if (result.outcome == NewUserJourney::Outcome::Done) break;
      if (result.outcome == NewUserJourney::Outcome::RetryShown) {
        ++retries;
        EXPECT_FALSE(result.message.isEmpty()) << label;
        EXPECT_FALSE(looksLikeRawErrorText(result.message)) << label << ": " << result.message.toStdString();
        EXPECT_EQ(lostByLastStep(), QStringList()) << label << ": what was typed is kept";
      }
    }
    for (const SpoiltAnswer& spoilt : kSpoiltAnswers)
      EXPECT_FALSE(name == QLatin1String(spoilt.step) && spoilt.round >= roundsRun)
          << spoilt.step << ": ended before the round that spoils " << spoilt.path;
    if (name == QLatin1String("Exchange"))
      EXPECT_EQ(coinsAgainstServer(), QString()) << "the user's coins after the exchange";
    if (name == QLatin1String("Flowers")) {
      EXPECT_EQ(starFlowersAgainstServer(), QString()) << "the star's page after the gift";
      EXPECT_EQ(flowersGivenByTheUser(), journey->typed().value(QStringLiteral("flowers")).toInt()) << "the gift was given once";
    }
  }
  server().clearOverrides();
  EXPECT_EQ(server().requestsTo(QStringLiteral("giveprop")).size(), 1u) << "the client never sends a gift again by itself";
  EXPECT_EQ(server().requestsTo(QStringLiteral("welfarepropexchange")).size(), 1u) << "the client never exchanges again by itself";
  ASSERT_TRUE(JourneyIndexPage::write(folder, QStringLiteral("A new user's journey on a bad server"), entries));
  for (int kind = SampleFaultKindLate; kind <= SampleFaultKindWrongTypes; ++kind)
    EXPECT_GE(metBy.value(SampleFaultKind(kind)).size(), 2)
        << SampleMisbehaviour::kindName(SampleFaultKind(kind)).toStdString() << " met by too few screens";
  std::printf("%d of %zu steps ended in a retry state first\n", retries, steps.size());
}

}  // namespace
