// The client as it runs, offscreen against the sample server: launched by its delegate, a fan logs
// in, a voice clip is recorded on the recorder screen from a synthetic microphone and published;
// on a machine without a usable microphone, the recorder opened from the fans' feed says so.
#include "MissingAudioInput.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/Media/SyntheticAudioRecorder.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

class PublishVoiceClientFlow : public RunningClientFlow {
 protected:
  // The client starts in the test, once the microphone is in place.
  void SetUp() override { SampleServerFixture::SetUp(); }
  void TearDown() override {
    if (client) client->screen().window().setRootViewController(nullptr);
    SubmitPostsManage::sharedInstance().reset();
    RunningClientFlow::TearDown();
  }

  QStringList toasts() {
    return shownToasts(&client->screen().window());
  }

};

TEST_F(PublishVoiceClientFlow, AFanRecordsAndPublishesAVoicePost) {
  // A 440 Hz tone at half scale from the synthetic microphone.
  ScopedAudioRecorderFactory microphone(SyntheticAudioRecorder::factory([](qint64 frame, int) {
    return qint16(std::lround(16000 * std::sin(2 * M_PI * 440 * frame / 11025.0)));
  }));
  startClient();
  ScreenFixture* screen = &client->screen();

  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));

  QStringList postIdsBefore;
  for (const QJsonValue& post : server().dataValue(QStringLiteral("posts")).toArray())
    postIdsBefore << post.toObject().value("id").toString();
  ASSERT_FALSE(postIdsBefore.isEmpty());

  // What a topic's page does to open the recorder on its own topic.
  auto* voice = dynamic_cast<PublishVoiceViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("PublishVoiceActivity")));
  ASSERT_NE(voice, nullptr);
  voice->setTopicId(QStringLiteral("13"));
  voice->setTopicName(QStringLiteral("晚安星遥"));
  voice->setTopicTitleEnum(TopicTitleEnumFixed);
  int refreshes = 0;
  voice->setPublishPostsSuccesActionBlock([&refreshes] { ++refreshes; });
  ViewController* opener = screen->window().topMostViewController();
  opener->presentViewController(voice, true);
  screen->advance(500);
  ASSERT_EQ(screen->window().topMostViewController(), voice);

  Button* record = voice->recoadButton();
  screen->press(record, record->rect().center());
  screen->advance(4200);
  screen->release(record, record->rect().center());
  ASSERT_TRUE(voice->rightBarButton()->isEnabled());
  screen->tap(voice->rightBarButton(), voice->rightBarButton()->rect().center());

  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{"已发送成功"});
  EXPECT_EQ(refreshes, 1);
  screen->advance(600);
  // The recorder closed. (What lies on top now may be the tab root's first-post popup, when the
  // server counts this as the fan's first post.)
  for (ViewController* shown = opener; shown; shown = shown->presentedViewController())
    EXPECT_EQ(qobject_cast<PublishVoiceViewController*>(shown), nullptr) << "the recorder closed";

  // The server keeps the new voice post with its clip, length and levels.
  QList<QJsonObject> added;
  for (const QJsonValue& post : server().dataValue(QStringLiteral("posts")).toArray()) {
    if (!postIdsBefore.contains(post.toObject().value("id").toString())) added << post.toObject();
  }
  ASSERT_EQ(added.size(), 1);
  const QJsonObject& newest = added.first();
  EXPECT_EQ(newest.value("topicId").toString(), "13");
  EXPECT_EQ(newest.value("topicType").toInt(), 3);
  EXPECT_EQ(newest.value("audioLength").toInt(), 4);
  EXPECT_EQ(newest.value("audioSpectrum").toString().split(',').size(), 42);
  EXPECT_FALSE(newest.value("audioUrl").toString().isEmpty());
}

// 粉丝, the floating +, the mic: the recorder opens, the fan picks a topic and holds the mic for
// 3 s on a machine whose audio input does not start. The toast says why the time stands still, and
// the recorder stays with its topic.
TEST_F(PublishVoiceClientFlow, HoldingTheMicWithoutAnAudioInputSaysNoMicrophoneCanBeUsed) {
  ScopedAudioRecorderFactory noMicrophone(recordersWithout(MissingAudioInput::InputDoesNotStart));
  startClient();
  ScreenFixture* screen = &client->screen();
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));

  client->tapTab(1);
  Button* fansSegment = client->root()->navigationTopicTitleViewViewController()->fansButton();
  ASSERT_NE(fansSegment, nullptr);
  client->tapCentre(fansSegment);
  screen->advance(1000);
  FansViewController* fans = client->root()->postBarViewController()->fansViewController();
  ASSERT_NE(fans, nullptr);
  PublishPostsAnimationViewController* publish = fans->publishPostsAnimationViewController();
  ASSERT_NE(publish, nullptr);
  client->tapCentre(publish->publishImageView());
  screen->advance(400);
  client->tapCentre(publish->publishVoiceImageView());
  screen->advance(800);
  auto* voice = qobject_cast<PublishVoiceViewController*>(screen->window().topMostViewController());
  ASSERT_NE(voice, nullptr) << "the mic opens the recorder";

  client->tapCentre(voice->topicButton());
  screen->advance(600);
  auto* topics = qobject_cast<TopicTitleListViewController*>(screen->window().topMostViewController());
  ASSERT_NE(topics, nullptr);
  auto topic = std::make_shared<Topic>();
  topic->setTopicId(QStringLiteral("6"));
  topic->setName(QStringLiteral("唱给星遥听"));
  topics->selectTopic(topic);
  screen->advance(600);
  ASSERT_EQ(screen->window().topMostViewController(), voice);

  Button* record = voice->recoadButton();
  screen->press(record, record->rect().center());
  screen->advance(500);
  EXPECT_EQ(toasts(), QStringList{PublishVoiceViewController::kMicrophoneUnusableText});
  screen->advance(2500);
  EXPECT_EQ(voice->timeLabel()->text(), "00:00");
  screen->release(record, record->rect().center());
  screen->advance(600);

  EXPECT_EQ(screen->window().topMostViewController(), voice) << "the recorder stays";
  EXPECT_EQ(voice->topicId(), "6");
  EXPECT_EQ(voice->topicButton()->currentTitle(), "#唱给星遥听#");
  EXPECT_TRUE(voice->recoadButton()->isEnabled()) << "ready for another try";
  EXPECT_FALSE(voice->rightBarButton()->isEnabled());
}

}  // namespace
