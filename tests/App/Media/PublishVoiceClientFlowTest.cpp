// The client as it runs, offscreen against the sample server: launched by its delegate, a fan logs
// in, a voice clip is recorded on the recorder screen from a synthetic microphone and published.
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Media/PublishVoiceViewController.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/Media/SyntheticAudioRecorder.h"
#include "Platform/UI/Button.h"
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

}  // namespace
