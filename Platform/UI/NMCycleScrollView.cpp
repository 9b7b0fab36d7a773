/*
 * Simulates an endless row of pages with three slots that are refilled around the current page.
 * Timer steps and drags both move the scroll offset; scrollViewDidScroll() notices a side slot
 * being reached, changes the page index, and has configContentViews() fetch the views and put the
 * offset back on the centre. The page index, page count and slot list are shared by these paths,
 * so the index must be updated before a refill. The fetch block has to be set before the count,
 * because setting the count fills the slots.
 */
#include "Platform/UI/NMCycleScrollView.h"

#include "Platform/Runtime/Addition.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QResizeEvent>
#include <QtMath>

namespace {

// Marks a slot view that already carries the carousel's tap recognizer.
constexpr char kSlotTapProperty[] = "cycleScrollViewSlotTap";

}  // namespace

NMCycleScrollView::NMCycleScrollView(QWidget* parent) : QWidget(parent) { initializationView(); }

NMCycleScrollView::NMCycleScrollView(const QRect& frame, double animationDuration, QWidget* parent)
    : NMCycleScrollView(parent) {
  setGeometry(frame);
  // Qt holds back the resize event of a hidden widget until it is shown, so the strip is laid out
  // here for the new size.
  layoutStrip();
  startWithAnimationDuration(animationDuration);
}

// The timer goes first: no step may reach a half-destroyed strip.
NMCycleScrollView::~NMCycleScrollView() {
  animationTimer_.reset();
  // The scroll view is a child and outlives this destructor's body, so it must not call back into
  // a carousel whose members are gone.
  scrollView_->setDelegate(nullptr);
}

QList<QWidget*> NMCycleScrollView::contentViews() const {
  QList<QWidget*> views;
  for (const QPointer<QWidget>& view : contentViews_) views.append(view.data());
  return views;
}

void NMCycleScrollView::initializationView() {
  scrollView_ = new ScrollView(this);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setPagingEnabled(true);
  scrollView_->setDelegate(this);
  currentPageIndex_ = 0;

  pageControl_ = new PageControl(this);
  View::setUserInteractionEnabled(pageControl_, false);
  pageControl_->raise();
  // Comes last because the layout uses both child widgets.
  layoutStrip();
}

// The strip is three pages of the carousel's size and rests on the middle one; the dots sit in a
// band across the full width, just above the bottom edge.
void NMCycleScrollView::layoutStrip() {
  const int w = width();
  const int h = height();
  scrollView_->setGeometry(0, 0, w, h);
  scrollView_->setContentSize(QSizeF(3.0 * w, h));
  for (int slot = 0; slot < contentViews_.size(); ++slot)
    if (QWidget* view = contentViews_.at(slot)) view->move(slot * w, 0);
  // One page width is the resting offset: it lies between the two edges at which
  // scrollViewDidScroll() turns the page.
  scrollView_->setContentOffset(QPointF(w, 0));
  pageControl_->setGeometry(0, h - kPageControlBottomMargin - kPageControlHeight, w, kPageControlHeight);
}

void NMCycleScrollView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutStrip();
}

void NMCycleScrollView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  resumeTimerIfShown();
}

void NMCycleScrollView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (animationTimer_) Addition::pauseTimer(*animationTimer_);
}

void NMCycleScrollView::resumeTimerIfShown() {
  if (animationTimer_ && totalPageCount_ >= 1 && isVisible())
    Addition::resumeTimerAfterTimeInterval(*animationTimer_, animationDuration_);
}

void NMCycleScrollView::startWithAnimationDuration(double animationDuration) {
  // Written as a negation so that NaN is turned away along with zero and negative durations.
  if (!(animationDuration > 0)) return;
  animationDuration_ = animationDuration;
  // 2.5 seconds gives 2500 ms; a duration that rounds to 0 ms is raised to 1.
  const qint64 periodMs = qMax<qint64>(1, qRound64(animationDuration * 1000));
  animationTimer_ = std::make_unique<DispatchTimer>();
  animationTimer_->setEventHandler([this] { animationTimerDidFired(); });
  animationTimer_->start(periodMs, periodMs);
  Addition::pauseTimer(*animationTimer_);
}

