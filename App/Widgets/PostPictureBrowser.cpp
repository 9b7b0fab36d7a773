/*
 * Checks a tapped index, lays a hidden copy of the picture over the host's view and presents the
 * photo browser from the copy's image callback. The copy and the post's view model stay in
 * members, so presenting, dismissing and the long press all work on what browseImages stored last.
 * Those later steps test the pointers again, because the host and the copy are held by QPointer
 * and may be gone by then.
 */
#include "App/Widgets/PostPictureBrowser.h"

#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/PhotoBrowerTypeEnum.h"
#include "App/Widgets/PictureSaver.h"
#include "CoreLib/Models/Album.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <QUrl>

PostPictureBrowser::PostPictureBrowser(ViewController* host) : QObject(host), host_(host) {}

PostPictureBrowser::~PostPictureBrowser() = default;

void PostPictureBrowser::browseImages(const QRectF& frame, const std::shared_ptr<DynamicDetailedlyViewModel>& item,
                                      int index) {
  if (!host_ || !item || index < 0 || index >= item->imageAlbumList().size()) return;
  browseImagesViewModel_ = item;
  // deleteLater keeps the old copy alive until the event loop runs again, while the member moves
  // on to the new one at once.
  if (tempZoomImageView_) tempZoomImageView_->deleteLater();
  tempZoomImageView_ = new ImageView(host_->view());
  tempZoomImageView_->hide();
  tempZoomImageView_->setGeometry(frame.toRect());
  tempZoomImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // The load may end after this object is gone, so the callback tests a guarded pointer before it
  // calls back.
  QPointer<PostPictureBrowser> self(this);
  tempZoomImageView_->setImageWithURL(QUrl(item->imageAlbumList().at(index)->smallImageUrl()), {},
                                      [self, index](const QImage&, const ImageLoadError&) {
                                        if (self) self->presentPhotoBrowser(index);
                                      });
}

// Once the small picture has loaded (or failed): the browser zooms out of it.
void PostPictureBrowser::presentPhotoBrowser(int index) {
  if (!host_ || !tempZoomImageView_ || !browseImagesViewModel_) return;
  tempZoomImageView_->setParent(host_->view());
  tempZoomImageView_->show();
  tempZoomImageView_->raise();
  auto* browser = NMPhotoBrowser::browserOverAlbums(browseImagesViewModel_->imageAlbumList(), tempZoomImageView_,
                                                    PhotoBrowerTypeEnumFooterOnly, std::size_t(index));
  browser->setDelegate(this);
  host_->presentViewController(browser, true);
}

void PostPictureBrowser::photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  if (!tempZoomImageView_) return;
  // The browser keeps only a guarded pointer to it, so it may go now.
  View::removeFromSuperview(tempZoomImageView_);
  tempZoomImageView_->deleteLater();
}

void PostPictureBrowser::photoBrowserLongPressAtIndex(NMPhotoBrowser*, std::size_t index) {
  if (!host_ || !browseImagesViewModel_) return;
  const auto albums = browseImagesViewModel_->imageAlbumList();
  // Compared unsigned, as the page index arrives: with 3 pictures, 2 is the last index accepted
  // and 3 is refused.
  if (index >= std::size_t(albums.size())) return;
  PictureSaver::offerToSavePictureWithURL(host_->view(), albums.at(qsizetype(index))->mediumImageUrl());
}
