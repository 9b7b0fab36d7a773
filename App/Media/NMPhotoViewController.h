#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/ViewController.h"

#include <QList>

#include <functional>
#include <memory>

class BarButtonItem;
class Button;
class LocalPhotoThumbnailLoader;
class NavigationBar;

// The app's own photo picker (storyboard "Main", "NMPhotoActivity"), presented modally: the photos
// of the library newest first in a grid of three columns, of which the user marks up to
// maxPhotos(). Confirming dismisses the picker and hands the marked photos, in marking order, to
// tapActionBlock(); the back item dismisses it and hands over nothing. A library that cannot be
// read leaves the grid empty and says why in a toast.
class NMPhotoViewController : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate {
  Q_OBJECT
 public:
  using PhotoList = QList<std::shared_ptr<LocalPhoto>>;
  using TapActionBlock = std::function<void(const PhotoList& selectedPhotos)>;

  static constexpr qreal kGap = 5;
  static constexpr double kLibraryUnreadableToastSeconds = 3;
  // The toast of a library that cannot be read: what went wrong, in the user's words.
  static QString libraryUnreadableText(const ErrorBean& error);

  explicit NMPhotoViewController(QObject* parent = nullptr);
  ~NMPhotoViewController() override;

  quint64 maxPhotos() const { return maxPhotos_; }
  void setMaxPhotos(quint64 maxPhotos);
  // Read only when the user confirms, so it may be set after presenting.
  TapActionBlock tapActionBlock() const { return tapActionBlock_; }
  void setTapActionBlock(TapActionBlock block) { tapActionBlock_ = std::move(block); }

  // Every photo of the library, newest first; setting it reloads the grid.
  PhotoList photos() const { return photos_; }
  void setPhotos(const PhotoList& photos);
  PhotoList selectedPhotos() const { return selectedPhotos_; }
  quint64 selectedPhototsCount() const { return selectedPhototsCount_; }

  NavigationBar* navigationBar() const { return navigationBar_; }
  BarButtonItem* leftBarButtonItem() const { return leftBarButtonItem_; }
  Button* sureButton() const { return sureButton_; }
  CollectionView* collectionView() const { return collectionView_; }
  LocalPhotoThumbnailLoader* thumbnailLoader() const { return thumbnailLoader_; }
  // The side of a grid square in device pixels, the size thumbnails are decoded at.
  int thumbnailPixelSide() const;

  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                           const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  // The marking rule: a marked photo is unmarked; an unmarked one is marked while fewer than
  // maxPhotos() are; at the limit the tap does nothing.
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void setSelectedPhototsCount(quint64 count);
  void updateSureButton();
  void confirm();

  quint64 maxPhotos_ = 0;
  TapActionBlock tapActionBlock_;
  PhotoList photos_;
  PhotoList selectedPhotos_;
  quint64 selectedPhototsCount_ = 0;

  NavigationBar* navigationBar_ = nullptr;
  NavigationItem* barItem_ = nullptr;
  BarButtonItem* leftBarButtonItem_ = nullptr;
  BarButtonItem* rightBarButtonItem_ = nullptr;
  Button* sureButton_ = nullptr;
  CollectionView* collectionView_ = nullptr;
  LocalPhotoThumbnailLoader* thumbnailLoader_;
};
