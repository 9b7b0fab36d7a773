#include "App/Star/DynamicViewController.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/PhotoBrowerTypeEnum.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Share/ShareSceneEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PictureSaver.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Album.h"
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
                                       DynamicTableViewCell::kSinglePictureHeight + 50;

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

QList<std::shared_ptr<DynamicDetailedlyViewModel>> DynamicViewController::starList() const {
  return viewModel_ ? viewModel_->starList() : QList<std::shared_ptr<DynamicDetailedlyViewModel>>{};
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
  tableView_->setEstimatedRowHeight(kEstimatedPostHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view());
  addChildViewController(preloadViewController_);
  preloadViewController_->didMoveToParentViewController(this);

  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_);
  binder_->setSucceededBlock([this] { answered(); });
  binder_->setFailedBlock([](const ErrorBean& error, bool showsRetry) {
    if (showsRetry) SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });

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
  const auto list = starList();
  return row >= 0 && row < list.size() ? list.at(row) : nullptr;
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
  const auto item = itemAt(indexPath.row);
  if (!item) return 0;
  return DynamicFeedRows::isVoiceRow(*item) ? DynamicVoiceTableViewCell::rowHeightForViewModel(*item)
                                            : TableViewAutomaticDimension;
}

TableViewCell* DynamicViewController::fill(TableViewCell* cell, int row, bool withBlocks) {
  const auto item = itemAt(row);
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(DynamicDetailedlyTypeEnumCommentShare);
    text->setViewModel(item);
    if (withBlocks) wireTextCell(text, row);
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    voice->setDynamicVoiceDetailedlyType(DynamicDetailedlyTypeEnumCommentShare);
    voice->setViewModel(item);
    if (withBlocks) wireVoiceCell(voice, row);
  }
  return cell;
}

// The share and comment blocks find their row again when tapped; the others use the cell's row.
void DynamicViewController::wireTextCell(DynamicTableViewCell* cell, int row) {
  QPointer<DynamicViewController> self(this);
  cell->setTapAvatarImageActionBlock([self](const auto& item) {
    if (self) self->openStarHomePage(item);
  });
  cell->setTapShareActionBlock([self, row](const auto&) {
    if (!self) return;
    if (const auto item = self->itemAt(row)) self->share(item->starPosts());
  });
  cell->setTapCommentActionBlock([self, row](const auto&) {
    if (!self) return;
    self->commentOn([self, row] {
      if (!self) return;
      if (const auto item = self->itemAt(row)) self->pushDetailViewControllerWithStarPosts(item->starPosts(), true);
    });
  });
  cell->setTapContentImageActionBlock([self](const QRectF& frame, ImageView*, const auto& item, int index) {
    if (self) self->browseImages(frame, item, index);
  });
}

void DynamicViewController::wireVoiceCell(DynamicVoiceTableViewCell* cell, int row) {
  QPointer<DynamicViewController> self(this);
  cell->setTapAvatarImageActionBlock([self](const auto& item) {
    if (!self) return;
    // The clip must not go on playing under the star's home page.
    if (self->playerController_) self->playerController_->stop();
    self->openStarHomePage(item);
  });
  cell->setTapShareActionBlock([self, row](const auto&) {
    if (!self) return;
    if (const auto item = self->itemAt(row)) self->share(item->posts());
  });
  cell->setTapCommentActionBlock([self, row](const auto&) {
    if (!self) return;
    self->commentOn([self, row] {
      if (!self) return;
      if (const auto item = self->itemAt(row)) self->pushDetailViewControllerWithPosts(item->posts(), true);
    });
  });
  cell->setTapTopicActionBlock([self](const auto& item) {
    if (self) self->openTopic(item);
  });
  cell->setTapPlayOrPauseActionBlock([self](const auto& item) {
    if (self) self->playOrPause(item);
  });
}

void DynamicViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (const auto item = itemAt(indexPath.row)) pushDetailViewControllerWithStarPosts(item->starPosts(), false);
}

void DynamicViewController::openStarHomePage(const std::shared_ptr<DynamicDetailedlyViewModel>& item) {
  if (!item || !item->publisher() || item->publisher()->userId() != AppLayerConstant::STAR_ID_OF_MXY()) return;
  if (!navigationController()) return;
  if (ViewController* star =
          mainStoryboardOfDynamic().instantiateViewControllerWithIdentifier(QStringLiteral("StarActivity")))
    navigationController()->pushViewController(star, true);
}

void DynamicViewController::openTopic(const std::shared_ptr<DynamicDetailedlyViewModel>& item) {
  if (!item || !navigationController()) return;
  auto* topic = instantiateDynamicScreen<TopicViewController>("TopicActivity");
  if (!topic) return;
  topic->setTopicPostsID(item->topicId());
  topic->setTopicPostsName(item->topicName());
  topic->setTopicType(item->topicType());
  navigationController()->pushViewController(topic, true);
}

