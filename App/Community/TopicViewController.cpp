/*
 * Shows one topic's feed on top of FeedViewController, with a button to the topic's details and a
 * publish button for the topic's kind. The id, name and type may be set before or after the view
 * loads: each setter stores its value and calls an apply method, which does nothing until its
 * target exists, and viewDidLoad calls all three again at its end. Pages are asked for through
 * requestPage, their answers arrive in subscribeToAnswers, and reloadRows redraws from the view
 * model. On each appearance the model is filled again from the cache, so changes made on other
 * screens show up.
 */
#include "App/Community/TopicViewController.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/TopicViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/View.h"

namespace {

// A topic's own posts: their topic button does nothing here. The voice cell keeps the bar it was
// made with.
FeedViewController::Declaration topicFeed() {
  FeedViewController::Declaration feed;
  feed.textBar = DynamicDetailedlyTypeEnumReward;
  feed.textActions.topic = false;
  feed.voiceActions.topic = false;
  feed.reportsFromDetail = true;
  feed.stopsPlayerOnDisappear = true;
  feed.ownContentView = true;
  return feed;
}

}  // namespace

TopicViewController::TopicViewController(QObject* parent) : FeedViewController(topicFeed(), parent) {}

TopicViewController::~TopicViewController() = default;

// Both text kinds share one picture. An unknown kind gives an empty name, which applyTopicType
// takes as "keep the present picture".
QString TopicViewController::publishImageNameForTopicType(qint64 topicType) {
  switch (topicType) {
    case TopicTypeEnumTextAndPicture:
    case TopicTypeEnumTextAndPictureWithoutWeibo: return QStringLiteral("publish_posts_n.png");
    case TopicTypeEnumVoice: return QStringLiteral("publish_voice.png");
    default: return QString();
  }
}

// Before the view loads there is no model, and the list is empty.
DynamicDetailedlyViewModelList TopicViewController::topicList() const {
  return viewModel_ ? viewModel_->topicList() : DynamicDetailedlyViewModelList{};
}

// Once the view is loaded, setting a non-empty id also starts a refresh, even when the id is the
// same as before.
void TopicViewController::setTopicPostsID(QString topicPostsID) {
  topicPostsID_ = std::move(topicPostsID);
  applyTopicPostsID();
}

void TopicViewController::setTopicPostsName(QString topicPostsName) {
  topicPostsName_ = std::move(topicPostsName);
  applyTopicPostsName();
}

void TopicViewController::setTopicType(qint64 topicType) {
  topicType_ = topicType;
  applyTopicType();
}

void TopicViewController::viewDidLoad() {
  FeedViewController::viewDidLoad();
  setUpDetailButton();

  // The blocks below are kept by widgets and commands, so they hold a QPointer, which turns null
  // when the controller is destroyed, and check it first.
  QPointer<TopicViewController> self(this);
  refreshHeader_ = new RefreshHeader(tableView(), [self] {
    if (self) self->requestPage(ListRequestDirectionEnumRefresh);
  });
  loadMoreFooter_ = new LoadMoreFooter(tableView(), [self] {
    if (self) self->requestPage(ListRequestDirectionEnumMore);
  });
  // Stays hidden until reloadRows finds rows with more pages behind them.
  loadMoreFooter_->setVisible(false);

  viewModel_ = new TopicViewModel(this);

  PreloadViewController* overlay = preloadViewController();
  // The retry view gives way to the loading view before the request goes out, and the answer then
  // chooses the next view.
  if (overlay->reloadButton())
    overlay->reloadButton()->addTarget(ControlEventTouchUpInside, [self](Control*) {
      if (!self) return;
      self->preloadViewController()->setType(PreloadTypeEnumLoading);
      self->requestPage(ListRequestDirectionEnumRefresh);
    }, this);
  // Never the cache of an empty id: the cache would make an entry for it.
  const bool cached = !topicPostsID_.isEmpty() &&
                      CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumTopicPostsList, topicPostsID_);
  // A cached topic leaves its rows uncovered while the refresh below runs; viewWillAppear is what
  // fills them from the cache. An uncached one stays covered until an answer or an error comes.
  overlay->setType(cached ? PreloadTypeEnumContent : PreloadTypeEnumLoading);

  publishPostsButton_ = new Button(view());
  // A starting picture for both states, which applyTopicType replaces when the type is a known
  // one.
  publishPostsButton_->setImage(Image::imageNamed(QStringLiteral("publish_posts_n.png")), ControlStateNormal);
  publishPostsButton_->setImage(Image::imageNamed(QStringLiteral("publish_posts_n.png")), ControlStateHighlighted);
  publishPostsButton_->setFixedSize(kPublishButtonSize, kPublishButtonSize);
  publishPostsButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->presentComposer();
  }, this);

  // Comes before applyTopicPostsID, which sends the first request: that request's answer and its
  // executing state then have someone listening.
  subscribeToAnswers();
  viewModel_->requestTopicCommand().executing().observe(this, [self](const bool& executing) {
    if (self && self->tableView()) View::setUserInteractionEnabled(self->tableView(), !executing);
  });
  // Brings in what was set before the view loaded. Values still empty are skipped, and their
  // setters apply them later.
  applyTopicPostsID();
  applyTopicPostsName();
  applyTopicType();
}

