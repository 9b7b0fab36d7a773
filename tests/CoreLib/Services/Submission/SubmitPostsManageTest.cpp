/*
 * Runs the post submitter from submitPosts() to its last block against the sample server. A
 * picture post is compressed into files in the temporary folder, uploaded from the last picture to
 * the first and then posted with the ids in list order; a voice post uploads its clip instead.
 * Further tests cover refused input, pictures that can't be made, a retry after a failed upload,
 * and reset() during compression or upload. The submitter is one shared instance that takes one
 * submission at a time, so the fixture resets it before and after a test.
 */
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "SampleServer/SampleOperationRegistry.h"
#include "SubmissionFixture.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>

namespace {

// Everything the four blocks of one submission received, in order.
struct Outcome {
  // Events are appended, so one Outcome can record several submissions in a row, while response
  // and error hold the latest value.
  QStringList events;
  std::shared_ptr<BaseModel> response;
  std::optional<ErrorBean> error;

  bool ended() const { return events.contains("end"); }
  // The blocks capture this, so the Outcome must stay alive until the submission has ended or been
  // reset. In the success and failed blocks the comma operator records the event first and then
  // stores the value.
  void submit(const std::shared_ptr<SubmitPostsNetRequestBean>& bean) {
    SubmitPostsManage::sharedInstance().submitPosts(
        bean, [this] { events << "begin"; },
        [this](const std::shared_ptr<BaseModel>& r) { events << "success", response = r; },
        [this](const ErrorBean& e) { events << "failed", error = e; }, [this] { events << "end"; });
  }
};

std::shared_ptr<SubmitPostsNetRequestBean> picturePost(const QString& text, QList<std::shared_ptr<LocalPhoto>> photos) {
  auto bean = std::make_shared<SubmitPostsNetRequestBean>("1", "穆星遥的日常", TopicTypeEnumTextAndPictureWithoutWeibo);
  bean->setText(text);
  bean->setImageList(std::move(photos));
  return bean;
}

QString tmpFolder() { return LocalCacheDataPathConstant::postsImageTmpCachePath(); }

class SubmitPostsManageTest : public SubmissionFixture {
 protected:
  void SetUp() override {
    SubmissionFixture::SetUp();
    // The instance is shared by the whole process; this drops whatever an earlier test left in it.
    manage.reset();
  }
  void TearDown() override {
    // The order matters: reset() gives up the running submission, waitForIdle() lets compression
    // that has already started finish, and drain() then runs what it handed to the main queue.
    // Late work is thereby over before the server fixture is torn down.
    manage.reset();
    GlobalQueue::waitForIdle();
    MainQueue::drain();
    SubmissionFixture::TearDown();
  }
  QStringList postedImageIds() {
    // The placeholder "<no post>" keeps a request that was not made apart from a post without
    // pictures, which gives an empty list.
    const auto posted = server().lastRequestTo("submitactivity");
    return posted ? posted->fields.value("imageList").split(',', Qt::SkipEmptyParts) : QStringList{"<no post>"};
  }

