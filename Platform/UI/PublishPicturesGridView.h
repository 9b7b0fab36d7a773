#pragma once

#include "Platform/Device/PhotoAsset.h"
#include "Platform/UI/CollectionView.h"

#include <QHash>
#include <QImage>
#include <QList>

#include <functional>

// The grid of the pictures picked for a post or a feedback, with an add tile after them while fewer
// than kMaxPictures are held: 0 pictures show the add tile alone, 1 to 8 the pictures and the add
// tile, 9 the pictures only. Tiles are square, (width − 5) / 3 − 2 points a side, 5 points apart,
// three to a row. The grid only shows and reports: choosing the add tile (or any tile while no
// picture is held) runs addActionBlock, choosing a picture runs pictureActionBlock with its index;
// the screen keeps the list and hands every new version to setPictures().
class PublishPicturesGridView : public CollectionView, public CollectionViewDataSource, public CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxPictures = 9;
  static constexpr qreal kSpacing = 5;

  // How many tiles `pictures` held give, and whether tile `index` is the add tile.
  static int numberOfTiles(int pictures);
  static bool isAddTile(int index, int pictures);
  // How many more pictures the picker may hand over.
  static int pickerMaximum(int pictures);
  static qreal tileSide(qreal gridWidth);

  explicit PublishPicturesGridView(QWidget* parent = nullptr);

  QList<PhotoAsset> pictures() const { return pictures_; }
  // Reloads the grid; thumbnails of pictures shown before are kept.
  void setPictures(const QList<PhotoAsset>& pictures);

  void setAddActionBlock(std::function<void()> block) { addActionBlock_ = std::move(block); }
  void setPictureActionBlock(std::function<void(int index)> block) { pictureActionBlock_ = std::move(block); }

  // The tile at `index` in the coordinates of `view` (the screen's view, where a zoom view is laid
  // over it).
  QRect tileRectInView(int index, const QWidget* view) const;
  // The thumbnail a picture tile shows: the whole picture, its longer side no longer than the tile
  // in device pixels.
  QImage thumbnailForPicture(int index);

  // ---- the grid's own data source and delegate ----
  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                           const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;

 private:
  QList<PhotoAsset> pictures_;
  QHash<QString, QImage> thumbnails_;
  std::function<void()> addActionBlock_;
  std::function<void(int)> pictureActionBlock_;
};
