#include "App/Star/DynamicViewController.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/PostPictureBrowser.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kDynamicTextCell = QString::fromLatin1(DynamicTableViewCell::kIdentifier);
const QString kDynamicVoiceCell = QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier);
// A post of two lines with one picture: thousands of cached posts are measured only as they come
// near the screen, so the feed's first frame does not wait for them all.
constexpr qreal kEstimatedPostHeight = 10 + DynamicPostHeaderView::kHeight + 13 + 2 * 20 + 9 +
                                       PostPicturesView::kSinglePictureHeight + 50;

Storyboard& mainStoryboardOfDynamic() { return Storyboard::storyboardWithName(QStringLiteral("Main")); }

template <class Screen>
Screen* instantiateDynamicScreen(const char* identifier) {
  ViewController* screen =
      mainStoryboardOfDynamic().instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  auto* typed = qobject_cast<Screen*>(screen);
  if (!typed) delete screen;
  return typed;
}

}  // namespace

DynamicViewController::DynamicViewController(QObject* parent) : ViewController(parent) {}

DynamicViewController::~DynamicViewController() {
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

DynamicDetailedlyViewModelList DynamicViewController::starList() const {
  return viewModel_ ? viewModel_->starList() : DynamicDetailedlyViewModelList{};
}

void DynamicViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0xF2, 0xF2, 0xF2));
  viewModel_ = new DynamicViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);
  if (!playerController_) playerController_ = &PlayerController::sharedInstance();

  // In a layout, so the table has the page's size from its first show on: a table shown at a
  // passing size lays out rows for it.
  tableView_ = new TableView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);
  View::setBackgroundColor(tableView_, QColor(0xF2, 0xF2, 0xF2));
  tableView_->registerClass(kDynamicTextCell, [] { return new DynamicTableViewCell; });
  PlayerController* player = playerController_;
  tableView_->registerClass(kDynamicVoiceCell, [player] { return new DynamicVoiceTableViewCell(player); });
  DynamicFeedRows::registerEmptyCell(tableView_);
  tableView_->setEstimatedRowHeight(kEstimatedPostHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);

  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_);
  binder_->setSucceededBlock([this] { answered(); });
  binder_->setFailedBlock([](const ErrorBean& error, bool showsRetry) {
    if (showsRetry) SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });

  setUpPostActions();
  setUpPublishButton();
  binder_->start();
}

void DynamicViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!viewModel_) return;
  // Whatever the cache holds now (a post commented on, a tip elsewhere) shows without a request.
  viewModel_->cacheFromDynamic();
  tableView_->reloadData();
}

void DynamicViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (playerController_) playerController_->stop();
}

void DynamicViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  placePublishPostsView();
}

void DynamicViewController::doubleTapAction() {
  if (binder_ && binder_->refreshHeader()) binder_->refreshHeader()->beginRefreshing();
}

std::shared_ptr<DynamicDetailedlyViewModel> DynamicViewController::itemAt(int row) const {
  return starList().at(row);
}

int DynamicViewController::tableViewNumberOfRowsInSection(TableView*, int) { return int(starList().size()); }

TableViewCell* DynamicViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->dequeueReusableCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item), indexPath),
              indexPath.row, true);
}

TableViewCell* DynamicViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                           const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->sizingCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item)), indexPath.row,
              false);
}

qreal DynamicViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // The table asks this of every row at once: the post decides it, without making its row.
  const auto posts = starList().postAt(indexPath.row);
  return posts ? DynamicFeedRows::rowHeight(*posts, DynamicTypeEnumStar) : 0;
}

TableViewCell* DynamicViewController::fill(TableViewCell* cell, int row, bool withBlocks) {
  const auto item = itemAt(row);
  // The star's posts show the comment-and-share bar: nothing to tip or report here.
  PostActions::CellActions actions;
  actions.tipAndReport = false;
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(DynamicDetailedlyTypeEnumCommentShare);
    text->setViewModel(item);
    actions.topic = false;
    if (withBlocks) postActions_->wireTextCell(text, actions);
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    voice->setDynamicVoiceDetailedlyType(DynamicDetailedlyTypeEnumCommentShare);
    voice->setViewModel(item);
    actions.stopsPlayerForStarPage = true;
    if (withBlocks) postActions_->wireVoiceCell(voice, actions);
  }
  return cell;
}

void DynamicViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (const auto item = itemAt(indexPath.row)) postActions_->openDetail(item, false);
}

DetailViewController* DynamicViewController::pushDetailViewControllerWithStarPosts(
    const std::shared_ptr<StarPosts>& posts, bool showCommentView) {
  auto* detail = instantiateDynamicScreen<DetailViewController>("DetailActivity");
  if (!detail) return nullptr;
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromStarPosts(posts));
  detail->setNeedShowCommentView(showCommentView);
  if (navigationController()) navigationController()->pushViewController(detail, true);
  return detail;
}

DetailViewController* DynamicViewController::pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts,
                                                                               bool showCommentView) {
  auto* detail = instantiateDynamicScreen<DetailViewController>("DetailActivity");
  if (!detail) return nullptr;
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromTopicPosts(posts));
  detail->setNeedShowCommentView(showCommentView);
  if (navigationController()) navigationController()->pushViewController(detail, true);
  return detail;
}

std::shared_ptr<DynamicDetailedlyViewModel> DynamicViewController::browseImagesViewModel() const {
  return postActions_ ? postActions_->pictureBrowser()->browseImagesViewModel() : nullptr;
}

void DynamicViewController::setUpPostActions() {
  postActions_ = new PostActions(this, playerController_);
  QPointer<DynamicViewController> self(this);
  // A row opens the star's post; a voice post's comment button opens it as a voice post.
  postActions_->setOpenDetailBlock([self](const PostActions::Item& item, bool showCommentView) -> DetailViewController* {
    if (!self) return nullptr;
    if (showCommentView && DynamicFeedRows::isVoiceRow(*item))
      return self->pushDetailViewControllerWithPosts(item->posts(), true);
    return self->pushDetailViewControllerWithStarPosts(item->starPosts(), showCommentView);
  });
  postActions_->setReloadRowsBlock([self] {
    if (self) self->tableView_->reloadData();
  });
}

void DynamicViewController::answered() {
  // The button stays within reach over the empty view.
  publishPostsOnOverlay_ = viewModel_ && viewModel_->starList().isEmpty();
  placePublishPostsView();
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
  placePublishPostsView();
}

void DynamicViewController::presentComposer(const QString& identifier) {
  QPointer<DynamicViewController> self(this);
  // A gate for this tap; a composer held back for a login is dropped.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [self, identifier] {
    if (!self) return;
    ViewController* composer = mainStoryboardOfDynamic().instantiateViewControllerWithIdentifier(identifier);
    if (!composer) return;
    const auto refresh = [self] {
      if (self) self->doubleTapAction();
    };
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
    self->presentViewController(composer, true);
  });
}

// Over the empty view the button lives on the overlay, which lies above everything else of the page.
void DynamicViewController::placePublishPostsView() {
  if (!publishButton_) return;
  const bool onOverlay = publishPostsOnOverlay_ && preloadViewController_;
  if (publishButton_->place(onOverlay ? preloadViewController_->view() : view(), onOverlay))
    publishPostsView()->setVisible(LoginManager::sharedInstance().isStarLogin());
}
