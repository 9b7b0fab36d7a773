// Publishing a recorded clip through the post submitter to the sample server.
#include "PublishVoiceFixture.h"
#include "support/SampleFanSession/SampleFanSession.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Where the MP3 made of the recording goes; read when a test runs, as recording() is.
QString mp3() { return PublishVoiceViewController::mp3FilePath(); }

// Reads three bytes and accepts either an ID3 tag or the eleven set bits of an MPEG frame sync:
// for FF FB, 0xFB & 0xE0 gives 0xE0, so it passes. A file that is missing or shorter than two
// bytes gives false, so a true result also shows that the file exists.
bool looksLikeMp3(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(3);
  if (head.startsWith("ID3")) return true;
  return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0;
}

class PublishVoiceSampleServerTest : public SampleServerFixture {
 protected:
  // The order matters: the session is put in place and the shared submitter is reset before the
  // fixture is built, so the screen starts logged in and with no post in flight. Removing the MP3
  // means that one found later was made by the running test.
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams.emplace();
    seams->useSession(std::make_shared<SampleFanSession>());
    SubmitPostsManage::sharedInstance().reset();
    QDir().mkpath(QFileInfo(mp3()).path());
    QFile::remove(mp3());
    f.emplace();
  }
  // Undoes SetUp backwards. The screen goes first, while the submitter and the session it may
  // still use are in place.
  void TearDown() override {
    f.reset();
    SubmitPostsManage::sharedInstance().reset();
    seams.reset();
    SampleServerFixture::TearDown();
  }

  // A clip of `ms` recorded on a screen opened from a topic's page.
  PublishVoiceViewController* recordOnTopic(qint64 ms) {
    // The fixed topic comes with a name, so an accepted clip is all the publish button needs; the
    // check below relies on that and on `ms` being over 1000.
    PublishVoiceViewController* voice = f->present(TopicTitleEnumFixed, "2", QStringLiteral("星遥的声音"));
    voice->setPublishPostsSuccesActionBlock([this] { ++successBlockRuns; });
    f->recordFor(ms);
    EXPECT_TRUE(voice->rightBarButton()->isEnabled());
    return voice;
  }
  void tapPublish() { f->tapCentre(f->voice()->rightBarButton()); }
  // Returns as soon as there is a toast, even one from an earlier publish, so a test that
  // publishes twice must let the first toast go before it waits again.
  bool waitForToast() {
    return waitUntil([this] { return !f->toasts().isEmpty(); });
  }

  // Both are optional so that SetUp and TearDown choose when they are made and destroyed, and so
  // that a test can replace the screen midway with another emplace().
  std::optional<ScopedEngineSeams> seams;
  std::optional<PublishVoiceFixture> f;
  int successBlockRuns = 0;
};

TEST_F(PublishVoiceSampleServerTest, APublishedClipIsUploadedAsMp3AndPostedIntoTheTopic) {
  // 3250 ms is chosen to fall between round numbers: it gives 32 whole ticks of 0.1 s and a length
  // of 3 whole seconds, both checked below.
  PublishVoiceViewController* voice = recordOnTopic(3250);
  tapPublish();
  EXPECT_TRUE(voice->hud()->isShowing()) << "from the begin block on";
  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{"已发送成功"});
  EXPECT_EQ(successBlockRuns, 1);

  ASSERT_TRUE(looksLikeMp3(mp3()));
  const auto upload = server().lastRequestTo("uploadaudio");
  ASSERT_TRUE(upload);
  // The upload is a multipart body; the part that carries a filename is the audio file, the others
  // are plain fields.
  const auto file = std::find_if(upload->parts.begin(), upload->parts.end(),
                                 [](const SampleRecordedPart& part) { return !part.filename.isEmpty(); });
  ASSERT_NE(file, upload->parts.end());
  EXPECT_EQ(file->size, QFileInfo(mp3()).size()) << "the MP3 is what goes up";
  const auto posted = server().lastRequestTo("submitactivity");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->fields.value("topicId"), "2");
  EXPECT_EQ(posted->fields.value("topicType"), "3");
  EXPECT_EQ(posted->fields.value("audioLength"), "3");
  EXPECT_FALSE(posted->fields.value("audio").isEmpty());
  const QStringList levels = posted->fields.value("audioSpectrum").split(',');
  ASSERT_EQ(levels.size(), 32) << "one level per 0.1 s";
  EXPECT_NEAR(levels.first().toDouble(), PublishVoiceFixture::kToneLevel, 1e-3);

  // Time for the closing animation to end; the recording is deleted with the screen, so its
  // absence can only be checked after this.
  f->advance(600);
  EXPECT_FALSE(f->isPresented()) << "a published screen closes";
  EXPECT_FALSE(QFile::exists(recording())) << "and takes its recording along";
  EXPECT_TRUE(QFile::exists(mp3())) << "the MP3 stays until the next conversion";
}

