/*
 * Runs one page of the photo browser: it asks the browser for the photo's image, fits and centres
 * it in a zooming scroll view, and shows a progress ring while the picture is awaited. setPhoto()
 * leads to displayImage(), which sets the picture's frame before
 * setMaxMinZoomScalesForCurrentBounds() derives the zoom range from it. layoutSubviews() runs
 * after that and after resizing, scrolling and zooming. The page is its own scroll delegate and
 * the delegate of both tap views, and turns drags and taps into calls on the browser, which it
 * holds weakly and checks for null.
 */
#include "App/Media/NMZoomingScrollView.h"

#include "App/Media/NMTapDetectingImageView.h"
#include "App/Media/NMTapDetectingView.h"
#include "Platform/UI/CircularProgressView.h"
#include "Platform/UI/DelayedPerform.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/View.h"

#include <QResizeEvent>

#include <cmath>

NMZoomingScrollView::NMZoomingScrollView(INMPhotoBrowser* photoBrowser, QWidget* parent) : ScrollView(parent) {
  photoBrowser_.set(photoBrowser);

  // Created before the picture view, so it lies beneath it: the picture gets the taps that land on
  // it, and this view gets those beside it.
  tapView_ = new NMTapDetectingView(contentView());
  tapView_->setTapDelegate(this);
  tapView_->setGeometry(rect());

  photoImageView_ = new NMTapDetectingImageView(contentView());
  photoImageView_->setTapDelegate(this);
  photoImageView_->setGeometry(0, 0, 0, 0);

  // Centred on the screen, which the page covers.
  const QSize screen = DeviceProfile::current().screenSize();
  progressView_ = new CircularProgressView(contentView());
  progressView_->setGeometry(qRound((screen.width() - kProgressViewSide) * 0.5),
                             qRound((screen.height() - kProgressViewSide) * 0.5), kProgressViewSide, kProgressViewSide);
  progressView_->setProgress(0);
  progressView_->setThicknessRatio(0.1);
  progressView_->setRoundedCorners(false);
  // A missing browser or an invalid colour from it falls back to dark grey for the track and white
  // for the progress.
  const QColor track = photoBrowser ? photoBrowser->trackTintColor() : QColor();
  const QColor progress = photoBrowser ? photoBrowser->progressTintColor() : QColor();
  progressView_->setTrackTintColor(track.isValid() ? track : QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1));
  progressView_->setProgressTintColor(progress.isValid() ? progress : QColor(Qt::white));

  setDelegate(this);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
}

void NMZoomingScrollView::setPhoto(const std::shared_ptr<INMPhoto>& photo) {
  // Cleared before displayImage(), which returns at once for a null photo and would otherwise
  // leave the old picture in a page being reused.
  photoImageView_->setImage(QImage());
  if (photo != photo_) photo_ = photo;
  displayImage();
}

void NMZoomingScrollView::prepareForReuse() {
  setPhoto(nullptr);
  if (captionView_) View::removeFromSuperview(captionView_);
  captionView_ = nullptr;
}

void NMZoomingScrollView::displayImage() {
  if (!photo_) return;
  setMaximumZoomScale(1);
  setMinimumZoomScale(1);
  setZoomScale(1);
  setContentSize(QSizeF(0, 0));

  auto* browser = photoBrowser_.get();
  const QImage image = browser ? browser->imageForPhoto(photo_) : QImage();
  if (!image.isNull()) {
    // The real picture, not a placeholder: nothing more to wait for.
    if (!photo_->underlyingImage().isNull()) removeProgressView();
    photoImageView_->setImage(image);
    photoImageView_->show();
    // Counted in points, not pixels: an image of 1200 by 800 pixels with a pixel ratio of 2 gives
    // a frame of 600 by 400.
    const QSizeF size = image.deviceIndependentSize();
    setZoomingViewFrame(QRectF(QPointF(0, 0), size));
    setContentSize(size);
    setMaxMinZoomScalesForCurrentBounds();
  } else {
    photoImageView_->hide();
    if (progressView_) View::setAlpha(progressView_, 1);
  }
  layoutSubviews();
}

void NMZoomingScrollView::displayImageFailure() { removeProgressView(); }

void NMZoomingScrollView::removeProgressView() {
  if (!progressView_) return;
  // The QPointer turns null by itself on deletion, and the null checks elsewhere rely on that once
  // the ring is gone.
  delete progressView_.data();
}

void NMZoomingScrollView::setProgress(double progress, const std::shared_ptr<INMPhoto>& photo) {
  if (!progressView_ || !photo || !photo_) return;
  if (photo->photoURL().toString() != photo_->photoURL().toString()) return;
  // The ring only moves forward: a report of 0.3 after 0.5 is ignored.
  if (progress > progressView_->progress()) progressView_->setProgress(progress, true);
}

