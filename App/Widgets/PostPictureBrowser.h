#pragma once

#include "App/Media/NMPhotoBrowserDelegate.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/ImageView.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class ViewController;

// The pictures of a feed's post, the one way every feed shows them: a tapped picture is copied at its
// place on screen (small picture, aspect fill), and once that copy has loaded (or failed) the photo
// browser (footer only, no buttons) zooms out of it over every picture of the post, starting at the
// one tapped; closing the browser takes the copy away. A long press on a page offers to save its
// medium picture (PictureSaver). The host screen owns it (QObject parent); main thread only.
class PostPictureBrowser : public QObject, private NMPhotoBrowserDelegate {
 public:
  explicit PostPictureBrowser(ViewController* host);
  ~PostPictureBrowser() override;

  // `frame`: the tapped picture in the host view's coordinates; `index` into the post's pictures.
  void browseImages(const QRectF& frame, const std::shared_ptr<DynamicDetailedlyViewModel>& item, int index);

  const std::shared_ptr<DynamicDetailedlyViewModel>& browseImagesViewModel() const { return browseImagesViewModel_; }
  ImageView* tempZoomImageView() const { return tempZoomImageView_.data(); }

 private:
  void presentPhotoBrowser(int index);
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserLongPressAtIndex(NMPhotoBrowser* browser, std::size_t index) override;

  QPointer<ViewController> host_;
  QPointer<ImageView> tempZoomImageView_;
  std::shared_ptr<DynamicDetailedlyViewModel> browseImagesViewModel_;
};