// Wraps one step past either end. With 3 pages, -1 gives 2 and 3 gives 0; with 1 page, both
// neighbours are page 0.
int NMCycleScrollView::getValidNextPageIndexWithPageIndex(int pageIndex) const {
  if (totalPageCount_ < 1) return 0;
  if (pageIndex == -1) return totalPageCount_ - 1;
  if (pageIndex == totalPageCount_) return 0;
  return pageIndex;
}

void NMCycleScrollView::setTotalPagesCount(const CountBlock& count) {
  // A missing block counts as no pages.
  totalPageCount_ = count ? count() : 0;
  // A page the new count no longer has would send the data source out of range.
  if (currentPageIndex_ < 0 || currentPageIndex_ >= totalPageCount_) currentPageIndex_ = 0;
  if (totalPageCount_ >= 1) {
    configContentViews();
    resumeTimerIfShown();
  } else {
    clearContentViews();
    if (animationTimer_) Addition::pauseTimer(*animationTimer_);
  }
  pageControl_->setNumberOfPages(qMax(0, totalPageCount_));
  pageControl_->setCurrentPage(currentPageIndex_);
}

void NMCycleScrollView::setDisplayPageControl(const FlagBlock& display) {
  // A missing block leaves the dots shown.
  pageControl_->setHidden(display && !display());
}

// Shifts the control's bounds origin, which moves the drawn dots the opposite way. With a control
// 300 wide and dots 60 wide, left gives 240 * 0.5 - 15 = 105, taking the centred dots from x 120
// to 15. Right gives -105, so they end at 285, also 15 from the edge.
void NMCycleScrollView::setHorizontalAlignmentBlock(const CountBlock& alignment) {
  if (!alignment) return;
  const int answer = alignment();
  const qreal controlWidth = pageControl_->width();
  const qreal dotsWidth = PageControl::sizeForNumberOfPages(totalPageCount_).width();
  QPointF origin = pageControl_->boundsOrigin();
  if (answer == kPageControlAlignmentLeft)
    origin.setX((controlWidth - dotsWidth) * 0.5 - kPageControlSideInset);
  else if (answer == kPageControlAlignmentRight)
    origin.setX((controlWidth - dotsWidth) * -0.5 + kPageControlSideInset);
  else
    return;
  pageControl_->setBoundsOrigin(origin);
}

// Views the data source gave for earlier fills leave the strip and are deleted once control is
// back in the event loop: a tap block that refills the strip still runs inside its view's
// recognizer.
void NMCycleScrollView::setScrollViewContentDataSource() {
  // The old list is kept until the new one is complete, so a view that the block hands out again
  // can be recognised and spared from deletion.
  const QList<QPointer<QWidget>> previousViews = contentViews_;
  contentViews_.clear();
  if (totalPageCount_ >= 1 && fetchContentViewAtIndex_) {
    // With 4 pages and page 0 current, the slots ask for pages 3, 0 and 1.
    const int pages[] = {getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1), currentPageIndex_,
                         getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1)};
    // A copy, so the block may replace the stored one while it is running.
    const FetchContentViewBlock fetch = fetchContentViewAtIndex_;
    for (int page : pages) {
      QWidget* view = fetch(page);
      if (view && contentViews_.contains(view)) {
        Log::format("NMCycleScrollView: the data source answered one view for two slots (page %d); a slot stays empty",
                    page);
        view = nullptr;
      }
      // A null is stored too, which keeps the list index equal to the slot number.
      contentViews_.append(view);
    }
  }
  for (const QPointer<QWidget>& view : previousViews) {
    if (!view || contentViews_.contains(view)) continue;
    View::removeFromSuperview(view);
    view->deleteLater();
  }
}