TEST_F(PublishVoiceSampleServerTest, ServerFailuresShowTheirMessageAndOnly300009ClosesTheScreen) {
  const struct {
    int status;
    const char* message;
    bool closes;
  } cases[] = {{300009, "该话题已关闭发帖", true}, {0, "服务器开小差了", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // A new screen for each case, so the toasts of the case before are not counted and a screen
    // closed by 300009 is replaced.
    f.emplace();
    successBlockRuns = 0;
    server().clearOverrides();
    server().answerStatus("submitactivity", c.status, QString::fromUtf8(c.message));
    // The 300009 case closes the screen, which may delete the controller during advance(); the
    // QPointer then turns null and the last check skips the HUD.
    QPointer<PublishVoiceViewController> voice = recordOnTopic(2000);
    tapPublish();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(f->toasts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(successBlockRuns, 0);
    f->advance(600);
    EXPECT_EQ(f->isPresented(), !c.closes);
    EXPECT_FALSE(voice && voice->hud()->isShowing()) << "hidden by the end block";
  }
}

TEST_F(PublishVoiceSampleServerTest, AFailedPublishKeepsTheClipForAnotherTry) {
  server().answerStatus("submitactivity", 0, QStringLiteral("服务器开小差了"));
  PublishVoiceViewController* voice = recordOnTopic(2600);
  tapPublish();
  ASSERT_TRUE(waitForToast());
  // Without this wait and the check after it, the second waitForToast() would be met by the
  // failure's toast before the new answer came.
  f->advance(3500);  // the toast goes
  ASSERT_TRUE(f->toasts().isEmpty());
  EXPECT_TRUE(QFile::exists(recording()));
  EXPECT_FALSE(voice->recoadButton()->isEnabled());
  EXPECT_TRUE(voice->rightBarButton()->isEnabled());

  server().clearOverrides();
  // With the first MP3 gone, the one found after the second tap must come from a new conversion of
  // the kept recording.
  QFile::remove(mp3());
  tapPublish();
  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{"已发送成功"});
  EXPECT_TRUE(looksLikeMp3(mp3())) << "converted anew";
  // Counts the failed post and the successful one, so clearing the overrides must leave the
  // recorded requests alone.
  EXPECT_EQ(server().requestsTo("submitactivity").size(), 2u);
  EXPECT_EQ(successBlockRuns, 1);
}

// The converter deletes a half-made MP3 and whatever an earlier publish left, so the submitter
// finds no audio file and refuses: its message reaches the user and nothing is sent.
TEST_F(PublishVoiceSampleServerTest, AClipThatCannotBeConvertedIsNeverSent) {
  {
    // The inner block closes the file, which flushes the 4000 bytes to disk before the screen
    // starts its own work.
    QFile stale(mp3());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(4000, '\xFF'));
  }
  PublishVoiceViewController* voice = recordOnTopic(2000);
  // The recording damaged on disk: shorter than its header.
  QFile damaged(recording());
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write("caff");
  damaged.close();

  tapPublish();
  // Read straight after the tap, with no waitForToast(): the refusal comes before any request, so
  // there is no answer to wait for.
  EXPECT_EQ(f->toasts(), QStringList{"audioFile 不能为空."}) << "refused before anything is sent";
  EXPECT_FALSE(voice->hud()->isShowing()) << "a refusal calls neither begin nor end";
  EXPECT_FALSE(QFile::exists(mp3()));
  EXPECT_TRUE(server().requestsTo("uploadaudio").empty());
  EXPECT_TRUE(server().requestsTo("submitactivity").empty());
  f->advance(600);
  EXPECT_TRUE(f->isPresented());
}

TEST_F(PublishVoiceSampleServerTest, WhileAnotherPostIsSendingThePublishIsRefused) {
  // Holds back the answer to the first upload so that the earlier post is still in flight when the
  // screen's publish is tapped.
  server().answerAfterDelay("uploadaudio", 2000);
  // A path of its own, so that nothing the screen does with mp3() touches the file of the earlier
  // post.
  QFile other(mp3() + QStringLiteral(".other"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write(QByteArray(2000, '\x01'));
  other.close();
  auto earlier =
      std::make_shared<SubmitPostsNetRequestBean>("6", QStringLiteral("唱给星遥听"), TopicTypeEnumVoice);
  earlier->setAudioFile(other.fileName());
  // The callbacks are empty because only the busy state matters here; TearDown resets the
  // submitter and with it this post.
  SubmitPostsManage::sharedInstance().submitPosts(earlier, [] {}, [](const auto&) {}, [](const ErrorBean&) {}, [] {});
  ASSERT_TRUE(SubmitPostsManage::sharedInstance().isBusy());

  PublishVoiceViewController* voice = recordOnTopic(2000);
  tapPublish();
  EXPECT_EQ(f->toasts(), QStringList{"有帖子正在发送中."});
  EXPECT_FALSE(voice->hud()->isShowing());
  f->advance(600);
  EXPECT_TRUE(f->isPresented());
  QFile::remove(other.fileName());
}

}  // namespace
