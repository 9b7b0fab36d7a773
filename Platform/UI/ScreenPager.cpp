/*
 * Lays child screens side by side in one content widget and moves between them by setting the
 * scroll view's horizontal offset. Layout, showPage and the page report share pageWidth(), so an
 * offset converts to a page and back with the same unit. The end of a deceleration comes in
 * through the delegate call and goes out through the container's block.
 */
#include "Platform/UI/ScreenPager.h"

#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <QtMath>

#include <cmath>

ScreenPager::ScreenPager(ViewController* container, quint64 pageCount)
    : QObject(container), container_(container), pageCount_(pageCount) {
  scrollView_ = new ScrollView(container->view());
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(this);
  scrollView_->setScrollsToTop(false);
  contentView_ = new QWidget(scrollView_->contentView());
}

ScreenPager::~ScreenPager() {
  // The scroll view is a child of the container's view, so it can outlive the pager and must not
  // keep it as delegate.
  if (scrollView_) scrollView_->setDelegate(nullptr);
}

quint64 ScreenPager::pageForContentOffset(qreal x, qreal pageWidth) {
  if (pageWidth <= 0 || !qIsFinite(x)) return 0;
  // Truncation counts whole pages only: at width 320, offset 639 is still page 1 and 640 is page
  // 2.
  const qreal page = std::trunc(x / pageWidth);
  return page > 0 ? quint64(page) : 0;
}

int ScreenPager::pageWidth() { return DeviceProfile::current().screenWidth(); }

void ScreenPager::addPage(ViewController* page) {
  // A null page is appended too, because layout() takes each page's position from its index.
  pages_.append(page);
  if (!page || !container_) return;
  container_->addChildViewController(page);
  page->view()->setParent(contentView_);
  page->view()->show();
  page->didMoveToParentViewController(container_);
}

void ScreenPager::layout() {
  if (!scrollView_ || !container_) return;
  const int width = pageWidth();
  const int height = container_->view()->height();
  scrollView_->setGeometry(0, 0, container_->view()->width(), height);
  scrollView_->setContentSize(QSizeF(qreal(pageCount_) * width, height));
  contentView_->setGeometry(0, 0, int(pageCount_) * width, height);
  for (int i = 0; i < pages_.size(); ++i)
    if (pages_.at(i)) pages_.at(i)->view()->setGeometry(i * width, 0, width, height);
}

void ScreenPager::showPage(quint64 page, bool animated) {
  if (!scrollView_ || page >= pageCount_) return;
  scrollView_->setContentOffset(QPointF(qreal(page) * pageWidth(), 0), animated);
}

void ScreenPager::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  if (pageEndedBlock_) pageEndedBlock_(pageForContentOffset(scrollView->contentOffset().x(), pageWidth()));
}