void DynamicViewController::commentOn(const std::function<void()>& openDetail) {
  auto* gate = new UserPermissions(this);
  gate->authenticateUsersAndJumpToViewFromParentViewController(this, openDetail);
  gate->deleteLater();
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

void DynamicViewController::share(const std::shared_ptr<Posts>& posts) {
  auto* panel = instantiateDynamicScreen<ShareViewController>("ShareActivity");
  if (!panel) return;
  presentViewController(panel, false);
  panel->setShareSceneEnum(ShareSceneEnumPOSTS);
  panel->setDomainModel(posts);
}

void DynamicViewController::playOrPause(const std::shared_ptr<DynamicDetailedlyViewModel>& item) {
  if (!item || !item->posts() || !playerController_) return;
  // Start, pause or resume is the player's choice; every voice row then shows the new state.
  playerController_->loadAndPlayWithUrl(QUrl(item->posts()->audioUrl()), item->posts()->postsId());
  tableView_->reloadData();
}

void DynamicViewController::browseImages(const QRectF& frame, const std::shared_ptr<DynamicDetailedlyViewModel>& item,
                                         int index) {
  if (!item || index < 0 || index >= item->imageAlbumList().size()) return;
  browseImagesViewModel_ = item;
  if (tempZoomImageView_) tempZoomImageView_->deleteLater();
  tempZoomImageView_ = new ImageView(view());
  tempZoomImageView_->hide();
  tempZoomImageView_->setGeometry(frame.toRect());
  tempZoomImageView_->setContentMode(ViewContentModeScaleAspectFill);
  QPointer<DynamicViewController> self(this);
  tempZoomImageView_->setImageWithURL(QUrl(item->imageAlbumList().at(index)->smallImageUrl()), {},
                                      [self, index](const QImage&, const ImageLoadError&) {
                                        if (self) self->presentPhotoBrowser(index);
                                      });
}

// Once the small picture has loaded (or failed): the browser zooms out of it.
void DynamicViewController::presentPhotoBrowser(int index) {
  if (!tempZoomImageView_ || !browseImagesViewModel_) return;
  tempZoomImageView_->setParent(view());
  tempZoomImageView_->show();
  tempZoomImageView_->raise();
  auto* browser = NMPhotoBrowser::browserOverAlbums(browseImagesViewModel_->imageAlbumList(), tempZoomImageView_,
                                                    PhotoBrowerTypeEnumFooterOnly, std::size_t(index));
  browser->setDelegate(this);
  presentViewController(browser, true);
}

void DynamicViewController::photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  if (!tempZoomImageView_) return;
  // The browser keeps only a guarded pointer to it, so it may go now.
  View::removeFromSuperview(tempZoomImageView_);
  tempZoomImageView_->deleteLater();
}

void DynamicViewController::photoBrowserLongPressAtIndex(NMPhotoBrowser*, std::size_t index) {
  if (!browseImagesViewModel_) return;
  const auto albums = browseImagesViewModel_->imageAlbumList();
  if (index >= std::size_t(albums.size())) return;
  PictureSaver::offerToSavePictureWithURL(view(), albums.at(qsizetype(index))->mediumImageUrl());
}

void DynamicViewController::answered() {
  // The button stays within reach over the empty view.
  publishPostsOnOverlay_ = viewModel_ && viewModel_->starList().isEmpty();
  placePublishPostsView();
}

void DynamicViewController::setUpPublishButton() {
  publishPostsView_ = new QWidget(view());
  auto* button = instantiateDynamicScreen<PublishPostsAnimationViewController>("PublishPostsAnimationActivity");
  if (!button) return;
  publishPostsAnimationViewController_ = button;
  addChildViewController(button);
  button->view()->setParent(publishPostsView_);
  View::pinToSuperviewEdges(button->view());
  button->view()->show();
  button->didMoveToParentViewController(this);

  QPointer<DynamicViewController> self(this);
  button->setBeginSwellActionBlock([self] {
    if (!self) return;
    self->publishPostsSize_ = self->view()->size();
    self->placePublishPostsView();
  });
  button->setFinishShrinkActionBlock([self] {
    if (!self) return;
    self->publishPostsSize_ = QSize(kPublishClosedSize, kPublishClosedSize);
    self->placePublishPostsView();
  });
  button->setTapPublishPostsActionBlock([self] {
    if (self) self->presentComposer(QStringLiteral("PublishPostsActivity"));
  });
  button->setTapPublishVoiceActionBlock([self] {
    if (self) self->presentComposer(QStringLiteral("PublishVoiceActivity"));
  });

  // Only the star's own account writes here; the button follows every login and logout.
  LoginManager::sharedInstance().latestLoginNetRespondBeanObservable().observe(
      this, [self](const std::shared_ptr<LoginNetRespondBean>&) {
        if (self && self->publishPostsView_)
          self->publishPostsView_->setVisible(LoginManager::sharedInstance().isStarLogin());
      });
  placePublishPostsView();
}

void DynamicViewController::presentComposer(const QString& identifier) {
  QPointer<DynamicViewController> self(this);
  commentOn([self, identifier] {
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

// The container sits in the bottom-right corner above the list and the overlay; while the fan is out
// it covers the whole screen, so that a tap anywhere closes it.
void DynamicViewController::placePublishPostsView() {
  if (!publishPostsView_) return;
  // Over the empty view it lives on the overlay, which lies above everything else of the page.
  QWidget* host = publishPostsOnOverlay_ && preloadViewController_ ? preloadViewController_->view() : view();
  if (publishPostsView_->parentWidget() != host) {
    publishPostsView_->setParent(host);
    publishPostsView_->setVisible(LoginManager::sharedInstance().isStarLogin());
  }
  const QRect bounds = host->rect();
  const int size = publishPostsOnOverlay_ ? kPublishOnOverlaySize : kPublishClosedSize;
  const QRect closed(bounds.width() - kPublishOnOverlayRight - size, bounds.height() - kPublishOnOverlayBottom - size,
                     size, size);
  if (publishPostsSize_ != QSize(kPublishClosedSize, kPublishClosedSize)) {
    // Grows up and to the left from its corner, so the main button stays where it was.
    publishPostsView_->setGeometry(closed.x() + closed.width() - publishPostsSize_.width(),
                                   closed.y() + closed.height() - publishPostsSize_.height(), publishPostsSize_.width(),
                                   publishPostsSize_.height());
  } else {
    publishPostsView_->setGeometry(closed);
  }
  publishPostsView_->raise();
}
