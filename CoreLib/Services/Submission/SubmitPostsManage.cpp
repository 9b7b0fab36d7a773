/*
 * Sends one post at a time to the app's own server. A picture post is compressed on a worker, its
 * pictures are uploaded one by one, and the post follows with their ids; a voice post uploads its
 * audio file first. Each submission and each reset takes a new generation number, which every
 * later step carries, so answers to an abandoned submission are recognised and dropped. finish
 * ends each accepted submission that is not reset. Uploaded ids and compressed files survive a
 * failure, so a new attempt continues where the last one stopped.
 */
#include "CoreLib/Services/Submission/SubmitPostsManage.h"

#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Submission/PostsImageFile.h"
#include "CoreLib/Services/Storage/SimpleFolderTools.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "CoreLib/SimpleNetworkEngine/ForVantro.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The code of the submitter's own refusals and compression failures.
constexpr qint64 kSubmitErrorCode = ErrorCodeEnumUploadAnswer;

ErrorBean submitError(const QString& message) { return ErrorBean::errorBeanWithErrorCode(kSubmitErrorCode, message); }

// Why the submitter refuses this bean, or nothing when it may be sent. Feedback is never refused here.
std::optional<QString> refusalOf(const SubmitPostsNetRequestBean& bean) {
  if (!bean.isMemberOfClass(SubmitPostsNetRequestBean::staticClassInfo())) return std::nullopt;
  if (isEmpty::isEmpty(bean.topicId())) return QStringLiteral("topicId 不能为空.");
  switch (bean.topicType()) {
    case TopicTypeEnumTextAndPicture:
    case TopicTypeEnumTextAndPictureWithoutWeibo:
      // Text alone or pictures alone are enough; only a post with neither is refused.
      if (isEmpty::isEmpty(bean.text()) && bean.imageList().isEmpty()) return QStringLiteral("text 和 imageList 不能为同时空.");
      return std::nullopt;
    case TopicTypeEnumVoice:
      // isFile() is false for an empty path, a missing file and a folder alike.
      if (!QFileInfo(bean.audioFile()).isFile()) return QStringLiteral("audioFile 不能为空.");
      return std::nullopt;
    default:
      return QStringLiteral("topicType 不能非法.");
  }
}

}  // namespace

// The handles start as do-nothing objects and keepHandle stores no null, so reset can cancel both
// without a check.
SubmitPostsManage::SubmitPostsManage()
    : netRequestHandleForUploadPostsAttachment_(std::make_shared<NetRequestHandleNilObject>()),
      netRequestHandleForSubmitPosts_(std::make_shared<NetRequestHandleNilObject>()) {}

QString SubmitPostsManage::localPhotoOriginalPathToPostsImageTmpCachePath(const PhotoAsset& asset) {
  return PostsImageFile::pathForAsset(LocalCacheDataPathConstant::postsImageTmpCachePath(), asset);
}

bool SubmitPostsManage::isBusy() const {
  QMutexLocker lock(&mutex_);
  return isBusy_;
}

std::shared_ptr<SubmitPostsNetRequestBean> SubmitPostsManage::submitPostsNetRequestBean() const {
  QMutexLocker lock(&mutex_);
  return submitPostsNetRequestBean_;
}

// A snapshot that maps each compressed picture's path to the file id the server gave it.
QMap<QString, QString> SubmitPostsManage::sendSuccessImagesCacheMap() const {
  QMutexLocker lock(&mutex_);
  return sendSuccessImagesCacheMap_;
}

// Suppose a submission runs as generation 3 and a reset raises the counter to 4: callbacks still
// carrying 3 fail this test and must change nothing.
bool SubmitPostsManage::isCurrent(quint64 generation) const {
  QMutexLocker lock(&mutex_);
  return generation == generation_;
}

void SubmitPostsManage::submitPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& submitPostsNetRequestBean,
                                    BeginBlock beginBlock, SuccessedBlock successedBlock, FailedBlock failedBlock,
                                    EndBlock endBlock) {
  // Held to the end of the call, begin block included. isCurrent locks the same mutex again
  // further down, so the mutex has to be recursive.
  QMutexLocker lock(&mutex_);
  // A refusal changes no stored state and runs neither the begin nor the end block. Without a
  // failed block it is silent.
  const auto refuse = [&failedBlock](const QString& message) {
    if (failedBlock) failedBlock(submitError(message));
  };
  // Checked before anything is stored, so a second call cannot disturb the bean and blocks of the
  // running submission.
  if (isBusy_) return refuse(QStringLiteral("有帖子正在发送中."));
  if (!submitPostsNetRequestBean) return refuse(QStringLiteral("入参 submitPostsNetRequestBean 为空."));
  if (!successedBlock || !failedBlock) return refuse(QStringLiteral("入参 successedBlock || failedBlock 为空."));
  if (const auto refusal = refusalOf(*submitPostsNetRequestBean)) return refuse(*refusal);

  submitPostsNetRequestBean_ = submitPostsNetRequestBean;
  beginBlock_ = std::move(beginBlock);
  successedBlock_ = std::move(successedBlock);
  failedBlock_ = std::move(failedBlock);
  endBlock_ = std::move(endBlock);
  // From here on, whatever still arrives for an earlier submission is stale.
  const quint64 generation = ++generation_;
  // Busy before any work starts: an upload that fails at once ends the submission inside this call.
  isBusy_ = true;
  if (beginBlock_) beginBlock_();
  if (!isCurrent(generation)) return;  // the begin block reset the submitter
  // The class test matters because refusalOf lets other classes through unchecked, so their audio
  // file was never looked at; they take the picture path whatever their topic type.
  if (submitPostsNetRequestBean->topicType() == TopicTypeEnumVoice &&
      submitPostsNetRequestBean->isMemberOfClass(SubmitPostsNetRequestBean::staticClassInfo())) {
    submitAudioPosts(generation);
  } else {
    asyncSubmitNormalPosts(generation);
  }
}

