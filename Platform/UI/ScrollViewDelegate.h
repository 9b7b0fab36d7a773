#pragma once

class QWidget;
class ScrollView;

// What a scroll view tells its delegate, at the moments the phone platform does.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // Every change of the offset: dragging, decelerating, animated or set in code.
  virtual void scrollViewDidScroll(ScrollView* scrollView) {}
  virtual void scrollViewWillBeginDragging(ScrollView* scrollView) {}
  virtual void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView* scrollView) {}
  virtual void scrollViewDidEndDecelerating(ScrollView* scrollView) {}
  // After an animated setContentOffset or scroll-to ends.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) {}

  // Zooming. The view answered here is the one that zooms (none: the scroll view does not zoom).
  virtual QWidget* viewForZoomingInScrollView(ScrollView* scrollView) { return nullptr; }
  // Every change of the zoom scale: a pinch, Ctrl+wheel, an animation step or code.
  virtual void scrollViewDidZoom(ScrollView* scrollView) {}
  // Around a pinch, a Ctrl+wheel step and an animated zoom.
  virtual void scrollViewWillBeginZooming(ScrollView* scrollView, QWidget* view) {}
  virtual void scrollViewDidEndZooming(ScrollView* scrollView, QWidget* view, double scale) {}
};
