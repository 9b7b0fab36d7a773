#include "Platform/UI/ProgressView.h"

#include <QPainter>

ProgressView::ProgressView(ProgressViewStyle style, QWidget* parent)
    : QWidget(parent), style_(style), trackTintColor_(style == ProgressViewStyleBar ? QColor(Qt::transparent)
                                                                                    : QColor(183, 183, 183)) {
  resize(sizeHint());
}

void ProgressView::setProgress(float progress, bool animated) {
  progress_ = qBound(0.0f, progress, 1.0f);
  animation_.cancel();
  if (!animated) {
    shown_ = progress_;
    update();
    return;
  }
  animation_ = Animation::animate(kAnimationDuration, {Tween::number(
                                                          this, [this] { return shown_; }, progress_,
                                                          [this](qreal value) {
                                                            shown_ = value;
                                                            update();
                                                          })});
}

void ProgressView::setProgressTintColor(const QColor& color) {
  progressTintColor_ = color;
  update();
}

void ProgressView::setTrackTintColor(const QColor& color) {
  trackTintColor_ = color;
  update();
}

void ProgressView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), trackTintColor_);
  painter.fillRect(QRectF(0, 0, width() * shown_, height()), progressTintColor_);
}