void SubmitPostsManage::reset() {
  QMutexLocker lock(&mutex_);
  // Raised before the cancels, so a callback that a cancel might trigger already counts as stale
  // and cannot reach finish's blocks.
  ++generation_;
  netRequestHandleForUploadPostsAttachment_->cancel();
  netRequestHandleForSubmitPosts_->cancel();
  netRequestHandleForUploadPostsAttachment_ = std::make_shared<NetRequestHandleNilObject>();
  netRequestHandleForSubmitPosts_ = std::make_shared<NetRequestHandleNilObject>();
  submitPostsNetRequestBean_.reset();
  // The blocks are dropped without being called: a reset submission reports neither failure nor
  // end.
  beginBlock_ = nullptr;
  successedBlock_ = nullptr;
  failedBlock_ = nullptr;
  endBlock_ = nullptr;
  currentImageList_.clear();
  discardImageFiles();
  isBusy_ = false;
}

// The ids are keyed by paths in this folder, so both are cleared together. The false keeps the
// folder itself.
void SubmitPostsManage::discardImageFiles() {
  sendSuccessImagesCacheMap_.clear();
  SimpleFolderTools::deleteFolderAtPath(LocalCacheDataPathConstant::postsImageTmpCachePath(), false);
}

// Picture path.

void SubmitPostsManage::asyncSubmitNormalPosts(quint64 generation) {
  const auto imageList = submitPostsNetRequestBean_->imageList();
  // These pictures were uploaded by an earlier attempt that then failed, so they are neither
  // compressed nor sent again.
  const QStringList alreadyUploaded = sendSuccessImagesCacheMap_.keys();
  // The worker gets copies and hands its result back with the generation, so a submission that was
  // reset or replaced meanwhile never sees pictures compressed for another one.
  GlobalQueue::async([this, generation, imageList, alreadyUploaded] {
    const CompressedImages compressed = compressedImagesWithError(imageList, alreadyUploaded);
    MainQueue::async([this, generation, compressed] { compressionFinished(generation, compressed); });
  });
}

SubmitPostsManage::CompressedImages SubmitPostsManage::compressedImagesWithError(
    const QList<std::shared_ptr<LocalPhoto>>& imageList, const QStringList& alreadyUploaded) {
  // Runs on the worker and works from its arguments instead of the submitter's members, so it
  // needs no lock. The first failure ends the loop, but the result still lists the files written
  // before it, which compressionFinished needs for its clean-up.
  CompressedImages result;
  for (const auto& photo : imageList) {
    if (!photo || photo->localPhoto().isNull()) {
      result.error = submitError(QStringLiteral("图片源为空."));
      return result;
    }
    const QString path = localPhotoOriginalPathToPostsImageTmpCachePath(photo->localPhoto());
    // An uploaded picture needs no file any more; one compressed by an earlier attempt is reused.
    if (alreadyUploaded.contains(path)) continue;
    // Listed before the check for an existing file, because a reused file still has to be
    // uploaded. It does not enter writtenFiles, which holds only what this run created.
    result.imagesToUpload.append(path);
    if (QFileInfo::exists(path)) continue;
    switch (PostsImageFile::writeCompressedImage(photo->localPhoto(), path)) {
      case PostsImageFile::Result::Written:
        result.writtenFiles.append(path);
        break;
      case PostsImageFile::Result::NoImageData:
        result.error = submitError(QStringLiteral("压缩图片失败."));
        return result;
      case PostsImageFile::Result::WriteFailed:
        result.error = submitError(QStringLiteral("保存压缩后的图片失败."));
        return result;
    }
  }
  return result;
}

void SubmitPostsManage::compressionFinished(quint64 generation, const CompressedImages& compressed) {
  if (!isCurrent(generation)) {
    // Written after the reset that emptied the folder: delete them, unless the submission now under
    // way uses the same picture.
    QSet<QString> inUse;
    // After a plain reset there is no bean, so inUse stays empty and all the written files go.
    if (const auto bean = submitPostsNetRequestBean()) {
      for (const auto& photo : bean->imageList()) {
        if (photo) inUse.insert(localPhotoOriginalPathToPostsImageTmpCachePath(photo->localPhoto()));
      }
    }
    for (const QString& path : compressed.writtenFiles) {
      if (!inUse.contains(path)) QFile::remove(path);
    }
    return;
  }
  // The files written so far stay on disk and are picked up by the next attempt.
  if (compressed.error) return finish(generation, nullptr, compressed.error);
  currentImageList_ = compressed.imagesToUpload;
  submitNormalPosts(generation);
}

