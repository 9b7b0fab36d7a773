/*
 * Drives the Weibo mirror singleton against the sample server and checks the requests it makes:
 * pictures go up first, then one status carries their ids, or a plain status goes out when no
 * picture is left. The singleton outlives a single test, so the tests share its memory of mirrored
 * posts. The fixture points the API address at the sample server and waits for an empty queue
 * before putting the old one back. submitPosts() returns before its post is done, hence the
 * pattern of submitting, checking postsCount() and waiting for it to reach 0.
 */
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/Services/Submission/SinaWeiboSubmitPostsManageSingleton.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "SubmissionFixture.h"

namespace {

const QString kUploadPicture = "2/statuses/upload_pic.json";
const QString kStatusWithPictures = "2/statuses/upload_url_text.json";
const QString kStatus = "2/statuses/update.json";

// The mirror sends a post once per run, so every test run uses texts of its own.
QString fresh(const QString& text) {
  // Static, so the number keeps growing across the tests of one process: the same text passed
  // twice gives two posts, such as "x 1" and "x 2".
  static int run = 0;
  return text + " " + QString::number(++run);
}

std::shared_ptr<SubmitPostsNetRequestBean> post(const QString& text, QList<std::shared_ptr<LocalPhoto>> photos = {}) {
  auto bean = std::make_shared<SubmitPostsNetRequestBean>("1", "穆星遥的日常", TopicTypeEnumTextAndPicture);
  bean->setText(text);
  bean->setImageList(std::move(photos));
  return bean;
}

class SinaWeiboSubmitPostsManageTest : public SubmissionFixture {
 protected:
  void SetUp() override {
    SubmissionFixture::SetUp();
    // Saved before it is replaced, since the address is static and would otherwise keep pointing
    // at this test's server.
    previousApiBaseUrl_ = SinaWeiboApiClient::apiBaseUrl();
    SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
  }
  void TearDown() override {
    // Nothing may still be under way for the next test.
    EXPECT_TRUE(waitUntil([&] { return mirror.postsCount() == 0; }));
    // Comes after the wait above: a post still queued could otherwise send its remaining requests
    // to the restored address.
    SinaWeiboApiClient::setApiBaseUrl(previousApiBaseUrl_);
    SubmissionFixture::TearDown();
  }
  std::vector<QString> pathsRequested() {
    std::vector<QString> paths;
    for (const auto& request : server().requests()) paths.push_back(request.path);
    return paths;
  }

  SinaWeiboSubmitPostsManageSingleton& mirror = SinaWeiboSubmitPostsManageSingleton::sharedInstance();
  QString previousApiBaseUrl_;
};

TEST_F(SinaWeiboSubmitPostsManageTest, PicturesAreUploadedInOrderThenOneStatusCarriesTheirIds) {
  keepUploadsOf(kUploadPicture);
  const QString text = fresh("今天的舞台 100% 好看");
  mirror.submitPosts(post(text, {photo(2560, 1280), photo(300, 200), photo(1280, 2560)}), "token-1",
                     "appkey-1");
  EXPECT_EQ(mirror.postsCount(), 1);
  ASSERT_TRUE(waitUntil([&] { return mirror.postsCount() == 0; }));

  // The exact list, not just the counts, shows that the status goes out after the last upload.
  EXPECT_EQ(pathsRequested(), (std::vector<QString>{kUploadPicture, kUploadPicture, kUploadPicture, kStatusWithPictures}));
  const auto files = uploads();
  ASSERT_EQ(files.size(), 3u);
  // The longer side is cut to 1280 with the aspect kept: 2560 × 1280 is halved to 1280 × 640,
  // while 300 × 200 is small enough already. Three different sizes also make the upload order
  // visible.
  EXPECT_EQ(jpegSize(files[0]), QSize(1280, 640));
  EXPECT_EQ(jpegSize(files[1]), QSize(300, 200));
  EXPECT_EQ(jpegSize(files[2]), QSize(640, 1280));
  for (const auto& upload : server().requestsTo(kUploadPicture)) EXPECT_EQ(upload.fields.value("access_token"), "token-1");

  const auto status = server().lastRequestTo(kStatusWithPictures);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->fields.value("access_token"), "token-1");
  EXPECT_EQ(status->fields.value("source"), "appkey-1");
  EXPECT_EQ(status->fields.value("status"), "#穆星遥的日常# " + text);
  EXPECT_EQ(status->fields.value("visible"), "0");
  // The sample server names a picture by the MD5 of its bytes, so the expected ids can be worked
  // out from the kept uploads. Their order must follow the post's picture list.
  EXPECT_EQ(status->fields.value("pic_id"), QStringList({md5Of(files[0]), md5Of(files[1]), md5Of(files[2])}).join(','));
  EXPECT_EQ(filesIn(LocalCacheDataPathConstant::postsImageSyncToThirdPartyPlatformTmpCachePath()), QStringList())
      << "each picture file goes once uploaded";
}

