#include "App/Widgets/DynamicTableViewCell.h"

#include "App/Widgets/DynamicActionBarsView.h"
#include "App/Widgets/DynamicCollectionViewCell.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QColor kDynamicContentColor(0x34, 0x34, 0x34);
const QColor kDynamicTopicColor(0x42, 0xB8, 0xFF);
constexpr int kDynamicSideMargin = 15;

QSpacerItem* fixedSpace(qreal height) {
  return new QSpacerItem(0, qRound(height), QSizePolicy::Minimum, QSizePolicy::Fixed);
}

// A widget of the column inset by the side margins.
QHBoxLayout* insetRow(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kDynamicSideMargin, 0, kDynamicSideMargin, 0);
  row->addWidget(widget);
  return row;
}
}  // namespace

DynamicTableViewCell::DynamicTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  header_ = new DynamicPostHeaderView;

  contentLable_ = new Label;
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(kDynamicContentColor);
  contentLable_->setNumberOfLines(0);
  contentLable_->setLineSpacing(3);

  contentImageView_ = new ImageView;
  contentImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(contentImageView_, QColor(0xF0, 0xF0, 0xF0));
  contentImageView_->setHidden(true);

  strip_ = new QWidget;
  collectionView_ = new CollectionView(strip_);
  collectionView_->setScrollEnabled(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->layout().minimumLineSpacing = kStripSpacing;
  collectionView_->layout().minimumInteritemSpacing = kStripSpacing;
  collectionView_->registerClass(QString::fromLatin1(DynamicCollectionViewCell::kIdentifier),
                                 [] { return new DynamicCollectionViewCell; });
  collectionView_->setDataSource(this);
  collectionView_->setDelegate(this);
  pictureNumBGView_ = new QWidget(strip_);
  View::setBackgroundColor(pictureNumBGView_, QColor(0, 0, 0, 0x80));
  pictureNum_ = new Label(pictureNumBGView_);
  pictureNum_->setFont(Font::system(12));
  pictureNum_->setTextColor(Qt::white);
  pictureNum_->setAlignment(Qt::AlignCenter);
  pictureNumBGView_->setHidden(true);
  strip_->setHidden(true);
  strip_->installEventFilter(this);

  topicButton_ = new Button;
  topicButton_->setTitleFont(Font::system(13));
  topicButton_->setTitleColor(kDynamicTopicColor);
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  topicButton_->setHidden(true);

  bars_ = new DynamicActionBarsView;

  column_ = new QVBoxLayout(contentView());
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  toTopSpacer_ = fixedSpace(toTopSpace_);
  contentSpacer_ = fixedSpace(contentSpace_);
  imageViewSpacer_ = fixedSpace(imageViewSpace_);
  collectionSpacer_ = fixedSpace(collectionSpace_);
  topicSpacer_ = fixedSpace(0);
  topicToBottomSpacer_ = fixedSpace(0);
  column_->addItem(toTopSpacer_);
  column_->addWidget(header_);
  column_->addItem(contentSpacer_);
  column_->addLayout(insetRow(contentLable_));
  column_->addItem(imageViewSpacer_);
  column_->addLayout(insetRow(contentImageView_));
  column_->addItem(collectionSpacer_);
  column_->addLayout(insetRow(strip_));
  column_->addItem(topicSpacer_);
  column_->addLayout(insetRow(topicButton_));
  column_->addItem(topicToBottomSpacer_);
  column_->addWidget(bars_);

  // The band lies over the top of the cell, above the space that a pinned row keeps free for it.
  topView_ = DynamicPostHeaderView::makePinnedBand(contentView());
  applySpaces();

  auto* avatarTap = new TapGestureRecognizer(this);
  avatarTap->attachTo(header_->avatarImageView());
  avatarTap->addTarget([this](GestureRecognizer*) { fire(tapAvatarImageActionBlock_); });
  auto* pictureTap = new TapGestureRecognizer(this);
  pictureTap->attachTo(contentImageView_);
  pictureTap->addTarget([this](GestureRecognizer*) { tapContentImage(); });

  auto wire = [this](Button* button, const ViewModelBlock DynamicTableViewCell::*block) {
    button->addTarget(ControlEventTouchUpInside, [this, block](Control*) { fire(this->*block); }, this);
  };
  wire(bars_->commentButton(), &DynamicTableViewCell::tapCommentActionBlock_);
  wire(bars_->rewardCommentButton(), &DynamicTableViewCell::tapCommentActionBlock_);
  wire(bars_->shareButton(), &DynamicTableViewCell::tapShareActionBlock_);
  wire(bars_->rewardShareButton(), &DynamicTableViewCell::tapShareActionBlock_);
  wire(topicButton_, &DynamicTableViewCell::tapTopicActionBlock_);
  wire(header_->reportButton(), &DynamicTableViewCell::tapReportActionBlock_);
  bars_->rewardButton()->addTarget(ControlEventTouchUpInside, [this](Control*) {
    if (!viewModel_ || DynamicActionBarsView::refusesReward(*viewModel_)) return;
    fire(tapRewardActionBlock_);
  }, this);
}

