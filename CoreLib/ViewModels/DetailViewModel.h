#pragma once

#include "CoreLib/Models/PostsKinds.h"
#include "CoreLib/ViewModels/DetailViewModelTypeEnum.h"
#include "CoreLib/ViewModels/IFansDetailViewModel.h"
#include "CoreLib/ViewModels/IImagesDetailViewModel.h"
#include "CoreLib/ViewModels/INewsDetailViewModel.h"
#include "CoreLib/ViewModels/IStarDetailViewModel.h"
#include "Platform/Runtime/Observable.h"

#include <QList>
#include <QString>

#include <memory>

class Album;
class LoginNetRespondBean;

// The post detail's model for every kind of post, made by one of the five factories from a post a
// list holds or the detail request answered. It copies what the content cells and the comment head
// show and keeps the post itself (the same instance the list cache holds, so live counters show
// through it). Made once per showing; afterwards only contentActualHeight changes.
//
// The fans' and topic factories know topic types 1 to 3 only: any other type gives a model of kind 0
// without a post. Whoever shows or refreshes a model reads the post's id through postsId(), empty
// then, so the request is refused (1005) and fails like any other instead of reaching a null post.
// Main thread only.
class DetailViewModel : public INewsDetailViewModel,
                        public IImagesDetailViewModel,
                        public IStarDetailViewModel,
                        public IFansDetailViewModel {
 public:
  DetailViewModel() = default;
  DetailViewModel(const DetailViewModel&) = delete;
  DetailViewModel& operator=(const DetailViewModel&) = delete;

  // Kind 0: posts, title, souce, commentNum, date, contentURL.
  static std::shared_ptr<DetailViewModel> creatDetailViewModelFromNewsPosts(const std::shared_ptr<NewsPosts>& posts);
  // Kind 1: posts, title, souce, commentNum, date, content, imageAlbumList.
  static std::shared_ptr<DetailViewModel> creatDetailViewModelFromImagesPosts(const std::shared_ptr<ImagesPosts>& posts);
  // Kind 2: posts, publisher, souce, commentNum, date, content, imageAlbumList.
  static std::shared_ptr<DetailViewModel> creatDetailViewModelFromStarPosts(const std::shared_ptr<StarPosts>& posts);
  // Kind 3 for topic types 1 and 2, kind 5 for 3 (voice); filled as the star's plus topicID and
  // topicName. Any other topic type: an empty model of kind 0.
  static std::shared_ptr<DetailViewModel> creatDetailViewModelFromFansPosts(const std::shared_ptr<FansPosts>& posts);
  // As the fans' factory, with kind 4 for topic types 1 and 2.
  static std::shared_ptr<DetailViewModel> creatDetailViewModelFromTopicPosts(const std::shared_ptr<Posts>& posts);

  const std::shared_ptr<Posts>& posts() const { return posts_; }
  void setPosts(std::shared_ptr<Posts> posts) { posts_ = std::move(posts); }
  // The shown post's id; empty for a model without a post.
  QString postsId() const;

  QString title() const override { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  // The post's source ("souce" is the app's spelling).
  QString souce() const { return souce_; }
  void setSouce(QString souce) { souce_ = std::move(souce); }
  // The publication time relative to now ("刚刚", "N分钟前", ..., "MM-dd HH:mm"), as of the making.
  QString date() const { return date_; }
  void setDate(QString date) { date_ = std::move(date); }
  // The post's comment count when the model was made; the live count is posts()->commentNum().
  qint64 commentNum() const { return commentNum_; }
  void setCommentNum(qint64 commentNum) { commentNum_ = commentNum; }
  // News: the post's content as the server gives it (the body comes from the news request).
  QString contentURL() const override { return contentURL_; }
  void setContentURL(QString contentURL) { contentURL_ = std::move(contentURL); }
  double contentActualHeight() const override { return contentActualHeight_.get(); }
  void setContentActualHeight(double contentActualHeight) override { contentActualHeight_.set(contentActualHeight); }
  // Observers hear the height at once and then every set (the detail screen reloads on non-zero).
  const Observable<double>& contentActualHeightObservable() const { return contentActualHeight_; }
  QString content() const override { return content_; }
  void setContent(QString content) { content_ = std::move(content); }
  QList<std::shared_ptr<Album>> imageAlbumList() const override { return imageAlbumList_; }
  void setImageAlbumList(QList<std::shared_ptr<Album>> imageAlbumList) { imageAlbumList_ = std::move(imageAlbumList); }
  std::shared_ptr<LoginNetRespondBean> publisher() const override { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  QString topicID() const override { return topicID_; }
  void setTopicID(QString topicID) { topicID_ = std::move(topicID); }
  QString topicName() const override { return topicName_; }
  void setTopicName(QString topicName) { topicName_ = std::move(topicName); }
  DetailViewModelTypeEnum detailViewModelType() const { return detailViewModelType_; }
  void setDetailViewModelType(DetailViewModelTypeEnum type) { detailViewModelType_ = type; }

 private:
  // The fields every kind shares: posts, souce, commentNum, date.
  void transformCommonFields(const std::shared_ptr<Posts>& posts);
  void transformViewModelFromNewsPosts(const std::shared_ptr<NewsPosts>& posts);
  void transformViewModelFromImagesPosts(const std::shared_ptr<ImagesPosts>& posts);
  void transformViewModelFromStarPosts(const std::shared_ptr<StarPosts>& posts);
  // Fans' and topic posts alike.
  void transformViewModelFromPosts(const std::shared_ptr<Posts>& posts);
  // The kind of a fans' or topic post by its topic type; nothing for an unknown type.
  static std::shared_ptr<DetailViewModel> creatByTopicType(const std::shared_ptr<Posts>& posts,
                                                           DetailViewModelTypeEnum textKind);

  std::shared_ptr<Posts> posts_;
  QString title_;
  QString souce_;
  QString date_;
  qint64 commentNum_ = 0;
  QString contentURL_;
  Observable<double> contentActualHeight_{0.0};
  QString content_;
  QList<std::shared_ptr<Album>> imageAlbumList_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  QString topicID_;
  QString topicName_;
  DetailViewModelTypeEnum detailViewModelType_ = DetailViewModelTypeEnumNews;
};
