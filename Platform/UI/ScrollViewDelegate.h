#pragma once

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
};
