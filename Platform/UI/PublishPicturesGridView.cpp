/*
 * Lays out the chosen pictures as square tiles, three to a row by the width formula, followed by
 * an add tile while there is room for more. The view is its own data source and delegate:
 * setPictures replaces the list and reloads, and the collection callbacks then derive counts,
 * cells and sizes from pictures_. Thumbnails are cached by file path, and taps go out through two
 * optional blocks.
 */
#include "Platform/UI/PublishPicturesGridView.h"

#include "Platform/UI/PublishPostsAddImageCollectionViewCell.h"
#include "Platform/UI/PublishPostsImageCollectionViewCell.h"

#include <QSet>

#include <cmath>

int PublishPicturesGridView::numberOfTiles(int pictures) {
  if (pictures <= 0) return 1;
  if (pictures >= kMaxPictures) return kMaxPictures;
  return pictures + 1;
}

// The add tile sits just after the last picture: with 2 pictures and room left, index 2 is the add
// tile and 0 and 1 are pictures. A full grid has none.
bool PublishPicturesGridView::isAddTile(int index, int pictures) {
  return pictures < kMaxPictures && index >= qMax(0, pictures);
}

int PublishPicturesGridView::pickerMaximum(int pictures) { return qMax(0, kMaxPictures - pictures); }

// Three tiles and the two gaps between them take gridWidth + kSpacing - 6, so a row of three fits
// while kSpacing is at most 6. The floor of 1 keeps the side positive when the grid has little or
// no width.
qreal PublishPicturesGridView::tileSide(qreal gridWidth) { return qMax<qreal>(1, (gridWidth - kSpacing) / 3 - 2); }

PublishPicturesGridView::PublishPicturesGridView(QWidget* parent) : CollectionView(parent) {
  registerClass(PublishPostsImageCollectionViewCell::kReuseIdentifier,
                [] { return new PublishPostsImageCollectionViewCell; });
  registerClass(PublishPostsAddImageCollectionViewCell::kReuseIdentifier,
                [] { return new PublishPostsAddImageCollectionViewCell; });
  // Set before the reload below, which needs them to learn of the add tile.
  setDataSource(this);
  setDelegate(this);
  // The add tile shows before any picture is handed over.
  reloadData();
}

void PublishPicturesGridView::setPictures(const QList<PhotoAsset>& pictures) {
  pictures_ = pictures;
  // Only thumbnails of pictures that left the list are dropped, so adding or removing one picture
  // does not load the others again.
  QSet<QString> held;
  for (const PhotoAsset& picture : pictures_) held.insert(picture.filePath());
  for (auto it = thumbnails_.begin(); it != thumbnails_.end();) {
    if (held.contains(it.key()))
      ++it;
    else
      it = thumbnails_.erase(it);
  }
  reloadData();
}

QRect PublishPicturesGridView::tileRectInView(int index, const QWidget* view) const {
  const QRectF frame = frameForItemAtIndexPath(IndexPath{0, index});
  // Goes through window coordinates, so `view` need not be an ancestor of the grid; with a null
  // `view` the result stays in window coordinates.
  const QPoint topLeft = contentView()->mapTo(window(), frame.topLeft().toPoint());
  const QPoint inView = view ? view->mapFrom(window(), topLeft) : topLeft;
  return QRect(inView, frame.size().toSize());
}

QImage PublishPicturesGridView::thumbnailForPicture(int index) {
  if (index < 0 || index >= pictures_.size()) return {};
  const PhotoAsset& picture = pictures_.at(index);
  auto found = thumbnails_.constFind(picture.filePath());
  if (found != thumbnails_.constEnd()) return found.value();
  // The side is in device pixels, rounded up so the thumbnail is not smaller than its tile: 106.3
  // at a scale of 1.5 is 159.45, which gives 160.
  const int pixelSide = int(std::ceil(tileSide(width()) * devicePixelRatioF()));
  const QImage thumbnail = picture.image(qMax(1, pixelSide));
  thumbnails_.insert(picture.filePath(), thumbnail);
  return thumbnail;
}

int PublishPicturesGridView::collectionViewNumberOfItemsInSection(CollectionView*, int) {
  return numberOfTiles(int(pictures_.size()));
}

CollectionViewCell* PublishPicturesGridView::collectionViewCellForItemAtIndexPath(CollectionView*,
                                                                                  const IndexPath& indexPath) {
  if (isAddTile(indexPath.row, int(pictures_.size())))
    return dequeueReusableCellWithReuseIdentifier(PublishPostsAddImageCollectionViewCell::kReuseIdentifier, indexPath);
  // The cast relies on the constructor registering this identifier with this cell class; the two
  // must change together.
  auto* cell = static_cast<PublishPostsImageCollectionViewCell*>(
      dequeueReusableCellWithReuseIdentifier(PublishPostsImageCollectionViewCell::kReuseIdentifier, indexPath));
  cell->setPublishImage(thumbnailForPicture(indexPath.row));
  return cell;
}

QSizeF PublishPicturesGridView::collectionViewSizeForItemAtIndexPath(CollectionView*, const IndexPath&) {
  const qreal side = tileSide(width());
  return QSizeF(side, side);
}

QMarginsF PublishPicturesGridView::collectionViewInsetForSectionAtIndex(CollectionView*, int) { return {}; }

qreal PublishPicturesGridView::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView*, int) {
  return kSpacing;
}

qreal PublishPicturesGridView::collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView*, int) {
  return kSpacing;
}

void PublishPicturesGridView::collectionViewDidSelectItemAtIndexPath(CollectionView*, const IndexPath& indexPath) {
  if (isAddTile(indexPath.row, int(pictures_.size())) || pictures_.isEmpty()) {
    if (addActionBlock_) addActionBlock_();
    return;
  }
  if (pictureActionBlock_) pictureActionBlock_(indexPath.row);
}
