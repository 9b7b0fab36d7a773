/*
 * Paints an image clipped to a strip that grows from the bottom edge. setProgress records the
 * target and moves the shown share to it, at once or through an animation that writes through
 * setShown. Each write asks for a repaint, and paintEvent clips to whatever revealedRect gives at
 * that moment.
 */
#include "Platform/UI/ProgressImageView.h"

#include <QPainter>
#include <QtMath>

ProgressImageView::ProgressImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void ProgressImageView::setImage(const QImage& image) {
  image_ = image;
  update();
}

void ProgressImageView::setProgress(qreal progress, bool animated) {
  progress_ = qBound(0.0, progress, 1.0);
  // An animation still running would keep writing shown_ toward the old target, over the new
  // value.
  animation_.cancel();
  if (!animated) {
    setShown(progress_);
    return;
  }
  animation_ = Animation::animate(
      kAnimationDuration,
      {Tween::number(this, [this] { return shown_; }, progress_, [this](qreal value) { setShown(value); })});
}

void ProgressImageView::setShown(qreal shown) {
  shown_ = shown;
  update();
}

QRect ProgressImageView::revealedRect() const {
  // A view 200 high at a shown share of 0.25 gives 50 rows, from y 150 down.
  const int revealed = qRound(height() * shown_);
  return QRect(0, height() - revealed, width(), revealed);
}

void ProgressImageView::paintEvent(QPaintEvent*) {
  const QRect revealed = revealedRect();
  if (image_.isNull() || revealed.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.setClipRect(revealed);
  // Aspect fill, centred.
  const QSizeF size = image_.deviceIndependentSize().scaled(QSizeF(this->size()), Qt::KeepAspectRatioByExpanding);
  const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.drawImage(target, image_);
}