void NMZoomingScrollView::setMaxMinZoomScalesForCurrentBounds() {
  // Back to zoom 1 first, so that the frame read below has the picture's own size and not a zoomed
  // one.
  setMaximumZoomScale(1);
  setMinimumZoomScale(1);
  setZoomScale(1);
  if (photoImageView_->image().isNull()) return;
  // A page not laid out yet has nothing to fit into; its first resize fits it.
  if (width() <= 0 || height() <= 0) return;

  const QSizeF bounds = size();
  const QSizeF picture = zoomingViewFrame().size();
  // A tenth of a point to spare, so the fitted picture never scrolls.
  const qreal minScale = qMin((bounds.width() - 0.1) / picture.width(), (bounds.height() - 0.1) / picture.height());
  // The picture's pixels at most kMaximumZoom times over, counted in device pixels.
  qreal maxScale = kMaximumZoom / qMax<qreal>(1.0, devicePixelRatioF());
  // A small picture may need more than that just to fit. On a 375 by 667 page, a 50 by 50 picture
  // has a minScale of 374.9 / 50 = 7.498; with a pixel ratio of 2 the maximum would be 4 / 2 = 2,
  // so it becomes 14.996 instead.
  if (maxScale < minScale) maxScale = minScale * 2;

  setMaximumZoomScale(maxScale);
  setMinimumZoomScale(minScale);
  setZoomScale(minScale);
  setZoomingViewFrame(QRectF(QPointF(0, 0), zoomingViewFrame().size()));
  layoutSubviews();
}

void NMZoomingScrollView::layoutSubviews() {
  // The tap view is part of the scrolled content, so it has to follow the offset to keep covering
  // the page: at offset (0, 120) on a 667-point page it spans y 120 to 787.
  tapView_->setGeometry(QRect(contentOffset().toPoint(), size()));
  const QRectF frame = zoomingViewFrame();
  const QSizeF bounds = size();
  // Halves floored in single precision, so a picture lands on the same point however it got there.
  const qreal x = frame.width() < bounds.width() ? std::floor(float((bounds.width() - frame.width()) * 0.5f)) : 0;
  // A picture 400 points high on a 667-point page gets 267 * 0.5 = 133.5, floored to 133; one at
  // least as high as the page starts at 0.
  const qreal y = frame.height() < bounds.height() ? std::floor(float((bounds.height() - frame.height()) * 0.5f)) : 0;
  if (frame.topLeft() != QPointF(x, y)) setZoomingViewFrame(QRectF(QPointF(x, y), frame.size()));
}

void NMZoomingScrollView::resizeEvent(QResizeEvent* event) {
  ScrollView::resizeEvent(event);
  layoutSubviews();
}

void NMZoomingScrollView::offsetChanged() { layoutSubviews(); }

QWidget* NMZoomingScrollView::viewForZoomingInScrollView(ScrollView*) { return photoImageView_; }

void NMZoomingScrollView::scrollViewDidZoom(ScrollView*) { layoutSubviews(); }

void NMZoomingScrollView::scrollViewWillBeginZooming(ScrollView*, QWidget*) {
  if (auto* browser = photoBrowser_.get()) browser->cancelControlHiding();
}

void NMZoomingScrollView::scrollViewWillBeginDragging(ScrollView*) {
  if (auto* browser = photoBrowser_.get()) browser->cancelControlHiding();
}

void NMZoomingScrollView::scrollViewDidEndDragging(ScrollView*, bool) {
  if (auto* browser = photoBrowser_.get()) browser->hideControlsAfterDelay();
}

void NMZoomingScrollView::handleSingleTap() {
  auto* browser = photoBrowser_.get();
  if (!browser) return;
  // Filed under the browser, so a double tap on any of its pages can take it back.
  WeakDelegate<INMPhotoBrowser> target = photoBrowser_;
  // The block captures only the weak reference, so it does not depend on this page still existing,
  // and it does nothing if the browser has gone when the delay ends.
  DelayedPerform::performAfterDelay(browser, kSingleTapDelay, [target] {
    if (auto* browser = target.get()) browser->toggleControls();
  });
}

void NMZoomingScrollView::handleDoubleTap(const QPointF& touch) {
  auto* browser = photoBrowser_.get();
  // Takes back the toggle that the first tap of this double tap left waiting.
  if (browser) DelayedPerform::cancelPreviousPerformRequestsWithTarget(browser);
  // Only a page exactly at its maximum zooms out; one pinched part of the way zooms in further.
  if (zoomScale() == maximumZoomScale()) setZoomScale(minimumZoomScale(), true);
  else zoomToRect(QRectF(touch, QSizeF(1, 1)), true);
  if (browser) browser->hideControlsAfterDelay();
}

void NMZoomingScrollView::viewSingleTapDetected(NMTapDetectingView*, const QPointF&) { handleSingleTap(); }

// A tap beside the picture zooms around the same point of the picture as the page's point.
void NMZoomingScrollView::viewDoubleTapDetected(NMTapDetectingView*, const QPointF& touch) { handleDoubleTap(touch); }

void NMZoomingScrollView::imageViewSingleTapDetected(NMTapDetectingImageView*, const QPointF&) { handleSingleTap(); }

void NMZoomingScrollView::imageViewDoubleTapDetected(NMTapDetectingImageView*, const QPointF& touch) {
  // The point arrives in zoomed coordinates: (100, 60) at zoom 0.5 is (200, 120) in the unzoomed
  // picture.
  handleDoubleTap(touch / zoomScale());
}

void NMZoomingScrollView::imageViewLongPressTapDetected(NMTapDetectingImageView*, const QPointF&) {
  if (auto* browser = photoBrowser_.get()) browser->longPressControls();
}
