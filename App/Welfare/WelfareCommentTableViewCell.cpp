#include "App/Welfare/WelfareCommentTableViewCell.h"

#include "App/Widgets/DynamicCollectionViewCell.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kWelfareCommentMargin = 15;
constexpr int kWelfareCommentAvatar = 36;
constexpr int kWelfareCommentBadgeWidth = 30;
constexpr int kWelfareCommentBadgeHeight = 18;

QSpacerItem* welfareCommentSpace(qreal height) {
  return new QSpacerItem(0, qRound(height), QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QHBoxLayout* welfareCommentInset(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kWelfareCommentMargin, 0, kWelfareCommentMargin, 0);
  row->addWidget(widget);
  return row;
}
}  // namespace

WelfareCommentTableViewCell::WelfareCommentTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kWelfareCommentAvatar, kWelfareCommentAvatar);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(avatarImageView_, QColor(0xE5, 0xE5, 0xE5));
  View::layer(avatarImageView_)->setCornerRadius(kWelfareCommentAvatar / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  nicknameLable_ = new Label;
  nicknameLable_->setFont(Font::system(14, QFont::Medium));
  nicknameLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  honoraryTitleImageView_->setFixedSize(32, 14);
  dateLable_ = new Label;
  dateLable_->setFont(Font::system(11));
  dateLable_->setTextColor(QColor(0x8D, 0x8D, 0x8D));
  sourceLable_ = new Label;
  sourceLable_->setFont(Font::system(11));
  sourceLable_->setTextColor(QColor(0x8D, 0x8D, 0x8D));
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(5);
  nameRow->addWidget(nicknameLable_);
  nameRow->addWidget(honoraryTitleImageView_);
  nameRow->addStretch(1);
  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(8);
  timeRow->addWidget(dateLable_);
  timeRow->addWidget(sourceLable_);
  timeRow->addStretch(1);
  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  names->addLayout(nameRow);
  names->addLayout(timeRow);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(kWelfareCommentMargin, 0, kWelfareCommentMargin, 0);
  head->setSpacing(10);
  head->addWidget(avatarImageView_);
  head->addLayout(names, 1);

  contentLable_ = new Label;
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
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

  lineView_ = new QWidget;
  lineView_->setFixedHeight(1);
  View::setBackgroundColor(lineView_, QColor(0xEE, 0xEE, 0xEE));

  column_ = new QVBoxLayout(contentView());
  column_->setContentsMargins(0, 12, 0, 0);
  column_->setSpacing(0);
  contentSpacer_ = welfareCommentSpace(0);
  imageViewSpacer_ = welfareCommentSpace(0);
  collectionSpacer_ = welfareCommentSpace(0);
  bottomSpacer_ = welfareCommentSpace(collectionToBottomSpace_);
  column_->addLayout(head);
  column_->addItem(contentSpacer_);
  column_->addLayout(welfareCommentInset(contentLable_));
  column_->addItem(imageViewSpacer_);
  column_->addLayout(welfareCommentInset(contentImageView_));
  column_->addItem(collectionSpacer_);
  column_->addLayout(welfareCommentInset(strip_));
  column_->addItem(bottomSpacer_);
  column_->addLayout(welfareCommentInset(lineView_));

  auto* pictureTap = new TapGestureRecognizer(this);
  pictureTap->attachTo(contentImageView_);
  pictureTap->addTarget([this](GestureRecognizer*) { tapContentImage(); });
  applySpaces();
}

void WelfareCommentTableViewCell::setPosts(std::shared_ptr<Posts> posts) {
  if (!posts) return;
  posts_ = std::move(posts);
  applyPosts();
}

void WelfareCommentTableViewCell::applyPosts() {
  const Posts& post = *posts_;
  const std::shared_ptr<LoginNetRespondBean>& publisher = post.publisher();
  if (publisher) {
    avatarImageView_->setImageWithURL(QUrl(publisher->userIcon()));
    nicknameLable_->setText(publisher->nickname());
    honoraryTitleImageView_->setImage(Image::imageNamed(NMImageHelper::honoraryImageFile(publisher->level())));
  } else {
    avatarImageView_->cancelCurrentImageLoad();
    avatarImageView_->setImage(QImage());
    nicknameLable_->setText(QString());
    honoraryTitleImageView_->setImage(QImage());
  }
  sourceLable_->setText(post.source());
  dateLable_->setText(ProjectHelper::formatTimeFromCurrentTimeInterval(post.time(), QStringLiteral("MM-dd HH:mm")));
  const bool noText = isEmpty::isEmpty(post.content());
  contentLable_->setText(post.content());
  contentLable_->setHidden(noText);
  contentSpace_ = noText ? 0 : 13;

  const QList<std::shared_ptr<Album>>& pictures = post.imageAlbumList();
  const qsizetype count = pictures.size();
  pictureNum_->setText(QString::number(count));
  pictureNumBGView_->setHidden(count < 3);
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
  const QString single = count == 1 && pictures.first() ? pictures.first()->smallImageUrl() : QString();
  if (single.isEmpty()) {
    contentImageView_->cancelCurrentImageLoad();
    contentImageView_->setImage(QImage());
  } else {
    contentImageView_->setImageWithURL(QUrl(single));
  }
  applySpaces();
  collectionView_->reloadData();
}

