/*
 * Mirrors posts to Weibo one after another. The public submitPosts filters and queues a post and
 * starts the chain only if nothing was waiting. The chain compresses on a worker, uploads the
 * pictures one at a time from the main queue, publishes the status, and then takes the post off
 * the list and starts the next. The post in progress stays at the head of the list until its
 * status request ends, which is how later calls know that a chain is running. The picture ids
 * collected on the way belong to that one post.
 */
#include "CoreLib/Services/Submission/SinaWeiboSubmitPostsManageSingleton.h"

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Submission/PostsImageFile.h"
#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/Utils/MD5.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <QFile>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kPost = QStringLiteral("POST");
// These paths have no leading "/", because the base address they are appended to ends in one.
const QString kUploadPicturePath = QStringLiteral("2/statuses/upload_pic.json");
const QString kStatusWithPicturesPath = QStringLiteral("2/statuses/upload_url_text.json");
const QString kStatusPath = QStringLiteral("2/statuses/update.json");

}  // namespace

SinaWeiboSubmitPostsManageSingleton::SinaWeiboSubmitPostsManageSingleton()
    : syncQueue_(QStringLiteral("com.brimvale.SinaWeiboSubmitPostsManageSingleton")) {}

QString SinaWeiboSubmitPostsManageSingleton::buildPostsID(const SubmitPostsNetRequestBean& submitPostsNetRequestBean) {
  return MD5::md5(submitPostsNetRequestBean.description());
}

// SubmitPostsManage empties its picture folder after a successful post, so this folder must be a
// different one, or pictures still waiting for upload would vanish.
QString SinaWeiboSubmitPostsManageSingleton::localPhotoOriginalPathToPostsImageTmpCachePath(const PhotoAsset& asset) {
  return PostsImageFile::pathForAsset(LocalCacheDataPathConstant::postsImageSyncToThirdPartyPlatformTmpCachePath(), asset);
}

void SinaWeiboSubmitPostsManageSingleton::submitPosts(
    const std::shared_ptr<SubmitPostsNetRequestBean>& submitPostsNetRequestBean, const QString& accessToken,
    const QString& appKey) {
  if (!submitPostsNetRequestBean || isEmpty::isEmpty(accessToken) || isEmpty::isEmpty(appKey)) return;
  const QString postsId = buildPostsID(*submitPostsNetRequestBean);
  if (cacheSet_.contains(postsId)) return;
  // Remembered by the hash of the description, so a second bean with the same description counts
  // as the same post even after the first has left the waiting list.
  cacheSet_.insert(postsId);
  accessToken_ = accessToken;
  appKey_ = appKey;
  bool isOnlyOne = false;
  // Appending and checking the size form one step on the serial queue, so only the call that finds
  // its post alone starts a chain. The first post sees size 1 and starts; a second handed over
  // meanwhile sees 2 and waits for submitWeibo to reach it.
  syncQueue_.sync([&] {
    waitingQueue_.append(submitPostsNetRequestBean);
    isOnlyOne = waitingQueue_.size() == 1;
  });
  if (isOnlyOne) submitPosts(submitPostsNetRequestBean);
}

// Only appends: it starts no chain and skips the duplicate check of submitPosts.
void SinaWeiboSubmitPostsManageSingleton::addPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& posts) {
  syncQueue_.sync([&] { waitingQueue_.append(posts); });
}

qsizetype SinaWeiboSubmitPostsManageSingleton::postsCount() {
  qsizetype count = 0;
  syncQueue_.sync([&] { count = waitingQueue_.size(); });
  return count;
}

std::shared_ptr<SubmitPostsNetRequestBean> SinaWeiboSubmitPostsManageSingleton::peekPosts() {
  std::shared_ptr<SubmitPostsNetRequestBean> first;
  // value(0) gives a null pointer for an empty list, where first() would be invalid.
  syncQueue_.sync([&] { first = waitingQueue_.value(0); });
  return first;
}

