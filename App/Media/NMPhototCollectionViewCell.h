#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "Platform/UI/CollectionViewCell.h"

#include <QPointer>

#include <memory>

class ImageView;
class LocalPhotoThumbnailLoader;

// One photo of the picker's grid: the square thumbnail, a badge that shows whether the photo is
// marked, and a light veil over a marked photo. Setting the photo again (every reload does) makes
// the badge and the veil follow its mark.
class NMPhototCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("NMPhototCollectionViewCell");
  static constexpr int kBadgeSide = 24;

  explicit NMPhototCollectionViewCell(LocalPhotoThumbnailLoader* loader, QWidget* parent = nullptr);
  ~NMPhototCollectionViewCell() override;

  std::shared_ptr<LocalPhoto> localPhoto() const { return localPhoto_; }
  // `pixelSide` is the thumbnail's side in device pixels, as the grid draws it.
  void setLocalPhoto(const std::shared_ptr<LocalPhoto>& localPhoto, int pixelSide);

  ImageView* photoImageView() const { return photoImageView_; }
  ImageView* selectedTagImageView() const { return selectedTagImageView_; }
  QWidget* maskView() const { return maskView_; }

  void prepareForReuse() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showThumbnail(int pixelSide);
  void cancelThumbnailLoad();

  QPointer<LocalPhotoThumbnailLoader> loader_;
  std::shared_ptr<LocalPhoto> localPhoto_;
  PhotoAsset shownAsset_;
  int shownPixelSide_ = 0;
  quint64 ticket_ = 0;
  ImageView* photoImageView_;
  ImageView* selectedTagImageView_;
  QWidget* maskView_;
};
