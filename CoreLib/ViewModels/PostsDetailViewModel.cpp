/*
 * Fetches a post in two ways and turns either answer into the one model the screen reads. Both
 * commands build their request in fetch(), which ties it to cancelled_, so a single cancel command
 * serves both. Both answers then pass through takeAnswer(), where the two differ only in the
 * highest posts type they accept.
 */
#include "CoreLib/ViewModels/PostsDetailViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/ViewModels/DetailViewModel.h"

PostsDetailViewModel::PostsDetailViewModel(QObject* parent)
    : QObject(parent),
      requestPostsDetailCommand_([this](const Request& request) { return fetch(request, true); }),
      requestNewImagesDetailCommand_([this](const Request& request) { return fetch(request, false); }),
      cancelRequestPostsDetailCommand_([this](const int&) {
        // The work is done by this value, which ends the takeUntil in fetch(); the empty signal
        // only lets the cancel command finish without a value.
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before anybody else can: the model is in before the screen hears of the answer.
  requestPostsDetailCommand_.values().subscribe([this](const Answer& answer) { takeAnswer(answer, PostsTypeEnumTopicTop); });
  requestNewImagesDetailCommand_.values().subscribe([this](const Answer& answer) { takeAnswer(answer, PostsTypeEnumTopic); });
}

PostsDetailViewModel::Request PostsDetailViewModel::requestOfDetailViewModel(const std::shared_ptr<DetailViewModel>& detailViewModel) {
  Request request;
  if (!detailViewModel) return request;
  // Without a post the type keeps its default 0, while both ids are still read from the model.
  if (const auto& posts = detailViewModel->posts()) request.postsType = posts->postsType();
  request.postsId = detailViewModel->postsId();
  request.topicId = detailViewModel->topicID();
  return request;
}

Signal<PostsDetailViewModel::Answer, ErrorBean> PostsDetailViewModel::fetch(const Request& request, bool withTopicId) {
  auto bean = std::make_shared<PostsDetailNetRequestBean>(request.postsId);
  bean->setPostsType(request.postsType);
  if (withTopicId) bean->setTopicId(request.topicId);
  return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(cancelled_.asSignal());
}

void PostsDetailViewModel::takeAnswer(const Answer& answer, qint64 highestPostsType) {
  const std::shared_ptr<Posts> posts = answer ? answer->posts() : nullptr;
  // An answer without a post changes nothing, so the screen keeps the model it had.
  if (!posts) return;
  const qint64 type = posts->postsType();
  // 5 is no kind of post; the picture-set refresh knows no further than topic posts.
  if (type < PostsTypeEnumNews || type > highestPostsType || type == 5) return;
  switch (type) {
    case PostsTypeEnumNews:
      detailViewModel_ = DetailViewModel::creatDetailViewModelFromNewsPosts(posts);
      break;
    case PostsTypeEnumImages:
      detailViewModel_ = DetailViewModel::creatDetailViewModelFromImagesPosts(posts);
      break;
    case PostsTypeEnumStar:
      detailViewModel_ = DetailViewModel::creatDetailViewModelFromStarPosts(posts);
      break;
    default:
      detailViewModel_ = DetailViewModel::creatDetailViewModelFromFansPosts(posts);
      break;
  }
}
