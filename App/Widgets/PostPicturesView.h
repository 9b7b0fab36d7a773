#pragma once

#include "Platform/UI/CollectionView.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

class Album;
class ImageView;
class Label;
class QSpacerItem;

// The pictures of a post in a list row: none, one large picture, or the first two side by side with
// the count on a badge from three on. It keeps the space above whichever shows, so a row only puts
// it below its text. A tap on a picture runs the tap block with the picture's view, its index and its
// frame in window points less the 64 of the bars (where the photo browser grows it from).
class PostPicturesView : public QWidget, private CollectionViewDataSource, private CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr qreal kSinglePictureHeight = 231;
  static constexpr qreal kStripHeight = 170;
  static constexpr qreal kStripSpacing = 5;
  static constexpr int kPictureNumBadgeWidth = 30;
  static constexpr int kPictureNumBadgeHeight = 18;
  // Window points above the screens' content: a picture's frame for the photo browser leaves them out.
  static constexpr qreal kNavigationBarOffset = 64;

  using TapBlock = std::function<void(ImageView* imageView, int index, const QRectF& rect)>;

  explicit PostPicturesView(QWidget* parent = nullptr);

  // `belowText`: a text stands above, so a single picture keeps 9 points from it instead of 13.
  void setPictures(QList<std::shared_ptr<Album>> pictures, bool belowText);
  void setTapBlock(TapBlock block) { tapBlock_ = std::move(block); }

  ImageView* contentImageView() const { return contentImageView_; }
  CollectionView* collectionView() const { return collectionView_; }
  Label* pictureNum() const { return pictureNum_; }
  QWidget* pictureNumBGView() const { return pictureNumBGView_; }
  qreal imageViewSpace() const { return imageViewSpace_; }
  qreal imageViewHeight() const { return imageViewHeight_; }
  qreal collectionSpace() const { return collectionSpace_; }
  qreal collectionHeight() const { return collectionHeight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  void applySpaces();
  void tapContentImage();

  QList<std::shared_ptr<Album>> pictures_;
  TapBlock tapBlock_;
  qreal imageViewSpace_ = 0;
  qreal imageViewHeight_ = 0;
  qreal collectionSpace_ = 0;
  qreal collectionHeight_ = 0;
  ImageView* contentImageView_ = nullptr;
  QWidget* strip_ = nullptr;
  CollectionView* collectionView_ = nullptr;
  QWidget* pictureNumBGView_ = nullptr;
  Label* pictureNum_ = nullptr;
  QSpacerItem* imageViewSpacer_ = nullptr;
  QSpacerItem* collectionSpacer_ = nullptr;
};