  SubmitPostsManage& manage = SubmitPostsManage::sharedInstance();
};

TEST_F(SubmitPostsManageTest, ThreePicturesAreCompressedUploadedLastFirstAndPostedInListOrder) {
  keepUploadsOf("uploadimage");
  const auto post = picturePost("今天的舞台", {photo(4000, 3000), photo(1000, 2000), photo(800, 600)});
  Outcome outcome;
  outcome.submit(post);
  EXPECT_EQ(outcome.events, QStringList{"begin"}) << "begin runs before submitPosts returns";
  EXPECT_TRUE(manage.isBusy());
  ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));

  ASSERT_EQ(outcome.events, (QStringList{"begin", "success", "end"}));
  EXPECT_NE(std::dynamic_pointer_cast<SubmitPostsNetRespondBean>(outcome.response), nullptr);
  EXPECT_FALSE(manage.isBusy());

  // Shrunk to 1280 on the longer side with the aspect kept; a small picture stays as it is.
  const auto files = uploads();
  ASSERT_EQ(files.size(), 3u);
  // The list is walked from its end, so the 800 × 600 photo arrives first. 1000 × 2000 shrinks by
  // 1280/2000 to 640 × 1280, and 4000 × 3000 by 1280/4000 to 1280 × 960.
  EXPECT_EQ(jpegSize(files[0]), QSize(800, 600));
  EXPECT_EQ(jpegSize(files[1]), QSize(640, 1280));
  EXPECT_EQ(jpegSize(files[2]), QSize(1280, 960));
  // Turned round again, because the post names its pictures in list order although they arrived in
  // reverse.
  const QStringList ids = {md5Of(files[2]), md5Of(files[1]), md5Of(files[0])};
  EXPECT_EQ(postedImageIds(), ids);
  EXPECT_EQ(server().lastRequestTo("submitactivity")->fields.value("text"), "今天的舞台");
  // The ids are also written into the photo objects of the caller's post.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(post->imageList()[i]->photoIdFromServer(), ids[i]);

  EXPECT_EQ(filesIn(tmpFolder()), QStringList()) << "a sent post leaves no picture files";
}

TEST_F(SubmitPostsManageTest, RetryAfterAFailedUploadSendsOnlyWhatIsMissing) {
  // Call 1 brings the 900 × 900 picture; call 2, the 1000 × 1500 one, is refused before its bytes
  // are kept. The submission stops there without trying the remaining picture, which leaves one
  // kept upload and no post request.
  keepUploadsOf("uploadimage", /*failOnCall=*/2, "磁盘已满");
  const auto post = picturePost("重试", {photo(1500, 1000), photo(1000, 1500), photo(900, 900)});
  Outcome first;
  first.submit(post);
  ASSERT_TRUE(waitUntil([&] { return first.ended(); }));
  ASSERT_EQ(first.events, (QStringList{"begin", "failed", "end"}));
  EXPECT_EQ(first.error->errorCode(), -1);
  EXPECT_EQ(first.error->errorMessage(), "磁盘已满");
  EXPECT_FALSE(manage.isBusy());
  EXPECT_TRUE(server().requestsTo("submitactivity").empty());
  ASSERT_EQ(uploads().size(), 1u);
  const QString lastPictureId = md5Of(uploads()[0]);
  // The submitter remembers the one upload that worked, and the retry takes its id from there or
  // from the post instead of sending the picture again.
  EXPECT_EQ(manage.sendSuccessImagesCacheMap().values(), QStringList{lastPictureId});
  EXPECT_EQ(filesIn(tmpFolder()).size(), 3) << "compressed files stay for the retry";

  // Should the retry compress anything again, these photos would no longer decode.
  for (const auto& p : post->imageList()) {
    QFile source(p->localPhoto().filePath());
    // Overwrites the photo under its old path, so the post still points at it but nothing can be
    // decoded from it.
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write("not a picture");
  }
  Outcome retry;
  // Hands over the same post object again. The wrapper refuses call number 2 alone, so the retry's
  // two uploads, calls 3 and 4, go through.
  retry.submit(post);
  ASSERT_TRUE(waitUntil([&] { return retry.ended(); }));
  ASSERT_EQ(retry.events, (QStringList{"begin", "success", "end"}));

  const auto files = uploads();
  ASSERT_EQ(files.size(), 3u) << "the second and first pictures only";
  // Still from last to first: 1000 × 1500 shrinks by 1280/1500, and 1000 × 0.8533 gives 853. With
  // the photos overwritten, these sizes must come from the files compressed in the first attempt.
  EXPECT_EQ(jpegSize(files[1]), QSize(853, 1280));
  EXPECT_EQ(jpegSize(files[2]), QSize(1280, 853));
  // The id from the first attempt keeps its place at the end of the list, behind the two new ones.
  EXPECT_EQ(postedImageIds(), (QStringList{md5Of(files[2]), md5Of(files[1]), lastPictureId}));
}

