/*
 * Draws a flat two-colour bar: the track across the whole widget, then the tint over its left
 * part. The progress_ member holds the value and its animation, and its callback requests the
 * repaints.
 */
#include "Platform/UI/ProgressView.h"

#include <QPainter>

ProgressView::ProgressView(ProgressViewStyle style, QWidget* parent)
    : QWidget(parent), style_(style), trackTintColor_(style == ProgressViewStyleBar ? QColor(Qt::transparent)
                                                                                    : QColor(183, 183, 183)) {
  resize(sizeHint());
}

void ProgressView::setProgress(float progress, bool animated) {
  progress_.setProgress(progress, animated);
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
  // Painted after the track so that it covers it; at 0.5 a bar 150 wide is tinted up to x 75.
  painter.fillRect(QRectF(0, 0, width() * shownProgress(), height()), progressTintColor_);
}