void SubmitPostsManage::submitNormalPosts(quint64 generation) {
  if (!currentImageList_.isEmpty()) {
    // Works from the back of the list. The path is removed only once its id is stored, so a failed
    // upload leaves both untouched. With A, B and C, C goes first; if B then fails, the next
    // attempt finds C in the map and uploads only B and A.
    const QString path = currentImageList_.last();
    keepHandle(generation,
               ForVantro::requestImageUploadWithUploadFilePath(
                   path, nullptr,
                   [this, generation, path](const QString& fileId) {
                     // The submission may have been reset during the upload, in which case the
                     // list and the map no longer belong to this callback.
                     if (!isCurrent(generation)) return;
                     sendSuccessImagesCacheMap_.insert(path, fileId);
                     currentImageList_.removeLast();
                     // Calls itself for the next picture; with the list empty it falls through to
                     // filling in the ids and sending the post.
                     submitNormalPosts(generation);
                   },
                   [this, generation](const ErrorBean& error) { finish(generation, nullptr, error); }),
               netRequestHandleForUploadPostsAttachment_);
    return;
  }
  // Ids are looked up by path, not by position, because uploads run backwards and some ids come
  // from an earlier attempt. The bean must carry them before sendPosts hands it to the network
  // layer.
  for (const auto& photo : submitPostsNetRequestBean_->imageList()) {
    if (photo) photo->setPhotoIdFromServer(
        sendSuccessImagesCacheMap_.value(localPhotoOriginalPathToPostsImageTmpCachePath(photo->localPhoto())));
  }
  sendPosts(generation);
}

// Voice path.

void SubmitPostsManage::submitAudioPosts(quint64 generation) {
  // The audio id is not cached as picture ids are, so every attempt uploads the file again.
  keepHandle(generation,
             ForVantro::requestAudioUploadWithUploadFilePath(
                 submitPostsNetRequestBean_->audioFile(), nullptr,
                 [this, generation](const QString& fileId) {
                   if (!isCurrent(generation)) return;
                   // The id has to be in the bean before it is sent, so the post request waits for
                   // this answer.
                   submitPostsNetRequestBean_->setAudioIdFromServer(fileId);
                   sendPosts(generation);
                 },
                 [this, generation](const ErrorBean& error) { finish(generation, nullptr, error); }),
             netRequestHandleForUploadPostsAttachment_);
}

// Both paths end here.

void SubmitPostsManage::sendPosts(quint64 generation) {
  // The request is started while the arguments are being evaluated, so its callbacks may already
  // have run by the time keepHandle gets the handle.
  keepHandle(generation,
             SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
                 submitPostsNetRequestBean_, nullptr,
                 [this, generation](const std::shared_ptr<BaseModel>& netRespondBean) {
                   finish(generation, netRespondBean, std::nullopt);
                 },
                 [this, generation](const ErrorBean& error) { finish(generation, nullptr, error); }, nullptr),
             netRequestHandleForSubmitPosts_);
}

// Both tests are needed: a reset changes the generation, while finish leaves it as it is and only
// clears the busy flag.
void SubmitPostsManage::keepHandle(quint64 generation, NetRequestHandle handle, NetRequestHandle& into) {
  // A request that failed at once has already ended its submission; its handle belongs to nobody.
  if (handle && isCurrent(generation) && isBusy()) into = std::move(handle);
}

void SubmitPostsManage::finish(quint64 generation, const std::shared_ptr<BaseModel>& netRespondBean,
                               const std::optional<ErrorBean>& error) {
  // Keeps the blocks to one outcome: an answer that arrives after a reset or for a replaced
  // submission ends here.
  if (!isCurrent(generation)) return;
  // The post is on the server: its pictures' files and ids are of no further use.
  if (!error) discardImageFiles();
  // Copied first, because a block may call reset, which clears the members while one of them is
  // still running.
  const SuccessedBlock successedBlock = successedBlock_;
  const FailedBlock failedBlock = failedBlock_;
  const EndBlock endBlock = endBlock_;
  if (error) {
    if (failedBlock) failedBlock(*error);
  } else if (successedBlock) {
    successedBlock(netRespondBean);
  }
  // Runs after either outcome, once the success or failure block has returned. The submitter is
  // still busy at this point, so a block that wants to submit again has to call reset first or it
  // is refused.
  if (endBlock) endBlock();
  QMutexLocker lock(&mutex_);
  // If a block reset the submitter and started a new submission, the generation has moved on and
  // the busy flag belongs to the new one.
  if (generation == generation_) isBusy_ = false;
}
