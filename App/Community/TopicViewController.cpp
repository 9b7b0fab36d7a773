#include "App/Community/TopicViewController.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/SimpleToast.h"
#include "App/Widgets/TipRoad.h"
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
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {

// A post of two lines with one picture, until a row is measured.
constexpr qreal kEstimatedTopicPostHeight = 10 + DynamicPostHeaderView::kHeight + 13 + 2 * 20 + 9 +
                                            PostPicturesView::kSinglePictureHeight + 50;

template <class Screen>
Screen* instantiateTopicFeedScreen(const QString& identifier) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
  auto* typed = qobject_cast<Screen*>(screen);
  if (!typed) delete screen;
  return typed;
}

}  // namespace

TopicViewController::TopicViewController(QObject* parent) : ViewController(parent) {}

TopicViewController::~TopicViewController() {
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

QString TopicViewController::publishImageNameForTopicType(qint64 topicType) {
  switch (topicType) {
    case TopicTypeEnumTextAndPicture:
    case TopicTypeEnumTextAndPictureWithoutWeibo: return QStringLiteral("publish_posts_n.png");
    case TopicTypeEnumVoice: return QStringLiteral("publish_voice.png");
    default: return QString();
  }
}

QList<std::shared_ptr<DynamicDetailedlyViewModel>> TopicViewController::topicList() const {
  return viewModel_ ? viewModel_->topicList() : QList<std::shared_ptr<DynamicDetailedlyViewModel>>{};
}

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
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), QColor(0xF2, 0xF2, 0xF2));
  if (!playerController_) playerController_ = &PlayerController::sharedInstance();
  setUpDetailButton();

  contentView_ = new QWidget;
  auto* page = new QVBoxLayout(view());
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(contentView_);
  tableView_ = new TableView;
  auto* column = new QVBoxLayout(contentView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);
  View::setBackgroundColor(tableView_, QColor(0xF2, 0xF2, 0xF2));

  QPointer<TopicViewController> self(this);
  refreshHeader_ = new RefreshHeader(tableView_, [self] {
    if (self) self->requestPage(ListRequestDirectionEnumRefresh);
  });
  loadMoreFooter_ = new LoadMoreFooter(tableView_, [self] {
    if (self) self->requestPage(ListRequestDirectionEnumMore);
  });
  loadMoreFooter_->setVisible(false);

  viewModel_ = new TopicViewModel(this);

  tableView_->registerClass(QString::fromLatin1(DynamicTableViewCell::kIdentifier), [] { return new DynamicTableViewCell; });
  PlayerController* player = playerController_;
  tableView_->registerClass(QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier),
                            [player] { return new DynamicVoiceTableViewCell(player); });
  DynamicFeedRows::registerEmptyCell(tableView_);
  tableView_->setEstimatedRowHeight(kEstimatedTopicPostHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(contentView_, this);
  if (preloadViewController_->reloadButton())
    preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [self](Control*) {
      if (!self) return;
      self->preloadViewController_->setType(PreloadTypeEnumLoading);
      self->requestPage(ListRequestDirectionEnumRefresh);
    }, this);
  // Never the cache of an empty id: the cache would make an entry for it.
  const bool cached = !topicPostsID_.isEmpty() &&
                      CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumTopicPostsList, topicPostsID_);
  preloadViewController_->setType(cached ? PreloadTypeEnumContent : PreloadTypeEnumLoading);

  publishPostsButton_ = new Button(view());
  publishPostsButton_->setImage(Image::imageNamed(QStringLiteral("publish_posts_n.png")), ControlStateNormal);
  publishPostsButton_->setImage(Image::imageNamed(QStringLiteral("publish_posts_n.png")), ControlStateHighlighted);
  publishPostsButton_->setFixedSize(kPublishButtonSize, kPublishButtonSize);
  publishPostsButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->presentComposer();
  }, this);

  setUpPostActions();
  subscribeToAnswers();
  viewModel_->requestTopicCommand().executing().observe(this, [self](const bool& executing) {
    if (self && self->tableView_) View::setUserInteractionEnabled(self->tableView_, !executing);
  });
  applyTopicPostsID();
  applyTopicPostsName();
  applyTopicType();
}