TEST_F(SinaWeiboSubmitPostsManageTest, PostsWithoutUsablePicturesArePlainStatusesOneAfterAnother) {
  // A picture Weibo refuses is left out; with none left the plain status is published.
  server().answerBody(kUploadPicture, R"({"error":"pic too big","error_code":20017})");
  const QString firstText = fresh("第一条"), secondText = fresh("第二条");
  const auto first = post(firstText, {photo(400, 400)});
  const auto second = post(secondText);
  mirror.submitPosts(first, "token-1", "appkey-1");
  mirror.submitPosts(second, "token-2", "appkey-2");
  mirror.submitPosts(second, "token-2", "appkey-2");
  EXPECT_EQ(mirror.postsCount(), 2) << "the same post is mirrored once";
  ASSERT_TRUE(waitUntil([&] { return mirror.postsCount() == 0; }));

  // One upload for the first post, whose refusal is not retried, then one status for each post in
  // the order they were handed over.
  EXPECT_EQ(pathsRequested(), (std::vector<QString>{kUploadPicture, kStatus, kStatus}));
  const auto statuses = server().requestsTo(kStatus);
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[0].fields.value("status"), "#穆星遥的日常# " + firstText);
  EXPECT_EQ(statuses[1].fields.value("status"), "#穆星遥的日常# " + secondText);
  for (const auto& status : statuses) {
    EXPECT_FALSE(status.fields.contains("pic_id"));
    // The token and key handed over last serve every post still waiting.
    EXPECT_EQ(status.fields.value("access_token"), "token-2");
    EXPECT_EQ(status.fields.value("source"), "appkey-2");
  }
}

// The composer hands the same post over again when the user retries after the app's own server
// failed; by then the post submitter may have stored its pictures' upload ids in it.
TEST_F(SinaWeiboSubmitPostsManageTest, ARetriedPostIsMirroredOnceEvenAfterItsPicturesWereUploaded) {
  const auto retried = post(fresh("重试的帖子"), {photo(300, 200), photo(200, 300)});
  const QString postsId = SinaWeiboSubmitPostsManageSingleton::buildPostsID(*retried);
  mirror.submitPosts(retried, "token-1", "appkey-1");
  // Changes the very photo objects the queued post holds. If the posts ID took these upload ids
  // in, the second submitPosts() below would count as a new post and be mirrored again.
  retried->imageList()[0]->setPhotoIdFromServer("server-file-1");
  retried->imageList()[1]->setPhotoIdFromServer("server-file-2");
  EXPECT_EQ(SinaWeiboSubmitPostsManageSingleton::buildPostsID(*retried), postsId);
  mirror.submitPosts(retried, "token-1", "appkey-1");
  EXPECT_EQ(mirror.postsCount(), 1);
  ASSERT_TRUE(waitUntil([&] { return mirror.postsCount() == 0; }));
  // The count of queued posts can't show what was really sent, so the server's own record confirms
  // the single status.
  EXPECT_EQ(server().requestsTo(kStatusWithPictures).size(), 1u);
}

// These texts do without fresh(), because a post refused for an empty token, an empty key or a
// null bean is not queued.
TEST_F(SinaWeiboSubmitPostsManageTest, WithoutATokenOrKeyNothingIsQueued) {
  mirror.submitPosts(post("没有登录微博"), "", "appkey-1");
  mirror.submitPosts(post("没有 app key"), "token-1", "");
  mirror.submitPosts(nullptr, "token-1", "appkey-1");
  EXPECT_EQ(mirror.postsCount(), 0);
  // Background work has to finish before the main queue is drained, so that whatever it hands over
  // has run by the time the requests are checked.
  GlobalQueue::waitForIdle();
  MainQueue::drain();
  EXPECT_TRUE(server().requests().empty());
}

}  // namespace
