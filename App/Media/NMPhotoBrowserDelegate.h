#pragma once

#include <cstddef>

class NMCaptionView;
class NMPhotoBrowser;

// What the photo browser tells its opener. Every method is optional: the defaults do nothing, and
// captionViewForPhotoAtIndex answering null leaves the browser's own caption bar.
class NMPhotoBrowserDelegate {
 public:
  virtual ~NMPhotoBrowserDelegate() = default;

  // A page became the current one while scrolling, and on every layout pass for the current page.
  virtual void photoBrowserDidShowPhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) {}
  // Just before the browser dismisses itself (the openers take their sender view away here).
  virtual void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) {}
  // When the dismissal has finished.
  virtual void photoBrowserDidDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) {}
  // The action sheet closed with a button other than Cancel.
  virtual void photoBrowserDidDismissActionSheetWithButtonIndex(NMPhotoBrowser* browser, std::size_t buttonIndex,
                                                                std::size_t photoIndex) {}
  // A caption bar of the opener's own for a new page; the browser places and owns it.
  virtual NMCaptionView* photoBrowserCaptionViewForPhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) {
    return nullptr;
  }
  virtual void photoBrowserDownloadPhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) {}
  virtual void photoBrowserDeletePhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) {}
  virtual void photoBrowserLongPressAtIndex(NMPhotoBrowser* browser, std::size_t index) {}
};
