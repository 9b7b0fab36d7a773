#pragma once

#include "Platform/UI/ScrollViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DispatchTimer;
class PageControl;
class ScrollView;

// An endless, horizontally paging strip that advances by itself every `animationDuration` seconds,
// shows a page control and reports taps with the index of the page shown. It never holds the list
// of pages: its owner answers how many there are and makes the view of a page on request.
//
// The strip is three pages wide (previous, current, next slot) and rests on the centre slot. When
// it reaches a side slot (a timer step, a drag, the wheel), the current page moves one on or back,
// wrapping at the ends, and all three slots are filled again.
//
// Data source contract (`setFetchContentViewAtIndex`): the block is asked once per slot, with the
// page index that slot shows, every time the slots are filled; with one page all three slots ask
// for page 0, with two pages both side slots ask for the other page. Each call must answer a new
// view: the carousel takes it over (reparents it into the strip) and deletes it when the slot is
// filled again or the carousel goes. Size the view as the page should be; its size is kept. A null
// answer leaves that slot empty; a view answered for two slots of one fill stays in the first and
// the other slot stays empty (logged). The block is never asked when there are no pages.
//
// The timer runs on the runtime scheduler: it is created held back, starts one period after a
// positive page count arrives, is held back while a finger drags the strip and starts again one
// period after the finger lifts. It is also held back while the carousel is out of sight (hidden,
// or on a tab or screen that is hidden) and starts again one period after it shows: nobody sees
// the pages turn there, and each turn refills the slots. It stops when the carousel is destroyed.
class NMCycleScrollView : public QWidget, private ScrollViewDelegate {
  Q_OBJECT
 public:
  using CountBlock = std::function<int()>;
  using FlagBlock = std::function<bool()>;
  using FetchContentViewBlock = std::function<QWidget*(int pageIndex)>;
  using TapActionBlock = std::function<void(int pageIndex)>;

  // Points between the dots' band and the carousel's bottom edge, and the band's height.
  static constexpr int kPageControlBottomMargin = 10;
  static constexpr int kPageControlHeight = 10;
  // Points between the dots and the control's edge when they are moved to one side.
  static constexpr qreal kPageControlSideInset = 15;
  // Answers of the alignment block.
  static constexpr int kPageControlAlignmentLeft = 1;
  static constexpr int kPageControlAlignmentRight = 2;

  // A carousel without a timer: it moves only when dragged.
  explicit NMCycleScrollView(QWidget* parent = nullptr);
  // A carousel at `frame` that advances every `animationDuration` seconds once it has pages; a
  // duration not above 0 makes no timer.
  NMCycleScrollView(const QRect& frame, double animationDuration, QWidget* parent = nullptr);
  ~NMCycleScrollView() override;

  ScrollView* scrollView() const { return scrollView_; }
  PageControl* pageControl() const { return pageControl_; }
  // The views in the slots, in slot order previous, current, next; a slot whose view is gone or
  // was never given is null. Empty until the slots are first filled.
  QList<QWidget*> contentViews() const;

  int currentPageIndex() const { return currentPageIndex_; }
  int totalPageCount() const { return totalPageCount_; }
  // Null when the carousel has no timer.
  DispatchTimer* animationTimer() const { return animationTimer_.get(); }
  double animationDuration() const { return animationDuration_; }

  // Asks `count` for the number of pages (once; the block is not kept) and fills the slots. A
  // positive count restarts the timer's countdown from a full period; a current page that the new
  // count no longer has starts the strip again at page 0. A count below 1 empties the strip and
  // holds the timer back.
  void setTotalPagesCount(const CountBlock& count);
  // Set before the count: the count fills the slots.
  void setFetchContentViewAtIndex(FetchContentViewBlock block) { fetchContentViewAtIndex_ = std::move(block); }
  const FetchContentViewBlock& fetchContentViewAtIndex() const { return fetchContentViewAtIndex_; }
  // Called with the current page when the page shown is tapped.
  void setTapActionBlock(TapActionBlock block) { tapActionBlock_ = std::move(block); }
  const TapActionBlock& tapActionBlock() const { return tapActionBlock_; }
  // The dots are hidden exactly when `display` answers false (asked once).
  void setDisplayPageControl(const FlagBlock& display);
  // Moves the dots to the left (kPageControlAlignmentLeft) or right (kPageControlAlignmentRight)
  // edge; any other answer leaves them centred. Uses the page count and the control's width at the
  // moment it is set, so set it after the count.
  void setHorizontalAlignmentBlock(const CountBlock& alignment);

  // Rewinds the strip to page 0 without animation, one page back at a time.
  void resetView();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void initializationView();
  void startWithAnimationDuration(double animationDuration);
  // Starts the countdown from a full period, if there are pages and the carousel is in sight.
  void resumeTimerIfShown();
  void configContentViews();
  void setScrollViewContentDataSource();
  int getValidNextPageIndexWithPageIndex(int pageIndex) const;
  void animationTimerDidFired();
  void contentViewTapAction();
  void layoutStrip();
  void clearContentViews();

  void scrollViewWillBeginDragging(ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) override;
  void scrollViewDidScroll(ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;

  ScrollView* scrollView_ = nullptr;
  PageControl* pageControl_ = nullptr;
  QList<QPointer<QWidget>> contentViews_;
  int currentPageIndex_ = 0;
  int totalPageCount_ = 0;
  std::unique_ptr<DispatchTimer> animationTimer_;
  double animationDuration_ = 0;
  FetchContentViewBlock fetchContentViewAtIndex_;
  TapActionBlock tapActionBlock_;
};