TEST_F(SubmitPostsManageTest, PicturesOfASubmissionResetWhileCompressingAreNeverUsed) {
  keepUploadsOf("uploadimage");
  const QList<std::shared_ptr<LocalPhoto>> pictures = {photo(4000, 3000), photo(3000, 4000), photo(2000, 2000)};
  Outcome abandoned;
  abandoned.submit(picturePost("被放弃的", pictures));
  // Follows submit() at once, so the large pictures are still being worked on or their results
  // have not been taken in yet.
  manage.reset();
  EXPECT_FALSE(manage.isBusy());
  // Compression has to end before the drain. The other way round, work finishing late would leave
  // its results waiting and the folder check below would prove little.
  GlobalQueue::waitForIdle();
  MainQueue::drain();
  EXPECT_EQ(filesIn(tmpFolder()), QStringList()) << "files written after the reset are deleted";
  EXPECT_EQ(abandoned.events, QStringList{"begin"});

  // Uses the same Outcome again, so a second "begin" is expected below, and nothing after it.
  abandoned.submit(picturePost("又被放弃的", pictures));
  manage.reset();

  // The next post starts while the abandoned pictures are still being compressed.
  Outcome next;
  next.submit(picturePost("新的", {photo(640, 480)}));
  ASSERT_TRUE(waitUntil([&] { return next.ended(); }));
  // The small picture of the new post may be done before the abandoned large ones, so the rest of
  // the background work is waited for before the files are counted.
  GlobalQueue::waitForIdle();
  MainQueue::drain();

  EXPECT_EQ(abandoned.events, (QStringList{"begin", "begin"})) << "no block of a reset submission runs";
  ASSERT_EQ(next.events, (QStringList{"begin", "success", "end"}));
  const auto files = uploads();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(jpegSize(files[0]), QSize(640, 480));
  EXPECT_EQ(postedImageIds(), QStringList{md5Of(files[0])});
  EXPECT_EQ(server().lastRequestTo("submitactivity")->fields.value("text"), "新的");
  EXPECT_EQ(filesIn(tmpFolder()), QStringList()) << "late files of the abandoned post are deleted";
}

TEST_F(SubmitPostsManageTest, ResetWhileUploadingDropsEveryLaterResult) {
  // The composer goes away while the first picture is on its way to the server.
  SampleOperationHandler original;
  for (const SampleOperationEntry& entry : SampleOperationRegistry::entries()) {
    if (entry.path == "uploadimage") original = entry.handler;
  }
  ASSERT_TRUE(original);
  // Limits the reset to the first upload, so that the second submission in this test, which passes
  // through the same handler, runs to its end.
  auto uploadCalls = std::make_shared<std::atomic_int>(0);
  server().addOperation("uploadimage", [this, original, uploadCalls](SampleOperationRequest& request) {
    // The reset is posted to the main queue rather than called inside the handler, which then
    // answers as usual. A successful upload result can thus arrive for a submission that has been
    // dropped.
    if (++*uploadCalls == 1) MainQueue::async([this] { manage.reset(); });
    return original(request);
  });

  Outcome abandoned;
  abandoned.submit(picturePost("被放弃的", {photo(1500, 1000), photo(900, 900), photo(600, 800)}));
  // Waiting for ended() would time out here, because a reset submission gets no "end". That
  // isBusy() turns false is the sign that the reset has run.
  ASSERT_TRUE(waitUntil([&] { return !manage.isBusy(); }));
  MainQueue::drain();

  EXPECT_EQ(abandoned.events, QStringList{"begin"}) << "no block of a reset submission runs";
  EXPECT_TRUE(manage.sendSuccessImagesCacheMap().isEmpty()) << "a late upload answer is not kept";
  EXPECT_EQ(manage.submitPostsNetRequestBean(), nullptr);
  EXPECT_EQ(filesIn(tmpFolder()), QStringList());
  EXPECT_TRUE(server().requestsTo("submitactivity").empty());

  // Shows that the instance can be used again after a reset. The single post request counted below
  // belongs to this submission.
  Outcome next;
  next.submit(picturePost("新的", {photo(640, 480)}));
  ASSERT_TRUE(waitUntil([&] { return next.ended(); }));
  EXPECT_EQ(next.events, (QStringList{"begin", "success", "end"}));
  ASSERT_EQ(server().requestsTo("submitactivity").size(), 1u);
  EXPECT_EQ(server().lastRequestTo("submitactivity")->fields.value("text"), "新的");
  EXPECT_EQ(postedImageIds().size(), 1);
}