DynamicTableViewCell::~DynamicTableViewCell() = default;

ImageView* DynamicTableViewCell::avatarImageView() const { return header_->avatarImageView(); }
Label* DynamicTableViewCell::nicknameLable() const { return header_->nicknameLable(); }
Label* DynamicTableViewCell::dateLable() const { return header_->dateLable(); }
Label* DynamicTableViewCell::sourceLable() const { return header_->sourceLable(); }
Button* DynamicTableViewCell::reportButton() const { return header_->reportButton(); }
ImageView* DynamicTableViewCell::honoraryTitleImageView() const { return header_->honoraryTitleImageView(); }
ImageView* DynamicTableViewCell::postSignImageView() const { return header_->postSignImageView(); }
QWidget* DynamicTableViewCell::commentAndShareView() const { return bars_->commentAndShareView(); }
QWidget* DynamicTableViewCell::rewardView() const { return bars_->rewardView(); }
Button* DynamicTableViewCell::commentButton() const { return bars_->commentButton(); }
Button* DynamicTableViewCell::shareButton() const { return bars_->shareButton(); }
Button* DynamicTableViewCell::rewardCommentButton() const { return bars_->rewardCommentButton(); }
Button* DynamicTableViewCell::rewardShareButton() const { return bars_->rewardShareButton(); }
Button* DynamicTableViewCell::rewardButton() const { return bars_->rewardButton(); }
qreal DynamicTableViewCell::commentButtonWidthLayoutConstraint() const { return bars_->commentButtonWidthLayoutConstraint(); }

void DynamicTableViewCell::setViewModel(std::shared_ptr<DynamicDetailedlyViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  applyViewModel();
}

void DynamicTableViewCell::setDynamicDetailedlyType(int type) {
  dynamicDetailedlyType_ = type;
  bars_->showBarForMode(type);
}

void DynamicTableViewCell::applyViewModel() {
  const DynamicDetailedlyViewModel& item = *viewModel_;
  const std::shared_ptr<Posts>& posts = item.posts();
  // A pinned band only in a topic's feed.
  const bool pinned = item.dynamicType() == DynamicTypeEnumTopic && posts && posts->isTop();
  toTopSpace_ = pinned ? DynamicPostHeaderView::kPinnedBandHeight + 10 : 10;
  topView_->setHidden(!pinned);

  header_->applyViewModel(item);

  const bool noText = isEmpty::isEmpty(item.dynamicPostsContent());
  contentLable_->setText(item.dynamicPostsContent());
  contentLable_->setHidden(noText);
  contentSpace_ = noText ? 0 : 13;

  applyPictures();

  const QString topic = QStringLiteral("#%1#").arg(item.topicName());
  topicButton_->setTitle(topic);
  topicButton_->setTitle(topic, ControlStateHighlighted);
  switch (item.dynamicType()) {
    case DynamicTypeEnumStar:
    case DynamicTypeEnumTopic:
      topicButtonHeight_ = 0;
      topicButtonToBottomSpace_ = 0;
      collectionToBottomSpace_ = 50;
      topicButton_->setHidden(true);
      header_->reportButton()->setHidden(item.dynamicType() == DynamicTypeEnumStar);
      break;
    case DynamicTypeEnumFans:
      topicButtonHeight_ = 13;
      topicButtonToBottomSpace_ = 14;
      collectionToBottomSpace_ = 77;
      topicButton_->setHidden(false);
      header_->reportButton()->setHidden(false);
      break;
    default:
      break;
  }

  bars_->applyViewModel(item);
  applySpaces();
}

void DynamicTableViewCell::applyPictures() {
  const QList<std::shared_ptr<Album>>& pictures = viewModel_->imageAlbumList();
  const qsizetype count = pictures.size();
  pictureNum_->setText(QString::number(count));
  pictureNumBGView_->setHidden(count < 3);
  const bool noText = contentSpace_ == 0;
  if (count == 0) {
    collectionSpace_ = collectionHeight_ = imageViewSpace_ = imageViewHeight_ = 0;
  } else if (count == 1) {
    collectionSpace_ = collectionHeight_ = 0;
    imageViewSpace_ = noText ? 13 : 9;
    imageViewHeight_ = kSinglePictureHeight;
  } else {
    collectionSpace_ = 8;
    collectionHeight_ = kStripHeight;
    imageViewSpace_ = imageViewHeight_ = 0;
  }
  if (count == 1) {
    const QString url = pictures.first() ? pictures.first()->smallImageUrl() : QString();
    if (url.isEmpty()) {
      contentImageView_->cancelCurrentImageLoad();
      contentImageView_->setImage(QImage());
    } else {
      contentImageView_->setImageWithURL(QUrl(url));
    }
  } else {
    contentImageView_->cancelCurrentImageLoad();
  }
  collectionView_->reloadData();
}

