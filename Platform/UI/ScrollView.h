#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/WeakDelegate.h"

#include <QMargins>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class PanGestureRecognizer;
class QKeyEvent;
class ScrollIndicator;

// A viewport onto a larger content view. The finger drags the content (past the ends with a
// rubber band when bouncing), a flick decelerates it, paging stops it on whole pages, the mouse
// wheel and the touchpad move it within its ends (a paging view pages with them as with a finger);
// every offset change, from a finger, a wheel, an animation, keys or code, is reported as did-scroll.
// Scroll indicators show while the content moves.
class ScrollView : public QWidget {
  Q_OBJECT
 public:
  // Content moves half as far as the finger beyond the ends.
  static constexpr qreal kRubberBand = 0.5;
  static constexpr double kScrollAnimationDuration = 0.3;
  static constexpr double kDecelerationDuration = 0.4;
  // Points one notch of a mouse wheel (120 eighths of a degree) moves the content.
  static constexpr qreal kWheelNotch = 60;
  static constexpr double kZoomAnimationDuration = 0.3;
  // How much one notch of Ctrl+wheel zooms in (its inverse zooms out).
  static constexpr qreal kWheelZoomFactor = 1.25;
  // A touchpad that does not mark where its strokes end has ended one when it has not moved for
  // this long; a paging view then settles on a page.
  static constexpr qint64 kWheelStrokeEndMs = 150;
  // A touchpad stroke over a paging view that moved it less than this goes back to its page.
  static constexpr qreal kWheelPagingSlop = 10;
  // Up and Down move the content this far; a page (PageUp, PageDown, Space) is the height inside
  // the insets less kKeyPageOverlap, so the last lines seen stay in sight.
  static constexpr qreal kKeyLine = 40;
  static constexpr qreal kKeyPageOverlap = 40;

  explicit ScrollView(QWidget* parent = nullptr);
  ~ScrollView() override;

  // Subviews of the scrolled content go here, in content coordinates.
  QWidget* contentView() const { return content_; }

