#include "App/Community/FansViewController.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {

// A post of two lines with one picture, until a row is measured.
constexpr qreal kEstimatedFansPostHeight = 10 + DynamicPostHeaderView::kHeight + 13 + 2 * 20 + 9 +
                                           PostPicturesView::kSinglePictureHeight + 50;

Storyboard& mainStoryboardOfFans() { return Storyboard::storyboardWithName(QStringLiteral("Main")); }

}  // namespace

FansViewController::FansViewController(QObject* parent) : ViewController(parent) {}

FansViewController::~FansViewController() {
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

QList<std::shared_ptr<DynamicDetailedlyViewModel>> FansViewController::fansList() const {
  return viewModel_ ? viewModel_->fansList() : QList<std::shared_ptr<DynamicDetailedlyViewModel>>{};
}

void FansViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0xF2, 0xF2, 0xF2));
  viewModel_ = new FansViewModel(this);
  if (!playerController_) playerController_ = &PlayerController::sharedInstance();

  tableView_ = new TableView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);
  View::setBackgroundColor(tableView_, QColor(0xF2, 0xF2, 0xF2));
  tableView_->registerClass(QString::fromLatin1(DynamicTableViewCell::kIdentifier), [] { return new DynamicTableViewCell; });
  PlayerController* player = playerController_;
  tableView_->registerClass(QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier),
                            [player] { return new DynamicVoiceTableViewCell(player); });
  DynamicFeedRows::registerEmptyCell(tableView_);
  tableView_->setEstimatedRowHeight(kEstimatedFansPostHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);

  // A failed page says nothing: over cached rows they stay, over none the retry view shows.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_);
  QPointer<FansViewController> self(this);
  binder_->setSucceededBlock([self] {
    if (self) self->placePublishPostsView();
  });
  binder_->setFailedBlock([self](const ErrorBean&, bool) {
    if (self) self->placePublishPostsView();
  });

  setUpPostActions();
  publishButton_ = new FloatingPublishButton(this, [self](const QString& identifier) {
    if (self) self->presentComposer(identifier);
  });
  placePublishPostsView();
  binder_->start();
}

void FansViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  showCachedRows();
}

void FansViewController::showView() {
  if (viewModel_) showCachedRows();
}

// What the cache holds now (a tip, a comment, a logout); an empty list asks for the newest page.
void FansViewController::showCachedRows() {
  if (!viewModel_) return;
  viewModel_->cacheFromFans();
  tableView_->reloadData();
  if (!viewModel_->fansList().isEmpty()) return;
  // With nothing cached "more" carries no anchor, so it asks for the newest page; refused (and the
  // spinner waits for it) while a page is under way.
  viewModel_->requestFansCommand().execute(ListRequestDirectionEnumMore);
  preloadViewController_->setType(PreloadTypeEnumLoading);
  placePublishPostsView();
}

void FansViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  placePublishPostsView();
}

void FansViewController::doubleTapAction() {
  if (binder_ && binder_->refreshHeader()) binder_->refreshHeader()->beginRefreshing();
}

std::shared_ptr<DynamicDetailedlyViewModel> FansViewController::itemAt(int row) const {
  const auto list = fansList();
  return row >= 0 && row < list.size() ? list.at(row) : nullptr;
}

int FansViewController::tableViewNumberOfRowsInSection(TableView*, int) { return int(fansList().size()); }

TableViewCell* FansViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->dequeueReusableCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item), indexPath),
              indexPath.row, true);
}

TableViewCell* FansViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->sizingCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item)), indexPath.row,
              false);
}

qreal FansViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  return item ? DynamicFeedRows::rowHeight(*item) : 0;
}

TableViewCell* FansViewController::fill(TableViewCell* cell, int row, bool withBlocks) {
  const auto item = itemAt(row);
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(DynamicDetailedlyTypeEnumReward);
    text->setViewModel(item);
    if (withBlocks) postActions_->wireTextCell(text, {});
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    // The voice cell keeps the bar it was made with.
    voice->setViewModel(item);
    if (withBlocks) postActions_->wireVoiceCell(voice, {});
  }
  return cell;
}

void FansViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (const auto item = itemAt(indexPath.row)) postActions_->openDetail(item, false);
}

DetailViewController* FansViewController::pushDetailViewControllerWithFansPosts(const std::shared_ptr<FansPosts>& posts,
                                                                               bool showCommentView) {
  ViewController* screen = mainStoryboardOfFans().instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity"));
  auto* detail = qobject_cast<DetailViewController*>(screen);
  if (!detail) {
    delete screen;
    return nullptr;
  }
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromFansPosts(posts));
  detail->setNeedShowCommentView(showCommentView);
  if (navigationController()) {
    navigationController()->pushViewController(detail, true);
  } else {
    delete detail;
    return nullptr;
  }
  return detail;
}

void FansViewController::setUpPostActions() {
  postActions_ = new PostActions(this, playerController_);
  postActions_->setReportsFromDetail(true);
  QPointer<FansViewController> self(this);
  postActions_->setOpenDetailBlock([self](const PostActions::Item& item, bool showCommentView) -> DetailViewController* {
    return self ? self->pushDetailViewControllerWithFansPosts(item->fansPosts(), showCommentView) : nullptr;
  });
  postActions_->setReloadRowsBlock([self] {
    if (self) self->tableView_->reloadData();
  });
  // The cache put the user on the post's tippers: the row shows it, and a second tip is refused.
  postActions_->tipRoad()->setTipSucceededBlock([self](const std::shared_ptr<Posts>&) {
    if (!self) return;
    self->viewModel_->cacheFromFans();
    self->tableView_->reloadData();
  });
}

// The user picks the topic in the composer; a post sent refreshes the list through the header.
void FansViewController::presentComposer(const QString& identifier) {
  QPointer<FansViewController> self(this);
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [self, identifier] {
    if (!self) return;
    ViewController* composer = mainStoryboardOfFans().instantiateViewControllerWithIdentifier(identifier);
    if (!composer) return;
    const auto refresh = [self] {
      if (self) self->doubleTapAction();
    };
    if (auto* text = qobject_cast<PublishPostsViewController*>(composer)) {
      text->setShowSyncWeibo(true);
      text->setTopicTitleEnum(TopicTitleEnumSelectable);
      text->setTopicTypeEnum(TopicTypeEnumTextAndPicture);
    }
    self->presentViewController(composer, true);
    if (auto* text = qobject_cast<PublishPostsViewController*>(composer)) text->setPublishPostsSuccesActionBlock(refresh);
    if (auto* voice = qobject_cast<PublishVoiceViewController*>(composer)) voice->setPublishPostsSuccesActionBlock(refresh);
  });
}

// Over the empty view the button lives on the overlay; in every other state over the list.
void FansViewController::placePublishPostsView() {
  if (!publishButton_ || !preloadViewController_) return;
  const bool onOverlay = preloadViewController_->type() == PreloadTypeEnumEmpty;
  publishButton_->place(onOverlay ? preloadViewController_->view() : view(), onOverlay);
}
