/*
 * Manages the pictures chosen for a post: it opens the picker, shows the choice in a grid and
 * opens a full-screen browser where pictures can be deleted. Adding and deleting both build a new
 * list and hand it to setOriginalImages(), which stores it, refills the grid and tells
 * changedBlock_, so the three stay in step. Browsing also lays a temporary image view over the
 * tapped tile, which is removed when the browser is about to dismiss.
 */
#include "App/Media/PublishPicturesController.h"

#include "App/Media/NMPhoto.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/PhotoBrowerTypeEnum.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

PublishPicturesController::PublishPicturesController(ViewController* screen, PublishPicturesGridView* grid)
    : QObject(screen), screen_(screen), grid_(grid) {
  grid_->setAddActionBlock([this] { openPhotoPicker(); });
  grid_->setPictureActionBlock([this](int index) {
    if (screen_ && grid_) browseImagesWithPageIndex(index, grid_->tileRectInView(index, screen_->view()));
  });
}

NMPhotoBrowser* PublishPicturesController::photoBrowser() const {
  return qobject_cast<NMPhotoBrowser*>(photoBrowser_.data());
}

void PublishPicturesController::setOriginalImages(const PhotoList& list) {
  originalImages_ = list;
  QList<PhotoAsset> assets;
  for (const auto& photo : originalImages_) assets.append(photo->localPhoto());
  if (grid_) grid_->setPictures(assets);
  if (changedBlock_) changedBlock_(originalImages_);
}

void PublishPicturesController::openPhotoPicker() {
  if (!screen_) return;
  auto* picker = qobject_cast<NMPhotoViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                          .instantiateViewControllerWithIdentifier(
                                                              QStringLiteral("NMPhotoActivity")));
  if (!picker) return;
  picker->setMaxPhotos(quint64(PublishPicturesGridView::pickerMaximum(int(originalImages_.size()))));
  screen_->presentViewController(picker, true);
  // The picker may report after this controller has been destroyed, so the block holds it weakly.
  QPointer<PublishPicturesController> self(this);
  picker->setTapActionBlock([self](const NMPhotoViewController::PhotoList& picked) {
    if (self) self->appendPhotos(picked);
  });
}

void PublishPicturesController::appendPhotos(const PhotoList& picked) {
  // Picked photos go after the existing ones in their order. Null entries take up no place, and
  // what exceeds kMaxPictures is dropped: with one place left and three valid photos picked, only
  // the first is added.
  PhotoList list = originalImages_;
  for (const auto& photo : picked)
    if (photo && list.size() < PublishPicturesGridView::kMaxPictures) list.append(photo);
  setOriginalImages(list);
}

void PublishPicturesController::browseImagesWithPageIndex(int index, const QRect& rectInScreenView) {
  if (!screen_ || index < 0 || index >= originalImages_.size()) return;
  QList<std::shared_ptr<NMPhoto>> photos;
  QImage tapped;
  for (int i = 0; i < originalImages_.size(); ++i) {
    // Every picture is fetched at full-screen size before the browser opens, not just the tapped
    // one, so time and memory grow with the number of pictures.
    const QImage image = originalImages_.at(i)->localPhoto().image(kFullScreenPixelSide);
    auto photo = NMPhoto::photoWithImage(image);
    photo->setPlaceholderImage(image);
    photos.append(photo);
    if (i == index) tapped = image;
  }

  // At most one temporary view exists at a time; deleting a null pointer does nothing.
  delete tempZoomImageView_;
  tempZoomImageView_ = new ImageView(screen_->view());
  tempZoomImageView_->setGeometry(rectInScreenView);
  tempZoomImageView_->setContentMode(ViewContentModeScaleAspectFill);
  tempZoomImageView_->setImage(tapped);
  tempZoomImageView_->show();

  auto* browser = new NMPhotoBrowser(photos, tempZoomImageView_);
  browser->setDelegate(this);
  browser->setDisplayActionButton(false);
  browser->setDisplayArrowButton(false);
  browser->setDisplayCounterLabel(false);
  browser->setDisplayDoneButton(false);
  browser->setUsePopAnimation(false);
  browser->setForceHideStatusBar(true);
  browser->setDisableVerticalSwipe(true);
  browser->setPhotoBrowerType(PhotoBrowerTypeEnumDeletable);
  browser->setScaleImage(tapped);
  browser->setInitialPageIndex(std::size_t(index));
  photoBrowser_ = browser;
  screen_->presentViewController(browser, true);
}

void PublishPicturesController::photoBrowserDeletePhotoAtIndex(NMPhotoBrowser*, std::size_t index) {
  // Checked before the conversion to a signed index below; an index past the end changes nothing.
  if (index >= std::size_t(originalImages_.size())) return;
  PhotoList list = originalImages_;
  list.removeAt(qsizetype(index));
  setOriginalImages(list);
}

void PublishPicturesController::photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  // The browser may still be zooming into it: hidden now, gone once the event loop turns.
  if (!tempZoomImageView_) return;
  tempZoomImageView_->hide();
  tempZoomImageView_->deleteLater();
  // Cleared at once, so a second call returns early and the next browse makes a new view.
  tempZoomImageView_ = nullptr;
}