void WelfareCommentTableViewCell::setIsLast(bool isLast) {
  isLast_ = isLast;
  lineView_->setHidden(isLast);
  collectionToBottomSpace_ = isLast ? 16 : 26;
  applySpaces();
}

void WelfareCommentTableViewCell::setShowHonoraryTitle(bool show) {
  showHonoraryTitle_ = show;
  honoraryTitleImageView_->setHidden(!show);
}

void WelfareCommentTableViewCell::applySpaces() {
  contentSpacer_->changeSize(0, qRound(contentSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  imageViewSpacer_->changeSize(0, qRound(imageViewSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  collectionSpacer_->changeSize(0, qRound(collectionSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  bottomSpacer_->changeSize(0, qRound(collectionToBottomSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  contentImageView_->setFixedHeight(qRound(imageViewHeight_));
  contentImageView_->setHidden(imageViewHeight_ <= 0);
  strip_->setFixedHeight(qRound(collectionHeight_));
  strip_->setHidden(collectionHeight_ <= 0);
  column_->invalidate();
  contentView()->updateGeometry();
  updateGeometry();
}

bool WelfareCommentTableViewCell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == strip_ && event->type() == QEvent::Resize) {
    collectionView_->setGeometry(strip_->rect());
    pictureNumBGView_->setGeometry(strip_->width() - kWelfareCommentBadgeWidth - 5, strip_->height() - kWelfareCommentBadgeHeight - 5,
                                   kWelfareCommentBadgeWidth, kWelfareCommentBadgeHeight);
    pictureNum_->setGeometry(pictureNumBGView_->rect());
    pictureNumBGView_->raise();
  }
  return TableViewCell::eventFilter(watched, event);
}

int WelfareCommentTableViewCell::collectionViewNumberOfItemsInSection(CollectionView*, int) { return 2; }

CollectionViewCell* WelfareCommentTableViewCell::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                                      const IndexPath& indexPath) {
  auto* cell = static_cast<DynamicCollectionViewCell*>(collectionView->dequeueReusableCellWithReuseIdentifier(
      QString::fromLatin1(DynamicCollectionViewCell::kIdentifier), indexPath));
  if (posts_ && posts_->imageAlbumList().size() > 1 && indexPath.item() < posts_->imageAlbumList().size()) {
    const std::shared_ptr<Album>& album = posts_->imageAlbumList().at(indexPath.item());
    cell->setUrl(album ? album->smallImageUrl() : QString());
  }
  return cell;
}

QSizeF WelfareCommentTableViewCell::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath&) {
  return QSizeF((collectionView->width() - kStripSpacing) / 2, kStripHeight);
}

void WelfareCommentTableViewCell::collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) {
  if (!tapContentImageActionBlock_ || !posts_) return;
  auto* item = static_cast<DynamicCollectionViewCell*>(collectionView->cellForItemAtIndexPath(indexPath));
  if (!item) return;
  const QRectF itemFrame = collectionView->frameForItemAtIndexPath(indexPath);
  const QPointF origin = collectionView->mapTo(collectionView->window(), QPoint(0, 0));
  const QRectF rect(origin + itemFrame.topLeft() - QPointF(0, kNavigationBarOffset), itemFrame.size());
  tapContentImageActionBlock_(item->contentImageView(), posts_, indexPath.item(), rect);
}

void WelfareCommentTableViewCell::tapContentImage() {
  if (!tapContentImageActionBlock_ || !posts_) return;
  const QPointF origin = contentImageView_->mapTo(contentImageView_->window(), QPoint(0, 0));
  const QRectF rect(origin - QPointF(0, kNavigationBarOffset), QSizeF(contentImageView_->size()));
  tapContentImageActionBlock_(contentImageView_, posts_, 0, rect);
}
