#pragma once

#include "App/Media/INMPhoto.h"
#include "App/Media/INMPhotoBrowser.h"
#include "App/Media/NMTapDetectingImageViewDelegate.h"
#include "App/Media/NMTapDetectingViewDelegate.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WeakDelegate.h"

#include <QPointer>

#include <memory>

#include "Platform/UI/CircularProgressView.h"
class NMTapDetectingImageView;
class NMTapDetectingView;

// One page of the photo browser: a zoomable scroll view showing one photo fitted to the page and
// centred, with a download ring while the picture loads. A single tap asks the browser to toggle
// its controls after kSingleTapDelay (a second tap in time cancels that), a double tap zooms to the
// maximum around the tapped point or back to the fitted size, a long press on the picture asks the
// browser for its long-press action.
//
// Display states: empty (no photo); waiting (no picture and no placeholder: picture hidden, ring
// shown); placeholder (the placeholder fitted, ring shown); shown (the picture fitted, ring gone);
// failed (ring gone, the picture view as it was). Once gone, the ring does not come back.
class NMZoomingScrollView : public ScrollView,
                            public ScrollViewDelegate,
                            public NMTapDetectingImageViewDelegate,
                            public NMTapDetectingViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSingleTapDelay = 0.2;
  static constexpr int kProgressViewSide = 35;

  explicit NMZoomingScrollView(INMPhotoBrowser* photoBrowser, QWidget* parent = nullptr);

  INMPhotoBrowser* photoBrowser() const { return photoBrowser_.get(); }
  std::shared_ptr<INMPhoto> photo() const { return photo_; }
  // Empties the picture view, keeps the photo and shows what the browser has for it.
  void setPhoto(const std::shared_ptr<INMPhoto>& photo);
  QWidget* captionView() const { return captionView_; }
  void setCaptionView(QWidget* captionView) { captionView_ = captionView; }
  // Drops the photo, and the caption bar from wherever the browser put it.
  void prepareForReuse();

  // Starts again at zoom 1 with what the browser has for the photo, fitted to the page.
  void displayImage();
  // The load ended without a picture: the ring goes.
  void displayImageFailure();
  // Advances the ring when the report is for this page's photo (same address) and goes further.
  void setProgress(double progress, const std::shared_ptr<INMPhoto>& photo);
  // Fits the picture to the page's size: the smallest zoom shows it whole, the largest is
  // kMaximumZoom over the screen's scale (at least twice the smallest).
  void setMaxMinZoomScalesForCurrentBounds();

  NMTapDetectingImageView* photoImageView() const { return photoImageView_; }
  NMTapDetectingView* tapView() const { return tapView_; }
  // Null once the ring has been taken away.
  CircularProgressView* progressView() const { return progressView_; }

  static constexpr qreal kMaximumZoom = 4;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void offsetChanged() override;

  // ScrollViewDelegate
  QWidget* viewForZoomingInScrollView(ScrollView* scrollView) override;
  void scrollViewDidZoom(ScrollView* scrollView) override;
  void scrollViewWillBeginZooming(ScrollView* scrollView, QWidget* view) override;
  void scrollViewWillBeginDragging(ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) override;

  // Taps
  void viewSingleTapDetected(NMTapDetectingView* view, const QPointF& touch) override;
  void viewDoubleTapDetected(NMTapDetectingView* view, const QPointF& touch) override;
  void imageViewSingleTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) override;
  void imageViewDoubleTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) override;
  void imageViewLongPressTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) override;

 private:
  // Keeps the tap view under the finger and centres the picture while it is smaller than the page.
  void layoutSubviews();
  void handleSingleTap();
  // `touch` is in the picture's own, unzoomed coordinates.
  void handleDoubleTap(const QPointF& touch);
  void removeProgressView();

  WeakDelegate<INMPhotoBrowser> photoBrowser_;
  std::shared_ptr<INMPhoto> photo_;
  QPointer<QWidget> captionView_;
  NMTapDetectingView* tapView_;
  QPointer<CircularProgressView> progressView_;
  NMTapDetectingImageView* photoImageView_;
};