TEST_F(SubmitPostsManageTest, VoicePostUploadsItsClipAndSendsItsId) {
  keepUploadsOf("uploadaudio");
  // 3 + 4096 = 4099 bytes. They need not be playable, as the clip is compared byte for byte with
  // what the server received.
  const QByteArray clip = QByteArray("ID3") + QByteArray(4096, '\x55');
  QFile file(photos_.filePath("voice.mp3"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(clip);
  // Closed before the post is submitted, so that buffered bytes are in the file when the clip is
  // read.
  file.close();
  auto post = std::make_shared<SubmitPostsNetRequestBean>("2", "星遥的声音", TopicTypeEnumVoice);
  post->setAudioFile(file.fileName());
  post->setAudioLength(12);

  Outcome outcome;
  outcome.submit(post);
  ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
  ASSERT_EQ(outcome.events, (QStringList{"begin", "success", "end"}));
  ASSERT_EQ(uploads(), std::vector<QByteArray>{clip}) << "uploaded as it is";
  EXPECT_EQ(post->audioIdFromServer(), md5Of(clip));
  const auto posted = server().lastRequestTo("submitactivity");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->fields.value("audio"), md5Of(clip));
  EXPECT_EQ(posted->fields.value("audioLength"), "12");
  EXPECT_TRUE(server().requestsTo("uploadimage").empty());
}

TEST_F(SubmitPostsManageTest, RefusalsCallOnlyTheFailedBlockAndSendNothing) {
  // The beans carry no text, pictures or audio. The row with an empty topic therefore breaks two
  // rules at once, and its message shows that topicId is checked before the content.
  const auto withType = [](qint64 type, QString topicId = "1") {
    return std::make_shared<SubmitPostsNetRequestBean>(std::move(topicId), "话题", type);
  };
  struct Case {
    const char* name;
    std::shared_ptr<SubmitPostsNetRequestBean> bean;
    QString message;
  };
  const QList<Case> cases = {
      {"no bean", nullptr, "入参 submitPostsNetRequestBean 为空."},
      {"no topic", withType(TopicTypeEnumTextAndPicture, ""), "topicId 不能为空."},
      {"neither text nor pictures", withType(TopicTypeEnumTextAndPicture), "text 和 imageList 不能为同时空."},
      {"voice without a file", withType(TopicTypeEnumVoice), "audioFile 不能为空."},
      {"type 0", withType(TopicTypeEnumAll), "topicType 不能非法."},
      {"type 4", withType(4), "topicType 不能非法."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    outcome.submit(c.bean);
    // A refusal is reported before submitPosts() returns and comes without "begin" or "end", so a
    // caller can't count on "end" to clean up after it.
    EXPECT_EQ(outcome.events, QStringList{"failed"});
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->errorCode(), -1);
    EXPECT_EQ(outcome.error->errorMessage(), c.message);
    EXPECT_FALSE(manage.isBusy());
  }

  std::optional<ErrorBean> withoutSuccessBlock;
  // The failed block is there, so it receives the complaint about the missing success block. The
  // post itself is valid: with text set, the picture list may be empty.
  manage.submitPosts(picturePost("文字", {}), nullptr, nullptr, [&](const ErrorBean& e) { withoutSuccessBlock = e; }, nullptr);
  ASSERT_TRUE(withoutSuccessBlock);
  EXPECT_EQ(withoutSuccessBlock->errorMessage(), "入参 successedBlock || failedBlock 为空.");

  // Lets anything waiting on the main queue run first, so that the empty request list means
  // nothing was sent.
  MainQueue::drain();
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(SubmitPostsManageTest, APictureThatCannotBeMadeStopsTheSubmissionWithItsReason) {
  struct Case {
    const char* name;
    // Functions rather than values, so that a row's picture and preparation are run in its own
    // turn of the loop. Run up front, the last row's preparation would block the folder for the
    // rows before it.
    std::function<std::shared_ptr<LocalPhoto>()> picture;
    std::function<void()> prepare;
    QString message;
  };
  const QList<Case> cases = {
      {"no picture behind the item", [] { return std::make_shared<LocalPhoto>(PhotoAsset()); }, [] {}, "图片源为空."},
      {"a file that is no picture",
       [this] {
         const QString path = photos_.filePath("not-a-picture.jpg");
         QFile file(path);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("not a picture");
         return std::make_shared<LocalPhoto>(PhotoAsset(path));
       },
       [] {}, "压缩图片失败."},
      {"nowhere to save it", [this] { return photo(200, 100); },
       [] {
         // A plain file where the folder should be: nothing can be written below it, even as root.
         QDir(tmpFolder()).removeRecursively();
         // Opening for writing creates the file, and the destructor closes it again at the end of
         // the block.
         QFile file(tmpFolder());
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
       },
       "保存压缩后的图片失败."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = c.picture();
    c.prepare();
    Outcome outcome;
    // The text alone would make a valid post, yet a picture that can't be made stops the whole
    // submission instead of being left out.
    outcome.submit(picturePost("文字", {picture}));
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    // This failure comes after "begin", so unlike a refused argument it is closed with "end".
    EXPECT_EQ(outcome.events, (QStringList{"begin", "failed", "end"}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->errorCode(), -1);
    EXPECT_EQ(outcome.error->errorMessage(), c.message);
    EXPECT_FALSE(manage.isBusy());
    manage.reset();
    // Removes the plain file the last row put in the folder's place; the next line then makes the
    // folder again for later tests.
    QFile::remove(tmpFolder());
    QDir().mkpath(tmpFolder());
  }
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(SubmitPostsManageTest, ASecondSubmissionWhileBusyIsRefusedAndTheFirstGoesOn) {
  Outcome first, second;
  first.submit(picturePost("只有文字", {}));
  // Nothing runs the main queue between the two calls, so the first submission is still busy. The
  // refusal reaches only the second Outcome and must leave the first one's progress alone.
  second.submit(picturePost("第二条", {}));
  ASSERT_TRUE(second.error);
  EXPECT_EQ(second.error->errorMessage(), "有帖子正在发送中.");
  EXPECT_EQ(second.events, QStringList{"failed"});

  ASSERT_TRUE(waitUntil([&] { return first.ended(); }));
  EXPECT_EQ(first.events, (QStringList{"begin", "success", "end"}));
  ASSERT_EQ(server().requestsTo("submitactivity").size(), 1u);
  EXPECT_EQ(server().lastRequestTo("submitactivity")->fields.value("text"), "只有文字");
  EXPECT_TRUE(server().requestsTo("uploadimage").empty());

  // Feedback skips the post checks: empty feedback is sent as it is.
  Outcome feedback;
  feedback.submit(std::make_shared<FeedbackNetRequestBean>());
  ASSERT_TRUE(waitUntil([&] { return feedback.ended(); }));
  EXPECT_EQ(feedback.events, (QStringList{"begin", "success", "end"}));
  // Feedback passes through the same instance and blocks as a post but is sent to a path of its
  // own.
  EXPECT_EQ(server().requestsTo("feedback").size(), 1u);
}

}  // namespace
