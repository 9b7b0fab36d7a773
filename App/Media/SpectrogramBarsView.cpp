/*
 * Keeps a list of bar pairs and paints them itself. Adding a pair stores its left edge and two
 * heights and repaints just its own area, while clearing or recolouring repaints the whole view.
 * Rectangles are worked out from the stored numbers at each use, so painting and invalidation
 * agree.
 */
#include "App/Media/SpectrogramBarsView.h"

#include <QPaintEvent>
#include <QPainter>

SpectrogramBarsView::SpectrogramBarsView(qreal barWidth, qreal upperBottomInset, qreal reflectionTop, QWidget* parent)
    : QWidget(parent), barWidth_(barWidth), upperBottomInset_(upperBottomInset), reflectionTop_(reflectionTop) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpectrogramBarsView::setUpperColor(const QColor& color) {
  upperColor_ = color;
  update();
}

void SpectrogramBarsView::setReflectionColor(const QColor& color) {
  reflectionColor_ = color;
  update();
}

void SpectrogramBarsView::addBars(qreal left, qreal upperHeight, qreal reflectionHeight) {
  bars_.push_back({left, upperHeight, reflectionHeight});
  const int i = barCount() - 1;
  // The fractional rectangles are rounded outwards and widened by one point, so that no edge of
  // the new pair is left out of the repaint.
  update(upperBarRect(i).united(reflectionBarRect(i)).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void SpectrogramBarsView::removeAllBars() {
  bars_.clear();
  update();
}

QRectF SpectrogramBarsView::upperBarRect(int index) const {
  const Bars& b = bars_.at(size_t(index));
  // In a view 152 high with an inset of 56 the bars stand on y = 96, and one 17 high starts at y =
  // 79.
  const qreal bottom = height() - upperBottomInset_;
  return QRectF(b.left, bottom - b.upperHeight, barWidth_, b.upperHeight);
}

QRectF SpectrogramBarsView::reflectionBarRect(int index) const {
  const Bars& b = bars_.at(size_t(index));
  return QRectF(b.left, reflectionTop_, barWidth_, b.reflectionHeight);
}

void SpectrogramBarsView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRectF dirty(event->rect());
  // Only the bars the dirty rectangle reaches (a list changed in the middle can put bars out of order).
  for (int i = 0; i < barCount(); ++i) {
    const qreal left = bars_[size_t(i)].left;
    if (left + barWidth_ < dirty.left() || left > dirty.right() + 1) continue;
    painter.fillRect(upperBarRect(i), upperColor_);
    painter.fillRect(reflectionBarRect(i), reflectionColor_);
  }
}
