#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "Platform/Device/PhotoAsset.h"
#include "Platform/Runtime/Singleton.h"

#include <QMap>
#include <QRecursiveMutex>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BaseModel;
class LocalPhoto;
class SubmitPostsNetRequestBean;

// Sends one new post (or one feedback) at a time: checks it, compresses and uploads its pictures or
// uploads its voice clip, puts the file ids into the request and sends it.
//
// A refused submission calls only failedBlock (code -1), before submitPosts returns. An accepted one
// calls beginBlock before submitPosts returns, then exactly one of successedBlock or failedBlock and
// then endBlock, on the main queue. Pictures are uploaded one at a time, the last of the list first;
// after a failure the compressed files and the ids of the pictures already uploaded are kept, so
// sending the same pictures again only does what is missing. When the post has been sent, or on
// reset, those files and ids are discarded.
class SubmitPostsManage : public Singleton<SubmitPostsManage> {
 public:
  using BeginBlock = std::function<void()>;
  using SuccessedBlock = std::function<void(const std::shared_ptr<BaseModel>& netRespondBean)>;
  using FailedBlock = std::function<void(const ErrorBean& error)>;
  using EndBlock = std::function<void()>;

  void submitPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& submitPostsNetRequestBean, BeginBlock beginBlock,
                   SuccessedBlock successedBlock, FailedBlock failedBlock, EndBlock endBlock);

  // Cancels the running upload or post request (no block of the submission runs afterwards), forgets
  // the request, its blocks and the uploaded pictures, and empties the pictures folder.
  void reset();

  bool isBusy() const;
  std::shared_ptr<SubmitPostsNetRequestBean> submitPostsNetRequestBean() const;
  // Compressed picture file → the id the server gave it.
  QMap<QString, QString> sendSuccessImagesCacheMap() const;

  // Where the compressed picture of `asset` is kept.
  static QString localPhotoOriginalPathToPostsImageTmpCachePath(const PhotoAsset& asset);

 private:
  friend class Singleton<SubmitPostsManage>;
  SubmitPostsManage();

  // What compressing the pictures of one submission produced, on a worker.
  struct CompressedImages {
    QStringList imagesToUpload;  // in list order
    QStringList writtenFiles;    // files this run created
    std::optional<ErrorBean> error;
  };
  static CompressedImages compressedImagesWithError(const QList<std::shared_ptr<LocalPhoto>>& imageList,
                                                    const QStringList& alreadyUploaded);

  // The steps of a submission; `generation` names it, and a step of a submission that was reset or
  // replaced in the meantime does nothing.
  void asyncSubmitNormalPosts(quint64 generation);
  void compressionFinished(quint64 generation, const CompressedImages& compressed);
  void submitNormalPosts(quint64 generation);
  void submitAudioPosts(quint64 generation);
  void sendPosts(quint64 generation);
  void finish(quint64 generation, const std::shared_ptr<BaseModel>& netRespondBean, const std::optional<ErrorBean>& error);

  bool isCurrent(quint64 generation) const;
  void keepHandle(quint64 generation, NetRequestHandle handle, NetRequestHandle& into);
  // Forgets the uploaded pictures and deletes every compressed file.
  void discardImageFiles();

  mutable QRecursiveMutex mutex_;
  quint64 generation_ = 0;
  bool isBusy_ = false;
  std::shared_ptr<SubmitPostsNetRequestBean> submitPostsNetRequestBean_;
  BeginBlock beginBlock_;
  SuccessedBlock successedBlock_;
  FailedBlock failedBlock_;
  EndBlock endBlock_;
  QMap<QString, QString> sendSuccessImagesCacheMap_;
  QStringList currentImageList_;
  NetRequestHandle netRequestHandleForUploadPostsAttachment_;
  NetRequestHandle netRequestHandleForSubmitPosts_;
};
