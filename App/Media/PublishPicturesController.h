#pragma once

#include "App/Media/NMPhotoBrowserDelegate.h"
#include "CoreLib/Models/LocalPhoto.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class NMPhotoBrowser;


// The pictures of a composing screen (the post composer, the feedback form): the list that is sent,
// the grid that shows it, the photo picker that adds to it and the photo browser that previews and
// deletes. The add tile opens the picker for 9 minus the pictures held and appends what it hands
// over; a picture tile opens the browser on that picture, zooming out of a view laid exactly over
// the tile, and a deletion there shrinks the list and the grid at once. Every change of the list
// goes to changedBlock, where the screen copies it into its view model.
class PublishPicturesController : public QObject, public NMPhotoBrowserDelegate {
  Q_OBJECT
 public:
  using PhotoList = QList<std::shared_ptr<LocalPhoto>>;

  PublishPicturesController(ViewController* screen, PublishPicturesGridView* grid);

  PhotoList originalImages() const { return originalImages_; }
  void setChangedBlock(std::function<void(const PhotoList&)> block) { changedBlock_ = std::move(block); }

  // The picker, presented from the screen (animated), for as many as the grid has room for.
  void openPhotoPicker();
  // What the picker handed over goes after the pictures held, in its order.
  void appendPhotos(const PhotoList& picked);
  // The browser on picture `index`, zooming from `rectInScreenView` (the tile in the screen's view).
  void browseImagesWithPageIndex(int index, const QRect& rectInScreenView);

  ImageView* tempZoomImageView() const { return tempZoomImageView_; }
  // The browser opened last, while it is up.
  NMPhotoBrowser* photoBrowser() const;

  void photoBrowserDeletePhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) override;

  // How big the browser's pages are decoded: the longer side in pixels.
  static constexpr int kFullScreenPixelSide = 1334;

 private:
  void setOriginalImages(const PhotoList& list);

  QPointer<ViewController> screen_;
  QPointer<PublishPicturesGridView> grid_;
  PhotoList originalImages_;
  std::function<void(const PhotoList&)> changedBlock_;
  QPointer<ImageView> tempZoomImageView_;
  QPointer<ViewController> photoBrowser_;
};
