/*
 * Turns a post's list of pictures into spaces and heights, and applies these to one column that
 * holds both the large picture and the strip. setPictures picks the numbers by count, applySpaces
 * writes them into spacers and widgets, and the reload then asks this object, as data source and
 * delegate, for the strip's cells. A height of 0 hides its part, so at most one of the two shows.
 * Taps from either part end in the same block, with a frame worked out from window coordinates.
 */
#include "App/Widgets/PostPicturesView.h"

#include "App/Widgets/DynamicCollectionViewCell.h"
#include "CoreLib/Models/Album.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QEvent>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Starts at zero height; applySpaces gives it its real one. The Fixed policy keeps the column from
// stretching it.
QSpacerItem* pictureSpace() { return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed); }
}  // namespace

PostPicturesView::PostPicturesView(QWidget* parent) : QWidget(parent) {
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
  // The strip has no layout of its own, so its children are placed from its resize events in
  // eventFilter.
  strip_->installEventFilter(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  imageViewSpacer_ = pictureSpace();
  collectionSpacer_ = pictureSpace();
  column->addItem(imageViewSpacer_);
  column->addWidget(contentImageView_);
  column->addItem(collectionSpacer_);
  column->addWidget(strip_);

  auto* pictureTap = new TapGestureRecognizer(this);
  pictureTap->attachTo(contentImageView_);
  pictureTap->addTarget([this](GestureRecognizer*) { tapContentImage(); });
  // Run once with no pictures, so a new view starts hidden and takes no room.
  applySpaces();
}

// Replaces all that an earlier post left, so a row can be reused. One picture takes 9 + 231 = 240
// points below a text, or 13 + 231 = 244 without one; two or more take 8 + 170 = 178; none takes
// 0.
void PostPicturesView::setPictures(QList<std::shared_ptr<Album>> pictures, bool belowText) {
  pictures_ = std::move(pictures);
  const qsizetype count = pictures_.size();
  pictureNum_->setText(QString::number(count));
  pictureNumBGView_->setHidden(count < 3);
  if (count == 0) {
    collectionSpace_ = collectionHeight_ = imageViewSpace_ = imageViewHeight_ = 0;
  } else if (count == 1) {
    collectionSpace_ = collectionHeight_ = 0;
    imageViewSpace_ = belowText ? 9 : 13;
    imageViewHeight_ = kSinglePictureHeight;
  } else {
    collectionSpace_ = 8;
    collectionHeight_ = kStripHeight;
    imageViewSpace_ = imageViewHeight_ = 0;
  }
  // A null album and an album without a small picture both give an empty string here, as does any
  // count other than one.
  const QString single = count == 1 && pictures_.first() ? pictures_.first()->smallImageUrl() : QString();
  if (single.isEmpty()) {
    // The running load is cancelled before the image is cleared, so a picture requested for an
    // earlier post does not turn up in this one.
    contentImageView_->cancelCurrentImageLoad();
    contentImageView_->setImage(QImage());
  } else {
    contentImageView_->setImageWithURL(QUrl(single));
  }
  // The spaces come before the reload: the cells' width follows from the collection's width, which
  // the strip's resize sets.
  applySpaces();
  collectionView_->reloadData();
}

void PostPicturesView::applySpaces() {
  // changeSize moves nothing by itself; Qt uses the new size only after the layout has been
  // invalidated, which happens below.
  imageViewSpacer_->changeSize(0, qRound(imageViewSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  collectionSpacer_->changeSize(0, qRound(collectionSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  contentImageView_->setFixedHeight(qRound(imageViewHeight_));
  contentImageView_->setHidden(imageViewHeight_ <= 0);
  strip_->setFixedHeight(qRound(collectionHeight_));
  strip_->setHidden(collectionHeight_ <= 0);
  // With no picture the view takes no room in its row at all.
  setHidden(pictures_.isEmpty());
  // Placed now, not on the next pass of the event loop: a row is measured and drawn at once, and
  // the view keeps its size from row to row while what it holds moves.
  layout()->invalidate();
  layout()->activate();
  // Tells the layout around this view that its size hint may have changed.
  updateGeometry();
}

bool PostPicturesView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == strip_ && event->type() == QEvent::Resize) {
    // The strip fills its place; the count badge sits in its bottom right corner.
    collectionView_->setGeometry(strip_->rect());
    const QSize badge(kPictureNumBadgeWidth, kPictureNumBadgeHeight);
    // Five points are kept from both edges: in a strip of 345 by 170 the badge of 30 by 18 starts
    // at x = 310, y = 147.
    pictureNumBGView_->setGeometry(
        QRect(QPoint(strip_->width() - badge.width() - 5, strip_->height() - badge.height() - 5), badge));
    pictureNum_->setGeometry(pictureNumBGView_->rect());
    pictureNumBGView_->raise();
  }
  return QWidget::eventFilter(watched, event);
}

// Fixed at two whatever the post holds; with fewer than two pictures the strip is hidden and the
// cells get no new URL.
int PostPicturesView::collectionViewNumberOfItemsInSection(CollectionView*, int) { return 2; }

CollectionViewCell* PostPicturesView::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                          const IndexPath& indexPath) {
  auto* cell = static_cast<DynamicCollectionViewCell*>(collectionView->dequeueReusableCellWithReuseIdentifier(
      QString::fromLatin1(DynamicCollectionViewCell::kIdentifier), indexPath));
  // A null album still sets an empty URL, so a reused cell is not left with the URL of an earlier
  // post.
  if (pictures_.size() > 1 && indexPath.item() < pictures_.size()) {
    const std::shared_ptr<Album>& album = pictures_.at(indexPath.item());
    cell->setUrl(album ? album->smallImageUrl() : QString());
  }
  return cell;
}

QSizeF PostPicturesView::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath&) {
  // Two cells and the gap fill the width exactly: 345 gives (345 - 5) / 2 = 170 for each.
  return QSizeF((collectionView->width() - kStripSpacing) / 2, kStripHeight);
}

void PostPicturesView::collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView,
                                                              const IndexPath& indexPath) {
  if (!tapBlock_) return;
  auto* item = static_cast<DynamicCollectionViewCell*>(collectionView->cellForItemAtIndexPath(indexPath));
  // The block needs the cell's picture view, so a tap without a cell is dropped.
  if (!item) return;
  const QRectF itemFrame = collectionView->frameForItemAtIndexPath(indexPath);
  const QPointF origin = collectionView->mapTo(collectionView->window(), QPoint(0, 0));
  // The item's place is added to the collection's origin in the window, then the bars are taken
  // off. With the origin at (15, 300) and an item at (175, 0), the frame starts at (190, 236).
  const QRectF rect(origin + itemFrame.topLeft() - QPointF(0, kNavigationBarOffset), itemFrame.size());
  tapBlock_(item->contentImageView(), indexPath.item(), rect);
}

void PostPicturesView::tapContentImage() {
  if (!tapBlock_) return;
  const QPointF origin = contentImageView_->mapTo(contentImageView_->window(), QPoint(0, 0));
  const QRectF rect(origin - QPointF(0, kNavigationBarOffset), QSizeF(contentImageView_->size()));
  tapBlock_(contentImageView_, 0, rect);
}