// Runs before the view model is made, so the tap checks for the model when it happens. The details
// get the model's id, the one the rows on screen were asked for with, and without a navigation
// controller the tap does nothing.
void TopicViewController::setUpDetailButton() {
  topicDetailButton_ = new Button;
  topicDetailButton_->setImage(Image::imageNamed(QStringLiteral("title_detail_n.png")), ControlStateNormal);
  topicDetailButton_->setImage(Image::imageNamed(QStringLiteral("title_detail_h.png")), ControlStateHighlighted);
  topicDetailButton_->setFixedSize(kDetailButtonSide, kDetailButtonSide);
  QPointer<TopicViewController> self(this);
  topicDetailButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (!self || !self->navigationController() || !self->viewModel_) return;
    auto* detail = instantiateScreen<TopicDetailViewController>(QStringLiteral("TopicDetailActivity"));
    if (!detail) return;
    detail->setTopicID(self->viewModel_->topicPostsID());
    self->navigationController()->pushViewController(detail, true);
  }, this);
  navigationItem()->setRightBarButtonItem(new BarButtonItem(topicDetailButton_, this));
}

// The cache and the tip road put the user on the post's tippers (a pinned copy included).
void TopicViewController::postTipped() {
  // The model is refilled before the redraw, since the rows are drawn from the model and not from
  // the cache.
  viewModel_->cacheFromTopicList();
  reloadRows();
}

// Two commands answer separately: the topic's posts and its pinned ones. Only the posts decide the
// overlay and the publish button; an answer or error for the pinned ones ends the refreshing and,
// on success, redraws, so a failure there leaves the posts in view.
void TopicViewController::subscribeToAnswers() {
  QPointer<TopicViewController> self(this);
  OwnerBinding::bind(this, viewModel_->requestTopicCommand().values()).subscribe([self](const auto&) {
    if (!self) return;
    self->preloadViewController()->setType(self->viewModel_->topicList().isEmpty() ? PreloadTypeEnumEmpty
                                                                                  : PreloadTypeEnumContent);
    // Playback stops before the rows are replaced, so no sound goes on for a row that may be gone.
    if (self->playerController()) self->playerController()->stop();
    // Undoes the hide of an earlier error, and raises the button because the overlay may have
    // changed just above.
    self->publishPostsButton_->show();
    self->publishPostsButton_->raise();
    self->endRefreshing();
    self->reloadRows();
  });
  OwnerBinding::bind(this, viewModel_->requestTopicCommand().errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    self->preloadViewController()->setType(PreloadTypeEnumReload);
    // Without the topic's posts there is nothing to publish under, so the button goes away until a
    // request succeeds.
    self->publishPostsButton_->hide();
    self->endRefreshing();
  });
  OwnerBinding::bind(this, viewModel_->requestTopTopicCommand().values()).subscribe([self](const auto&) {
    if (!self) return;
    self->endRefreshing();
    self->reloadRows();
  });
  OwnerBinding::bind(this, viewModel_->requestTopTopicCommand().errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    self->endRefreshing();
  });
}

void TopicViewController::requestPage(ListRequestDirectionEnum direction) {
  // With no id nothing is sent, so no answer would ever stop the header or footer the person
  // pulled; they are stopped here instead.
  if (!viewModel_ || viewModel_->topicPostsID().isEmpty()) {
    endRefreshing();
    return;
  }
  viewModel_->requestTopicCommand().execute(direction);
  // The pinned posts are asked for along with each page, also when the direction is More.
  viewModel_->requestTopTopicCommand().execute(0);
}

// Stops both, since an answer does not tell which of the two asked; either may still be null early
// on.
void TopicViewController::endRefreshing() {
  if (refreshHeader_) refreshHeader_->endRefreshing();
  if (loadMoreFooter_) loadMoreFooter_->endRefreshing();
}

