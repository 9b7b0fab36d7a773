/*
 * Draws a centred row of page dots and turns a tap into a step of one page. Painting and tap
 * handling both take positions from dotCentre(), so a shifted bounds origin moves the dots and the
 * tap's dividing line together. Setting the page from code only repaints.
 */
#include "Platform/UI/PageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

PageControl::PageControl(QWidget* parent) : Control(parent) {}

void PageControl::setNumberOfPages(int count) {
  numberOfPages_ = qMax(0, count);
  // The inner qMax keeps the upper bound at 0 when there are no pages, since qBound needs min <=
  // max. Going from 5 pages to 3 with page 4 current lands on 2.
  currentPage_ = qBound(0, currentPage_, qMax(0, numberOfPages_ - 1));
  updateGeometry();
  update();
}

void PageControl::setCurrentPage(int page) {
  currentPage_ = qBound(0, page, qMax(0, numberOfPages_ - 1));
  update();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
  pageIndicatorTintColor_ = color;
  update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
  currentPageIndicatorTintColor_ = color;
  update();
}

QSize PageControl::sizeForNumberOfPages(int pageCount) {
  const int count = qMax(0, pageCount);
  // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39 points. Without the case for 0 the
  // formula would give -9.
  const qreal width = count == 0 ? 0 : count * kDotDiameter + (count - 1) * kDotSpacing;
  return QSize(qCeil(width), kHeight);
}

void PageControl::setBoundsOrigin(const QPointF& origin) {
  boundsOrigin_ = origin;
  update();
}

QPointF PageControl::dotCentre(int page) const {
  const qreal dotsWidth = sizeForNumberOfPages(numberOfPages_).width();
  const qreal left = (width() - dotsWidth) / 2.0 - boundsOrigin_.x();
  return QPointF(left + kDotDiameter / 2 + page * (kDotDiameter + kDotSpacing), height() / 2.0 - boundsOrigin_.y());
}

QSize PageControl::sizeHint() const { return sizeForNumberOfPages(numberOfPages_).expandedTo(QSize(1, kHeight)); }

void PageControl::paintEvent(QPaintEvent*) {
  if (numberOfPages_ == 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int page = 0; page < numberOfPages_; ++page) {
    painter.setBrush(page == currentPage_ ? currentPageIndicatorTintColor_ : pageIndicatorTintColor_);
    painter.drawEllipse(dotCentre(page), kDotDiameter / 2, kDotDiameter / 2);
  }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = isTracking() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  bool changed = false;
  if (tapped && numberOfPages_ > 0) {
    // A tap exactly on the current dot's centre counts as forward. On the first or last page the
    // bound gives the same page back, so nothing is sent.
    const int step = event->position().x() < dotCentre(currentPage_).x() ? -1 : 1;
    const int page = qBound(0, currentPage_ + step, numberOfPages_ - 1);
    changed = page != currentPage_;
    currentPage_ = page;
    update();
  }
  // Code run from the base handler may delete this control, hence the guard. The page is already
  // stored, so such code reads the new one.
  QPointer<PageControl> self(this);
  Control::mouseReleaseEvent(event);
  if (self && changed) sendActionsForControlEvents(ControlEventValueChanged);
}