  QSizeF contentSize() const { return contentSize_; }
  void setContentSize(const QSizeF& size);
  QPointF contentOffset() const { return offset_; }
  // Set without animation during a drag, the finger carries on from the new offset.
  void setContentOffset(const QPointF& offset, bool animated = false);
  // Where the content is heading: the end of a running scroll animation or deceleration, else the
  // offset itself.
  QPointF targetContentOffset() const;
  QMargins contentInset() const { return inset_; }
  void setContentInset(const QMargins& inset);
  // Scrolls as little as needed to bring `rect` (content coordinates) into the area inside the
  // insets; a rect taller or wider than that area shows its top or left edge.
  void scrollRectToVisible(const QRectF& rect, bool animated);

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool paging) { paging_ = paging; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool value) { alwaysBounceVertical_ = value; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool value) { alwaysBounceHorizontal_ = value; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  // Whether a tap on the status bar scrolls this view to its top. On by default; a pager of lists
  // switches it off so that the list on its page answers.
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrollsToTop) { scrollsToTop_ = scrollsToTop; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows);
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows);
  ScrollIndicator* verticalScrollIndicator() const { return verticalIndicator_; }
  ScrollIndicator* horizontalScrollIndicator() const { return horizontalIndicator_; }
  // Shows the indicators for a moment, as scrolling does.
  void flashScrollIndicators();

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  // Whether any scroll view is dragged or still moves (decelerating or scrolling animated).
  static bool isAnyMoving();
  PanGestureRecognizer* panGestureRecognizer() const { return pan_; }

  ScrollViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_.set(delegate); }

  // The offsets that show the content's ends with the insets.
  QPointF minimumOffset() const;
  QPointF maximumOffset() const;

  // Stops a deceleration or scrolling animation where it is.
  void stopScrolling();

  // Whether keys may scroll it: it scrolls up and down by hand (scrolling on, no paging) and its
  // content is taller than the room inside the insets.
  bool scrollsByKeys() const;
  // Moves the content as a scrolling key asks, within its ends and as the wheel does (the
  // indicators show): Up and Down a line, PageUp and PageDown, Space and Shift+Space a page, Home and
  // End to the ends. Keys held with Ctrl, Alt or Meta are not for scrolling. Answers whether the
  // content moved. Which view the keys reach is KeyScrolling's choice.
  bool scrollByKey(const QKeyEvent& event);

  // Zooming: the delegate's viewForZoomingInScrollView is scaled; the content size follows its
  // scaled size and it sits at the content's origin after each zoom (a delegate may move it in
  // scrollViewDidZoom, to centre it). A pinch on a touchpad and Ctrl+wheel zoom about the pointer;
  // scales stay within the limits (both 1 by default, which means no zooming by hand).
  qreal minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(qreal scale) { minimumZoomScale_ = scale; }
  qreal maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(qreal scale) { maximumZoomScale_ = scale; }
  qreal zoomScale() const { return zoomScale_; }
  // Zooms about the centre of what is shown; kept within the limits. Nothing without a view to zoom.
  void setZoomScale(qreal scale, bool animated = false);
  // Zooms so that `rect` (in the zoomed view's own, unscaled coordinates) fills the view as far as
  // the limits allow, centred.
  void zoomToRect(const QRectF& rect, bool animated);
  bool isZooming() const { return zooming_; }
  // The zoomed view's frame in content coordinates, in fractional points; a widget's geometry holds
  // only whole ones. A geometry set on the widget directly counts as a new frame.
  QRectF zoomingViewFrame() const;
  void setZoomingViewFrame(const QRectF& frame);

 signals:
  // For helpers that follow the scrolling without being the delegate (refresh header, footer).
  void didScroll(QPointF offset);
  void contentSizeChanged(QSizeF size);
  void contentInsetChanged(QMargins inset);
  // The finger lifts; the offset where the content comes to rest is worked out after this, so a
  // helper may change the insets first (a refresh header keeps itself in view).
  void willEndDragging();
  void draggingEnded(bool willDecelerate);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  // Subclasses lay out what the new offset shows (a table's visible rows).
  virtual void offsetChanged() {}
  // Moves the offset by `delta` together with the content (rows that grew above the screen), so
  // that what is on screen stays put; a drag, a wheel stroke or a deceleration under way carries on
  // from the moved offset.
  void shiftContentOffset(const QPointF& delta);

 private:
  friend class ScrollPanRecognizer;
  void applyOffset(const QPointF& offset);
  // An offset change that a person sees as scrolling: the indicators show.
  void scrollTo(const QPointF& offset);
  void placeContent();
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  void panned();
  void decelerateTo(const QPointF& target);
  QPointF clamped(const QPointF& offset) const;
  QPointF pageTarget(const QPointF& velocity) const;
  // Wheel and touchpad paging (see the .cpp).
  void pageByWheel(QWheelEvent* event, QPointF delta);
  QPointF adjacentPage(const QPointF& delta) const;
  QPointF strokeClamped(const QPointF& offset, const QPointF& start) const;
  void endWheelStroke();
  void cancelWheelStroke();
  QWidget* viewForZooming();
  // The offset that keeps the content point under `anchor` (view coordinates) there at `scale`.
  QPointF offsetForZoom(qreal scale, const QPointF& anchor);
  void applyZoom(qreal scale, const QPointF& offset);
  void animateZoom(qreal scale, const QPointF& offset);
  void beginZooming();
  void endZooming();
  // One step of a pinch or Ctrl+wheel: multiplies the scale, about `anchor`.
  void zoomBy(qreal factor, const QPointF& anchor);

  QWidget* content_;
  PanGestureRecognizer* pan_;
  WeakDelegate<ScrollViewDelegate> delegate_;
  QSizeF contentSize_;
  QPointF offset_;
  // What shiftContentOffset moved during the running deceleration or scroll animation.
  QPointF motionShift_;
  QMargins inset_;
  bool paging_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool scrollEnabled_ = true;
  bool scrollsToTop_ = true;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  ScrollIndicator* verticalIndicator_;
  ScrollIndicator* horizontalIndicator_;
  bool dragging_ = false;
  bool decelerating_ = false;
  QPointF dragStartOffset_;
  // A touchpad stroke over a paging view: under way, where it started, its end when unmarked.
  bool wheelStroke_ = false;
  QPointF wheelStrokeStart_;
  DelayedCall wheelStrokeEnd_;
  AnimationHandle motion_;
  QPointF motionTarget_;
  qreal minimumZoomScale_ = 1;
  qreal maximumZoomScale_ = 1;
  qreal zoomScale_ = 1;
  bool zooming_ = false;
  bool pinching_ = false;
  QPointer<QWidget> zoomedView_;
  QRectF zoomedFrame_;
  QRect zoomedGeometry_;
  AnimationHandle zoomMotion_;
};
