/*
 * Keeps the latest frame and scaling mode; a change to either schedules a repaint, which fills the
 * view with black and draws the frame into frameRect().
 */
#include "Platform/Media/MovieFrameView.h"

#include <QPainter>

MovieFrameView::MovieFrameView(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background first, so paintEvent() must cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MovieFrameView::setFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void MovieFrameView::setScalingMode(MovieScalingMode mode) {
  scalingMode_ = mode;
  update();
}

QRectF MovieFrameView::frameRect() const {
  const QRectF bounds = rect();
  if (frame_.isNull() || frame_.width() <= 0 || frame_.height() <= 0) return {};
  const QSizeF natural = frame_.size();
  QSizeF size;
  switch (scalingMode_) {
    case MovieScalingModeNone:
      size = natural;
      break;
    case MovieScalingModeAspectFit:
      size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
      break;
    case MovieScalingModeAspectFill:
      size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
      break;
    case MovieScalingModeFill:
      size = bounds.size();
      break;
  }
  // Centred in the view: a 320x240 frame in a 400x400 view lands at (0, 50) as 400x300 with
  // AspectFit, and at about x = -67 as 533x400 with AspectFill.
  return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(), size.height());
}

void MovieFrameView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (frame_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  painter.drawImage(frameRect(), frame_);
}