void TopicViewController::setUpDetailButton() {
  topicDetailButton_ = new Button;
  topicDetailButton_->setImage(Image::imageNamed(QStringLiteral("title_detail_n.png")), ControlStateNormal);
  topicDetailButton_->setImage(Image::imageNamed(QStringLiteral("title_detail_h.png")), ControlStateHighlighted);
  topicDetailButton_->setFixedSize(kDetailButtonSide, kDetailButtonSide);
  QPointer<TopicViewController> self(this);
  topicDetailButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (!self || !self->navigationController() || !self->viewModel_) return;
    auto* detail = instantiateTopicFeedScreen<TopicDetailViewController>(QStringLiteral("TopicDetailActivity"));
    if (!detail) return;
    detail->setTopicID(self->viewModel_->topicPostsID());
    self->navigationController()->pushViewController(detail, true);
  }, this);
  navigationItem()->setRightBarButtonItem(new BarButtonItem(topicDetailButton_, this));
}

void TopicViewController::setUpPostActions() {
  postActions_ = new PostActions(this, playerController_);
  postActions_->setReportsFromDetail(true);
  QPointer<TopicViewController> self(this);
  postActions_->setOpenDetailBlock([self](const PostActions::Item& item, bool showCommentView) -> DetailViewController* {
    return self ? self->pushDetailViewControllerWithPosts(item->posts(), showCommentView) : nullptr;
  });
  postActions_->setReloadRowsBlock([self] {
    if (self) self->tableView_->reloadData();
  });
  // The cache and the tip road put the user on the post's tippers (a pinned copy included).
  postActions_->tipRoad()->setTipSucceededBlock([self](const std::shared_ptr<Posts>&) {
    if (!self) return;
    self->viewModel_->cacheFromTopicList();
    self->reloadRows();
  });
}

void TopicViewController::subscribeToAnswers() {
  QPointer<TopicViewController> self(this);
  OwnerBinding::bind(this, viewModel_->requestTopicCommand().values()).subscribe([self](const auto&) {
    if (!self) return;
    self->preloadViewController_->setType(self->viewModel_->topicList().isEmpty() ? PreloadTypeEnumEmpty
                                                                                  : PreloadTypeEnumContent);
    if (self->playerController_) self->playerController_->stop();
    self->publishPostsButton_->show();
    self->publishPostsButton_->raise();
    self->endRefreshing();
    self->reloadRows();
  });
  OwnerBinding::bind(this, viewModel_->requestTopicCommand().errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    self->preloadViewController_->setType(PreloadTypeEnumReload);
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
  if (!viewModel_ || viewModel_->topicPostsID().isEmpty()) {
    endRefreshing();
    return;
  }
  viewModel_->requestTopicCommand().execute(direction);
  viewModel_->requestTopTopicCommand().execute(0);
}

void TopicViewController::endRefreshing() {
  if (refreshHeader_) refreshHeader_->endRefreshing();
  if (loadMoreFooter_) loadMoreFooter_->endRefreshing();
}

void TopicViewController::reloadRows() {
  if (!tableView_ || !viewModel_) return;
  if (loadMoreFooter_) loadMoreFooter_->setVisible(!viewModel_->topicList().isEmpty() && !viewModel_->isLastPage());
  tableView_->reloadData();
}

void TopicViewController::applyTopicPostsID() {
  if (!viewModel_ || topicPostsID_.isEmpty()) return;
  viewModel_->setTopicPostsID(topicPostsID_);
  requestPage(ListRequestDirectionEnumRefresh);
}

void TopicViewController::applyTopicPostsName() {
  if (!isViewLoaded() || topicPostsName_.isEmpty()) return;
  navigationItem()->setTitle(QStringLiteral("#%1#").arg(topicPostsName_));
}

void TopicViewController::applyTopicType() {
  if (!publishPostsButton_) return;
  const QString name = publishImageNameForTopicType(topicType_);
  if (name.isEmpty()) return;
  publishPostsButton_->setImage(Image::imageNamed(name), ControlStateNormal);
  publishPostsButton_->setImage(Image::imageNamed(name), ControlStateHighlighted);
}

void TopicViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!viewModel_) return;
  // Back from a detail or a composer: what the cache holds now.
  if (!viewModel_->topicPostsID().isEmpty()) viewModel_->cacheFromTopicList();
  reloadRows();
}

void TopicViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (playerController_) playerController_->stop();
}

void TopicViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  if (!publishPostsButton_) return;
  publishPostsButton_->move(view()->width() - kPublishButtonRight - kPublishButtonSize,
                            view()->height() - kPublishButtonBottom - kPublishButtonSize);
  publishPostsButton_->raise();
}

void TopicViewController::doubleTapAction() {
  if (refreshHeader_) refreshHeader_->beginRefreshing();
}

std::shared_ptr<DynamicDetailedlyViewModel> TopicViewController::itemAt(int row) const {
  const auto list = topicList();
  return row >= 0 && row < list.size() ? list.at(row) : nullptr;
}

int TopicViewController::tableViewNumberOfRowsInSection(TableView*, int) { return int(topicList().size()); }

TableViewCell* TopicViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->dequeueReusableCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item), indexPath),
              indexPath.row, true);
}

TableViewCell* TopicViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return nullptr;
  return fill(tableView->sizingCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*item)), indexPath.row,
              false);
}

qreal TopicViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  return item ? DynamicFeedRows::rowHeight(*item) : 0;
}

TableViewCell* TopicViewController::fill(TableViewCell* cell, int row, bool withBlocks) {
  const auto item = itemAt(row);
  // A topic's own posts: their topic button does nothing here.
  PostActions::CellActions actions;
  actions.topic = false;
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(DynamicDetailedlyTypeEnumReward);
    text->setViewModel(item);
    if (withBlocks) postActions_->wireTextCell(text, actions);
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    voice->setViewModel(item);
    if (withBlocks) postActions_->wireVoiceCell(voice, actions);
  }
  return cell;
}

void TopicViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (const auto item = itemAt(indexPath.row)) postActions_->openDetail(item, false);
}

DetailViewController* TopicViewController::pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts,
                                                                            bool showCommentView) {
  auto* detail = instantiateTopicFeedScreen<DetailViewController>(QStringLiteral("DetailActivity"));
  if (!detail) return nullptr;
  if (!navigationController()) {
    delete detail;
    return nullptr;
  }
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromTopicPosts(posts));
  detail->setNeedShowCommentView(showCommentView);
  navigationController()->pushViewController(detail, true);
  return detail;
}

// The composer of the topic's kind, behind the login gate; a post sent refreshes through the header.
void TopicViewController::presentComposer() {
  const qint64 type = topicType_;
  if (type != TopicTypeEnumTextAndPicture && type != TopicTypeEnumTextAndPictureWithoutWeibo &&
      type != TopicTypeEnumVoice)
    return;
  QPointer<TopicViewController> self(this);
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [self, type] {
    if (!self) return;
    const auto refresh = [self] {
      if (self) self->doubleTapAction();
    };
    if (type == TopicTypeEnumVoice) {
      auto* voice = instantiateTopicFeedScreen<PublishVoiceViewController>(QStringLiteral("PublishVoiceActivity"));
      if (!voice) return;
      voice->setTopicTitleEnum(TopicTitleEnumFixed);
      voice->setTopicName(self->topicPostsName_);
      voice->setTopicId(self->topicPostsID_);
      voice->setPublishPostsSuccesActionBlock(refresh);
      self->presentViewController(voice, true);
      return;
    }
    auto* text = instantiateTopicFeedScreen<PublishPostsViewController>(QStringLiteral("PublishPostsActivity"));
    if (!text) return;
    // Only a topic mirrored to Weibo offers the mirror.
    if (type == TopicTypeEnumTextAndPicture) text->setShowSyncWeibo(true);
    text->setTopicTitleEnum(TopicTitleEnumFixed);
    text->setTopicName(self->topicPostsName_);
    text->setTopicId(self->topicPostsID_);
    text->setTopicTypeEnum(type);
    text->setPublishPostsSuccesActionBlock(refresh);
    self->presentViewController(text, true);
  });
}
