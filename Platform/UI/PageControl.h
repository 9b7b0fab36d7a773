#pragma once

#include "Platform/UI/Control.h"

#include <QColor>

// A row of dots, one per page, the current one drawn in its own tint. A tap left of the current
// dot turns one page back, right of it one page on, and sends value-changed.
class PageControl : public Control {
  Q_OBJECT
 public:
  static constexpr qreal kDotDiameter = 7;
  static constexpr qreal kDotSpacing = 9;
  static constexpr int kHeight = 37;

  explicit PageControl(QWidget* parent = nullptr);

  int numberOfPages() const { return numberOfPages_; }
  // A negative count counts as 0; the current page stays within the new count.
  void setNumberOfPages(int count);
  int currentPage() const { return currentPage_; }
  // Kept between 0 and the last page; sends nothing.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);

  QColor pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
  void setPageIndicatorTintColor(const QColor& color);
  QColor currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
  void setCurrentPageIndicatorTintColor(const QColor& color);

  // The size the dots of `pageCount` pages take.
  static QSize sizeForNumberOfPages(int pageCount);

  // Shifts what the control shows: the dots are centred on the bounds' rectangle, so a bounds
  // origin x of d moves them d points to the left.
  QPointF boundsOrigin() const { return boundsOrigin_; }
  void setBoundsOrigin(const QPointF& origin);

  // Centre of the dot of `page`, in the control's coordinates.
  QPointF dotCentre(int page) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  QColor pageIndicatorTintColor_{255, 255, 255, 128};
  QColor currentPageIndicatorTintColor_{Qt::white};
  QPointF boundsOrigin_;
};