std::shared_ptr<SubmitPostsNetRequestBean> SinaWeiboSubmitPostsManageSingleton::removePosts(
    const std::shared_ptr<SubmitPostsNetRequestBean>& posts) {
  std::shared_ptr<SubmitPostsNetRequestBean> first;
  syncQueue_.sync([&] {
    // Compares pointers, not contents, so pass the same shared pointer that was queued. Removal
    // and the look at the new head share one block, so no other caller gets in between.
    waitingQueue_.removeOne(posts);
    first = waitingQueue_.value(0);
  });
  return first;
}

void SinaWeiboSubmitPostsManageSingleton::submitPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& posts) {
  // Ids left from an earlier post must not be attached to this one.
  imageIdListFromServer_.clear();
  // The captured shared pointer keeps the bean alive through the worker and back to the main
  // queue.
  GlobalQueue::async([this, posts] {
    const QStringList paths = compressedImage(*posts);
    MainQueue::async([this, posts, paths] { uploadImageWithPostsImageLocalPathList(paths, posts); });
  });
}

QStringList SinaWeiboSubmitPostsManageSingleton::compressedImage(const SubmitPostsNetRequestBean& posts) {
  QStringList paths;
  for (const auto& photo : posts.imageList()) {
    if (!photo || photo->localPhoto().isNull()) continue;
    const QString path = localPhotoOriginalPathToPostsImageTmpCachePath(photo->localPhoto());
    if (PostsImageFile::writeCompressedImage(photo->localPhoto(), path) == PostsImageFile::Result::Written) {
      paths.append(path);
    }
  }
  return paths;
}

void SinaWeiboSubmitPostsManageSingleton::uploadImageWithPostsImageLocalPathList(
    QStringList postsImageLocalPathList, const std::shared_ptr<SubmitPostsNetRequestBean>& posts) {
  // The list shrinks by one with each answer and the status follows when it is empty: [a, b]
  // uploads a and keeps [b], then uploads b and keeps [], then publishes.
  if (postsImageLocalPathList.isEmpty()) return submitWeibo(posts);
  const QString path = postsImageLocalPathList.takeFirst();
  SinaWeiboApiClient::requestWithAccessToken(
      accessToken_, SinaWeiboApiClient::apiBaseUrl() + kUploadPicturePath, kPost,
      {{QStringLiteral("pic"), QUrl::fromLocalFile(path)}},
      [this, path, rest = postsImageLocalPathList, posts](const QJsonValue& result, const std::optional<ErrorBean>& error) {
        // A failed request delivers no JSON object, so the id comes out empty and the picture is
        // left out.
        const QString pictureId = SinaWeiboAnswer(result.toObject()).pictureId();
        if (!error && !pictureId.isEmpty()) imageIdListFromServer_.append(pictureId);
        // The temporary file goes whether or not the upload worked, as no second attempt will need
        // it.
        QFile::remove(path);
        uploadImageWithPostsImageLocalPathList(rest, posts);
      });
}

void SinaWeiboSubmitPostsManageSingleton::submitWeibo(const std::shared_ptr<SubmitPostsNetRequestBean>& posts) {
  // Topic "Tea" and text "Hi" give "#Tea# Hi". Both are filled in by one arg() call, so a "%2"
  // inside the topic name is not taken for a placeholder.
  QVariantMap params{{QStringLiteral("source"), appKey_},
                     {QStringLiteral("status"), QStringLiteral("#%1# %2").arg(posts->topicName(), posts->text())},
                     {QStringLiteral("visible"), QStringLiteral("0")}};
  QString path = kStatusPath;
  if (!imageIdListFromServer_.isEmpty()) {
    // Ids "12" and "34" are sent as "12,34", and their presence also selects the other endpoint.
    params.insert(QStringLiteral("pic_id"), imageIdListFromServer_.join(QLatin1Char(',')));
    path = kStatusWithPicturesPath;
    imageIdListFromServer_.clear();
  }
  SinaWeiboApiClient::requestWithAccessToken(accessToken_, SinaWeiboApiClient::apiBaseUrl() + path, kPost, params,
                                             [this, posts](const QJsonValue&, const std::optional<ErrorBean>&) {
                                               // Runs after success and failure alike; if a failure
                                               // stopped here, the post would stay at the head and
                                               // block those behind it.
                                               if (const auto next = removePosts(posts)) submitPosts(next);
                                             });
}
