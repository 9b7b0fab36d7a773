#pragma once

#include "Platform/Device/PhotoAsset.h"
#include "Platform/Runtime/SerialQueue.h"
#include "Platform/Runtime/Singleton.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

class SubmitPostsNetRequestBean;

// Publishes the fan's text-and-picture posts on their Sina Weibo account too, in the background, one
// post at a time in the order they were handed over: the pictures are compressed and uploaded to
// Weibo one by one, then a status "#topic# text" is published with the pictures that made it. Nothing
// is reported back and nothing is retried; a picture that fails is left out, a status that fails
// drops the post. A post is mirrored at most once per run.
class SinaWeiboSubmitPostsManageSingleton : public Singleton<SinaWeiboSubmitPostsManageSingleton> {
 public:
  // Queues the post, unless the bean is null, the token or the key is empty, or the same post was
  // handed over before. The token and key given last are the ones every later request uses; the key
  // is sent as the status's source. Main queue.
  void submitPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& submitPostsNetRequestBean,
                   const QString& accessToken, const QString& appKey);

  // The waiting list (safe from any thread): the post in progress first.
  void addPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& posts);
  qsizetype postsCount();
  std::shared_ptr<SubmitPostsNetRequestBean> peekPosts();
  // Takes `posts` off the list and answers the post now first, or null.
  std::shared_ptr<SubmitPostsNetRequestBean> removePosts(const std::shared_ptr<SubmitPostsNetRequestBean>& posts);

  // 32 lower-case hex digits of the MD5 of the bean's description.
  static QString buildPostsID(const SubmitPostsNetRequestBean& submitPostsNetRequestBean);
  // Where the compressed picture of `asset` waits for its upload.
  static QString localPhotoOriginalPathToPostsImageTmpCachePath(const PhotoAsset& asset);

  QString accessToken() const { return accessToken_; }
  QString appKey() const { return appKey_; }

 private:
  friend class Singleton<SinaWeiboSubmitPostsManageSingleton>;
  SinaWeiboSubmitPostsManageSingleton();

  // Mirroring one post: compression on a worker, then uploads and the status from the main queue.
  void submitPosts(const std::shared_ptr<SubmitPostsNetRequestBean>& posts);
  static QStringList compressedImage(const SubmitPostsNetRequestBean& posts);
  void uploadImageWithPostsImageLocalPathList(QStringList postsImageLocalPathList,
                                              const std::shared_ptr<SubmitPostsNetRequestBean>& posts);
  void submitWeibo(const std::shared_ptr<SubmitPostsNetRequestBean>& posts);

  SerialQueue syncQueue_;
  QList<std::shared_ptr<SubmitPostsNetRequestBean>> waitingQueue_;
  QSet<QString> cacheSet_;
  QStringList imageIdListFromServer_;
  QString accessToken_;
  QString appKey_;
};
