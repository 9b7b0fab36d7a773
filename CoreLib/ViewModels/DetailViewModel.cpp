/*
 * Turns the different kinds of posts into one model for a detail screen. Each factory creates a
 * model, sets its type and runs the matching transform, which fills the common fields first and
 * then those of its kind. Fans and topic posts share a path where the post's own topic type helps
 * decide the model's type.
 */
#include "CoreLib/ViewModels/DetailViewModel.h"

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Utils/ProjectHelper.h"

// Null posts still give a model of the news type, just without post data, so the caller never gets
// a null pointer.
std::shared_ptr<DetailViewModel> DetailViewModel::creatDetailViewModelFromNewsPosts(const std::shared_ptr<NewsPosts>& posts) {
  auto model = std::make_shared<DetailViewModel>();
  model->setDetailViewModelType(DetailViewModelTypeEnumNews);
  model->transformViewModelFromNewsPosts(posts);
  return model;
}

std::shared_ptr<DetailViewModel> DetailViewModel::creatDetailViewModelFromImagesPosts(const std::shared_ptr<ImagesPosts>& posts) {
  auto model = std::make_shared<DetailViewModel>();
  model->setDetailViewModelType(DetailViewModelTypeEnumImages);
  model->transformViewModelFromImagesPosts(posts);
  return model;
}

std::shared_ptr<DetailViewModel> DetailViewModel::creatDetailViewModelFromStarPosts(const std::shared_ptr<StarPosts>& posts) {
  auto model = std::make_shared<DetailViewModel>();
  model->setDetailViewModelType(DetailViewModelTypeEnumStar);
  model->transformViewModelFromStarPosts(posts);
  return model;
}

std::shared_ptr<DetailViewModel> DetailViewModel::creatDetailViewModelFromFansPosts(const std::shared_ptr<FansPosts>& posts) {
  return creatByTopicType(posts, DetailViewModelTypeEnumFans);
}

std::shared_ptr<DetailViewModel> DetailViewModel::creatDetailViewModelFromTopicPosts(const std::shared_ptr<Posts>& posts) {
  return creatByTopicType(posts, DetailViewModelTypeEnumTopic);
}

// A voice post becomes the voice type whichever factory was called; textKind counts only for the
// two text-and-picture types. A fans post with TopicTypeEnumVoice thus gets
// DetailViewModelTypeEnumVoice, and with TopicTypeEnumTextAndPicture DetailViewModelTypeEnumFans.
std::shared_ptr<DetailViewModel> DetailViewModel::creatByTopicType(const std::shared_ptr<Posts>& posts,
                                                                   DetailViewModelTypeEnum textKind) {
  auto model = std::make_shared<DetailViewModel>();
  switch (posts ? posts->topicType() : TopicTypeEnumAll) {
    case TopicTypeEnumVoice:
      model->setDetailViewModelType(DetailViewModelTypeEnumVoice);
      break;
    case TopicTypeEnumTextAndPicture:
    case TopicTypeEnumTextAndPictureWithoutWeibo:
      model->setDetailViewModelType(textKind);
      break;
    default:
      // Null posts and other topic types end here, before the type is set or the transform runs:
      // the model is not null, but its postsId() is empty.
      return model;
  }
  model->transformViewModelFromPosts(posts);
  return model;
}

QString DetailViewModel::postsId() const { return posts_ ? posts_->postsId() : QString(); }

void DetailViewModel::transformCommonFields(const std::shared_ptr<Posts>& posts) {
  // Assigned before the null check, so a transform with null drops the previous post, while the
  // other fields keep their values.
  posts_ = posts;
  if (!posts) return;
  souce_ = posts->source();
  commentNum_ = posts->commentNum();
  date_ = ProjectHelper::formatTimeFromCurrentTimeInterval(posts->time(), QStringLiteral("MM-dd HH:mm"));
}

void DetailViewModel::transformViewModelFromNewsPosts(const std::shared_ptr<NewsPosts>& posts) {
  transformCommonFields(posts);
  if (!posts) return;
  title_ = posts->title();
  // For news the post's content goes into contentURL_ and content_ is left alone, unlike in the
  // image and star transforms.
  contentURL_ = posts->content();
}

void DetailViewModel::transformViewModelFromImagesPosts(const std::shared_ptr<ImagesPosts>& posts) {
  transformCommonFields(posts);
  if (!posts) return;
  title_ = posts->title();
  content_ = posts->content();
  imageAlbumList_ = posts->imageAlbumList();
}

void DetailViewModel::transformViewModelFromStarPosts(const std::shared_ptr<StarPosts>& posts) {
  transformCommonFields(posts);
  if (!posts) return;
  publisher_ = posts->publisher();
  content_ = posts->content();
  imageAlbumList_ = posts->imageAlbumList();
}

void DetailViewModel::transformViewModelFromPosts(const std::shared_ptr<Posts>& posts) {
  transformViewModelFromStarPosts(posts);
  // The return inside the star transform ends only that call, so null has to be checked again
  // before the topic fields are read.
  if (!posts) return;
  topicID_ = posts->topicId();
  topicName_ = posts->topicName();
}
