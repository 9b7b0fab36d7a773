#include "App/Community/FansViewController.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/FansViewModel.h"

namespace {

FeedViewController::Declaration fansFeed() {
  FeedViewController::Declaration feed;
  feed.textBar = DynamicDetailedlyTypeEnumReward;
  // The voice cell keeps the bar it was made with.
  feed.reportsFromDetail = true;
  return feed;
}

}  // namespace

FansViewController::FansViewController(QObject* parent) : FeedViewController(fansFeed(), parent) {}

FansViewController::~FansViewController() = default;

DynamicDetailedlyViewModelList FansViewController::fansList() const {
  return viewModel_ ? viewModel_->fansList() : DynamicDetailedlyViewModelList{};
}

void FansViewController::viewDidLoad() {
  viewModel_ = new FansViewModel(this);
  FeedViewController::viewDidLoad();
  // A failed page says nothing: over cached rows they stay, over none the retry view shows.
  bindCachedList(viewModel_);
  QPointer<FansViewController> self(this);
  publishButton_ = new FloatingPublishButton(this, [self](const QString& identifier) {
    if (self) self->presentComposer(identifier);
  });
  placePublishButton();
  binder()->start();
}

void FansViewController::viewWillAppear(bool animated) {
  FeedViewController::viewWillAppear(animated);
  showCachedRows();
}

void FansViewController::showView() {
  if (viewModel_) showCachedRows();
}

// What the cache holds now (a tip, a comment, a logout); an empty list asks for the newest page.
void FansViewController::showCachedRows() {
  if (!viewModel_) return;
  viewModel_->cacheFromFans();
  tableView()->reloadData();
  if (!viewModel_->fansList().isEmpty()) return;
  // With nothing cached "more" carries no anchor, so it asks for the newest page; refused (and the
  // spinner waits for it) while a page is under way.
  viewModel_->requestFansCommand().execute(ListRequestDirectionEnumMore);
  preloadViewController()->setType(PreloadTypeEnumLoading);
  placePublishButton();
}

DetailViewController* FansViewController::openDetail(const PostActions::Item& item, bool showCommentView) {
  return pushDetailViewControllerWithFansPosts(item->fansPosts(), showCommentView);
}

DetailViewController* FansViewController::pushDetailViewControllerWithFansPosts(const std::shared_ptr<FansPosts>& posts,
                                                                               bool showCommentView) {
  return pushDetail(DetailViewModel::creatDetailViewModelFromFansPosts(posts), showCommentView);
}

// The cache put the user on the post's tippers: the row shows it, and a second tip is refused.
void FansViewController::postTipped() {
  viewModel_->cacheFromFans();
  tableView()->reloadData();
}

// The user picks the topic in the composer; a post sent refreshes the list through the header.
void FansViewController::presentComposer(const QString& identifier) {
  FeedViewController::presentComposer(identifier, [](ViewController* composer, const std::function<void()>& refresh) {
    if (auto* text = qobject_cast<PublishPostsViewController*>(composer)) {
      text->setShowSyncWeibo(true);
      text->setTopicTitleEnum(TopicTitleEnumSelectable);
      text->setTopicTypeEnum(TopicTypeEnumTextAndPicture);
      text->setPublishPostsSuccesActionBlock(refresh);
    }
    if (auto* voice = qobject_cast<PublishVoiceViewController*>(composer)) voice->setPublishPostsSuccesActionBlock(refresh);
    return true;
  });
}

// Over the empty view the button lives on the overlay; in every other state over the list.
void FansViewController::placePublishButton() {
  if (!publishButton_ || !preloadViewController()) return;
  const bool onOverlay = preloadViewController()->type() == PreloadTypeEnumEmpty;
  publishButton_->place(onOverlay ? preloadViewController()->view() : view(), onOverlay);
}