void DynamicTableViewCell::applySpaces() {
  toTopSpacer_->changeSize(0, qRound(toTopSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  contentSpacer_->changeSize(0, qRound(contentSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  imageViewSpacer_->changeSize(0, qRound(imageViewSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  collectionSpacer_->changeSize(0, qRound(collectionSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Below the pictures: a gap, the topic line and its space, then the bar at the bottom.
  const qreal aboveTopic = collectionToBottomSpace_ - topicButtonHeight_ - topicButtonToBottomSpace_ - DynamicActionBarsView::kHeight;
  topicSpacer_->changeSize(0, qRound(qMax<qreal>(0, aboveTopic)), QSizePolicy::Minimum, QSizePolicy::Fixed);
  topicToBottomSpacer_->changeSize(0, qRound(topicButtonToBottomSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  contentImageView_->setFixedHeight(qRound(imageViewHeight_));
  contentImageView_->setHidden(imageViewHeight_ <= 0);
  strip_->setFixedHeight(qRound(collectionHeight_));
  strip_->setHidden(collectionHeight_ <= 0);
  topicButton_->setFixedHeight(qRound(topicButtonHeight_));
  column_->invalidate();
  contentView()->updateGeometry();
  updateGeometry();
}

void DynamicTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  topView_->setGeometry(0, 0, contentView()->width(), DynamicPostHeaderView::kPinnedBandHeight);
  topView_->raise();
}

bool DynamicTableViewCell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == strip_ && event->type() == QEvent::Resize) {
    // The strip fills its place; the count badge sits in its bottom right corner.
    collectionView_->setGeometry(strip_->rect());
    const QSize badge(kPictureNumBadgeWidth, kPictureNumBadgeHeight);
    pictureNumBGView_->setGeometry(QRect(QPoint(strip_->width() - badge.width() - 5, strip_->height() - badge.height() - 5), badge));
    pictureNum_->setGeometry(pictureNumBGView_->rect());
    pictureNumBGView_->raise();
  }
  return TableViewCell::eventFilter(watched, event);
}

int DynamicTableViewCell::collectionViewNumberOfItemsInSection(CollectionView*, int) { return 2; }

CollectionViewCell* DynamicTableViewCell::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                                const IndexPath& indexPath) {
  auto* cell = static_cast<DynamicCollectionViewCell*>(collectionView->dequeueReusableCellWithReuseIdentifier(
      QString::fromLatin1(DynamicCollectionViewCell::kIdentifier), indexPath));
  if (viewModel_ && viewModel_->imageAlbumList().size() > 1) {
    const std::shared_ptr<Album>& album = viewModel_->imageAlbumList().at(indexPath.item());
    cell->setUrl(album ? album->smallImageUrl() : QString());
  }
  return cell;
}

QSizeF DynamicTableViewCell::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath&) {
  return QSizeF((collectionView->width() - kStripSpacing) / 2, kStripHeight);
}

void DynamicTableViewCell::collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) {
  if (!tapContentImageActionBlock_ || !viewModel_) return;
  auto* item = static_cast<DynamicCollectionViewCell*>(collectionView->cellForItemAtIndexPath(indexPath));
  if (!item) return;
  const QRectF itemFrame = collectionView->frameForItemAtIndexPath(indexPath);
  const QPointF origin = collectionView->mapTo(collectionView->window(), QPoint(0, 0));
  const QRectF rect(origin + itemFrame.topLeft() - QPointF(0, kNavigationBarOffset), itemFrame.size());
  tapContentImageActionBlock_(rect, item->contentImageView(), viewModel_, indexPath.item());
}

void DynamicTableViewCell::tapContentImage() {
  if (!tapContentImageActionBlock_ || !viewModel_) return;
  const QPointF origin = contentImageView_->mapTo(contentImageView_->window(), QPoint(0, 0));
  const QRectF rect(origin - QPointF(0, kNavigationBarOffset), QSizeF(contentImageView_->size()));
  tapContentImageActionBlock_(rect, contentImageView_, viewModel_, 0);
}

void DynamicTableViewCell::fire(const ViewModelBlock& block) const {
  if (block && viewModel_) block(viewModel_);
}