void TopicViewController::reloadRows() {
  if (!tableView() || !viewModel_) return;
  // The footer shows only when there are rows and a further page: an empty list hides it even if
  // the last page has not been reached.
  if (loadMoreFooter_) loadMoreFooter_->setVisible(!viewModel_->topicList().isEmpty() && !viewModel_->isLastPage());
  tableView()->reloadData();
}

void TopicViewController::applyTopicPostsID() {
  // An empty id is not passed on, so the model keeps the one it has and no request is made.
  if (!viewModel_ || topicPostsID_.isEmpty()) return;
  viewModel_->setTopicPostsID(topicPostsID_);
  requestPage(ListRequestDirectionEnumRefresh);
}

void TopicViewController::applyTopicPostsName() {
  if (!isViewLoaded() || topicPostsName_.isEmpty()) return;
  // The name "cats" gives the title "#cats#".
  navigationItem()->setTitle(QStringLiteral("#%1#").arg(topicPostsName_));
}

void TopicViewController::applyTopicType() {
  // The button stands for the loaded view here: it is null until viewDidLoad has made it.
  if (!publishPostsButton_) return;
  const QString name = publishImageNameForTopicType(topicType_);
  if (name.isEmpty()) return;
  publishPostsButton_->setImage(Image::imageNamed(name), ControlStateNormal);
  publishPostsButton_->setImage(Image::imageNamed(name), ControlStateHighlighted);
}

void TopicViewController::viewWillAppear(bool animated) {
  FeedViewController::viewWillAppear(animated);
  if (!viewModel_) return;
  // Back from a detail or a composer: what the cache holds now.
  if (!viewModel_->topicPostsID().isEmpty()) viewModel_->cacheFromTopicList();
  reloadRows();
}

void TopicViewController::placePublishButton() {
  if (!publishPostsButton_) return;
  // Measured from the right and bottom edges to the button's far sides, so its own size is taken
  // off as well; it has to be placed again whenever the view's size changes.
  publishPostsButton_->move(view()->width() - kPublishButtonRight - kPublishButtonSize,
                            view()->height() - kPublishButtonBottom - kPublishButtonSize);
  publishPostsButton_->raise();
}

// Both ways into a post's detail end in pushDetailViewControllerWithPosts, so the detail's model
// is made in one place.
DetailViewController* TopicViewController::openDetail(const PostActions::Item& item, bool showCommentView) {
  return pushDetailViewControllerWithPosts(item->posts(), showCommentView);
}

DetailViewController* TopicViewController::pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts,
                                                                            bool showCommentView) {
  return pushDetail(DetailViewModel::creatDetailViewModelFromTopicPosts(posts), showCommentView);
}

// The composer of the topic's kind, behind the login gate; a post sent refreshes through the header.
void TopicViewController::presentComposer() {
  // Copied once, so the screen name and the set-up below agree on the kind even if setTopicType is
  // called in between. Any other kind opens nothing.
  const qint64 type = topicType_;
  if (type != TopicTypeEnumTextAndPicture && type != TopicTypeEnumTextAndPictureWithoutWeibo &&
      type != TopicTypeEnumVoice)
    return;
  QPointer<TopicViewController> self(this);
  // Answers true only when the composer is of the expected class and has been filled; a wrong
  // class or a controller already gone answers false. The name and id are read when it runs, not
  // at the tap, and Fixed goes with them because the topic is already chosen.
  const auto setUp = [self, type](ViewController* composer, const std::function<void()>& refresh) {
    if (!self) return false;
    if (type == TopicTypeEnumVoice) {
      auto* voice = qobject_cast<PublishVoiceViewController*>(composer);
      if (!voice) return false;
      voice->setTopicTitleEnum(TopicTitleEnumFixed);
      voice->setTopicName(self->topicPostsName_);
      voice->setTopicId(self->topicPostsID_);
      voice->setPublishPostsSuccesActionBlock(refresh);
      return true;
    }
    auto* text = qobject_cast<PublishPostsViewController*>(composer);
    if (!text) return false;
    // Only a topic mirrored to Weibo offers the mirror.
    if (type == TopicTypeEnumTextAndPicture) text->setShowSyncWeibo(true);
    text->setTopicTitleEnum(TopicTitleEnumFixed);
    text->setTopicName(self->topicPostsName_);
    text->setTopicId(self->topicPostsID_);
    text->setTopicTypeEnum(type);
    text->setPublishPostsSuccesActionBlock(refresh);
    return true;
  };
  FeedViewController::presentComposer(
      type == TopicTypeEnumVoice ? QStringLiteral("PublishVoiceActivity") : QStringLiteral("PublishPostsActivity"), setUp);
}
