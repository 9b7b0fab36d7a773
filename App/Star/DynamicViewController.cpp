#include "App/Star/DynamicViewController.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/PostPictureBrowser.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"

namespace {

// The star's posts show the comment-and-share bar: nothing to tip or report here.
FeedViewController::Declaration starFeed() {
  FeedViewController::Declaration feed;
  feed.textBar = DynamicDetailedlyTypeEnumCommentShare;
  feed.voiceBar = DynamicDetailedlyTypeEnumCommentShare;
  feed.textActions.tipAndReport = false;
  feed.textActions.topic = false;
  feed.voiceActions.tipAndReport = false;
  feed.voiceActions.stopsPlayerForStarPage = true;
  feed.stopsPlayerOnDisappear = true;
  return feed;
}

}  // namespace

DynamicViewController::DynamicViewController(QObject* parent) : FeedViewController(starFeed(), parent) {}

DynamicViewController::~DynamicViewController() = default;

DynamicDetailedlyViewModelList DynamicViewController::starList() const {
  return viewModel_ ? viewModel_->starList() : DynamicDetailedlyViewModelList{};
}

void DynamicViewController::viewDidLoad() {
  viewModel_ = new DynamicViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);
  FeedViewController::viewDidLoad();
  bindCachedList(viewModel_);
  setUpPublishButton();
  binder()->start();
}

void DynamicViewController::viewWillAppear(bool animated) {
  FeedViewController::viewWillAppear(animated);
  if (!viewModel_) return;
  // Whatever the cache holds now (a post commented on, a tip elsewhere) shows without a request.
  viewModel_->cacheFromDynamic();
  tableView()->reloadData();
}

// A row opens the star's post; a voice post's comment button opens it as a voice post.
DetailViewController* DynamicViewController::openDetail(const PostActions::Item& item, bool showCommentView) {
  if (showCommentView && DynamicFeedRows::isVoiceRow(*item)) return pushDetailViewControllerWithPosts(item->posts(), true);
  return pushDetailViewControllerWithStarPosts(item->starPosts(), showCommentView);
}

DetailViewController* DynamicViewController::pushDetailViewControllerWithStarPosts(
    const std::shared_ptr<StarPosts>& posts, bool showCommentView) {
  return pushDetail(DetailViewModel::creatDetailViewModelFromStarPosts(posts), showCommentView);
}

DetailViewController* DynamicViewController::pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts,
                                                                               bool showCommentView) {
  return pushDetail(DetailViewModel::creatDetailViewModelFromTopicPosts(posts), showCommentView);
}

std::shared_ptr<DynamicDetailedlyViewModel> DynamicViewController::browseImagesViewModel() const {
  return postActions() ? postActions()->pictureBrowser()->browseImagesViewModel() : nullptr;
}

void DynamicViewController::feedAnswered() {
  // The button stays within reach over the empty view.
  publishPostsOnOverlay_ = viewModel_ && viewModel_->starList().isEmpty();
  placePublishButton();
}

// Over cached posts only the indicators stop; with none the retry view and the reason.
void DynamicViewController::feedFailed(const ErrorBean& error, bool showsRetry) {
  if (showsRetry) SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
}

void DynamicViewController::setUpPublishButton() {
  QPointer<DynamicViewController> self(this);
  publishButton_ = new FloatingPublishButton(this, [self](const QString& identifier) {
    if (self) self->presentComposer(identifier);
  });
  // Only the star's own account writes here; the button follows every login and logout.
  LoginManager::sharedInstance().latestLoginNetRespondBeanObservable().observe(
      this, [self](const std::shared_ptr<LoginNetRespondBean>&) {
        if (self && self->publishPostsView()) self->publishPostsView()->setVisible(LoginManager::sharedInstance().isStarLogin());
      });
  placePublishButton();
}

// The star's own topics, hidden in the composer.
void DynamicViewController::presentComposer(const QString& identifier) {
  FeedViewController::presentComposer(identifier, [](ViewController* composer, const std::function<void()>& refresh) {
    if (auto* text = qobject_cast<PublishPostsViewController*>(composer)) {
      text->setTopicTitleEnum(TopicTitleEnumHidden);
      text->setTopicTypeEnum(1);
      text->setTopicId(StarTopicIdOfKind(StarTopicKindEnumImageText));
      text->setTopicName(StarTopicNameOfKind(StarTopicKindEnumImageText));
      text->setPublishPostsSuccesActionBlock(refresh);
    }
    if (auto* voice = qobject_cast<PublishVoiceViewController*>(composer)) {
      voice->setTopicTitleEnum(TopicTitleEnumHidden);
      voice->setTopicId(StarTopicIdOfKind(StarTopicKindEnumVoice));
      voice->setTopicName(StarTopicNameOfKind(StarTopicKindEnumVoice));
      voice->setPublishPostsSuccesActionBlock(refresh);
    }
    return true;
  });
}

// Over the empty view the button lives on the overlay, which lies above everything else of the page.
void DynamicViewController::placePublishButton() {
  if (!publishButton_) return;
  const bool onOverlay = publishPostsOnOverlay_ && preloadViewController();
  if (publishButton_->place(onOverlay ? preloadViewController()->view() : view(), onOverlay))
    publishPostsView()->setVisible(LoginManager::sharedInstance().isStarLogin());
}