void NMCycleScrollView::clearContentViews() {
  for (const QPointer<QWidget>& view : std::as_const(contentViews_)) {
    if (!view) continue;
    View::removeFromSuperview(view);
    view->deleteLater();
  }
  contentViews_.clear();
  scrollView_->setContentOffset(QPointF(scrollView_->width(), 0));
}

void NMCycleScrollView::configContentViews() {
  setScrollViewContentDataSource();
  const int w = scrollView_->width();
  for (int slot = 0; slot < contentViews_.size(); ++slot) {
    QWidget* view = contentViews_.at(slot);
    if (!view) continue;
    // Views already in the strip are skipped, as setting a parent hides the widget and moves it.
    if (view->parentWidget() != scrollView_->contentView()) view->setParent(scrollView_->contentView());
    View::setUserInteractionEnabled(view, true);
    // Without this mark a view that is used again would gain a second recognizer and report one
    // tap twice.
    if (!view->property(kSlotTapProperty).toBool()) {
      auto* tap = new TapGestureRecognizer(view);
      tap->addTarget([this](GestureRecognizer*) { contentViewTapAction(); });
      tap->attachTo(view);
      view->setProperty(kSlotTapProperty, true);
    }
    view->move(slot * w, 0);
    view->show();
  }
  // Back to the centre after the refill. This offset is at neither edge, so the scroll callback it
  // causes turns no further page.
  scrollView_->setContentOffset(QPointF(w, 0));
}

void NMCycleScrollView::animationTimerDidFired() {
  const QPointF offset = scrollView_->contentOffset();
  // From rest this animates to twice the width, where scrollViewDidScroll() moves on to the next
  // page.
  scrollView_->setContentOffset(QPointF(offset.x() + scrollView_->width(), offset.y()), true);
}

void NMCycleScrollView::contentViewTapAction() {
  if (!tapActionBlock_) return;
  const TapActionBlock block = tapActionBlock_;  // the block may replace itself
  block(currentPageIndex_);
}

void NMCycleScrollView::resetView() {
  pageControl_->setCurrentPage(currentPageIndex_);
  // Copied before the loop, because the steps themselves lower currentPageIndex_: from page 2 it
  // goes to 1, then 0.
  const int steps = currentPageIndex_;
  // Each offset of 0 is the previous slot: the strip steps one page back and re-centres.
  for (int step = 0; step < steps; ++step) scrollView_->setContentOffset(QPointF(0, 0));
}

void NMCycleScrollView::scrollViewWillBeginDragging(ScrollView*) {
  if (animationTimer_) Addition::pauseTimer(*animationTimer_);
}

// The countdown restarts at the lift, whether or not the strip is still gliding.
void NMCycleScrollView::scrollViewDidEndDragging(ScrollView*, bool) { resumeTimerIfShown(); }

void NMCycleScrollView::scrollViewDidScroll(ScrollView* scrollView) {
  const int w = scrollView->width();
  // With no width, every offset from 0 up would count as the next slot.
  if (w <= 0) return;
  // With a width of 320, an offset of 0.9 becomes 0 and counts as the previous slot, while 639.9
  // becomes 639 and is not yet the next one.
  const int x = int(scrollView->contentOffset().x());  // truncated toward zero
  if (x >= 2 * w) {
    currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
    pageControl_->setCurrentPage(currentPageIndex_);
    configContentViews();
  }
  // Tests the offset read before any refill, so a step forward above cannot also count as a step
  // back.
  if (x <= 0) {
    currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
    pageControl_->setCurrentPage(currentPageIndex_);
    configContentViews();
  }
}

void NMCycleScrollView::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  // Glides to the centre slot from wherever the strip came to rest.
  scrollView->setContentOffset(QPointF(scrollView->width(), 0), true);
}
