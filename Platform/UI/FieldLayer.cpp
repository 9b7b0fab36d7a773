/*
 * Moves and paints a layer with a model state and, during a move, a presented one. beginMoveTo()
 * keeps the starting point in from_ and sets the model; each step() works out the presented state
 * afresh from those two, and progress 1 drops it so that the model shows. paint() draws the state
 * shown now: fill, then border, then a Shape's path on top.
 */
#include "Platform/UI/FieldLayer.h"

#include "Platform/UI/Animation.h"

#include <QPainter>

namespace {

using Animation::lerp;

QColor lerpLayerColor(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(lerp(a.redF(), b.redF(), t)), float(lerp(a.greenF(), b.greenF(), t)),
                          float(lerp(a.blueF(), b.blueF(), t)), float(lerp(a.alphaF(), b.alphaF(), t)));
}

QRectF lerpRect(const QRectF& a, const QRectF& b, qreal t) {
  return QRectF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                lerp(a.height(), b.height(), t));
}

}  // namespace

void FieldLayer::setState(const FieldLayerState& state) {
  model_ = state;
  presented_.reset();
}

void FieldLayer::beginMoveTo(const FieldLayerState& state) {
  // Read before model_ changes: with no move running, presentedState() is the model itself, and
  // the move would start at its own target. During another move it is the state on the way, so the
  // new move goes on from there without a jump.
  from_ = presentedState();
  model_ = state;
  presented_ = from_;
}

void FieldLayer::step(qreal progress) {
  // A step that comes after the move has ended, or after setState() dropped it, changes nothing.
  if (!presented_) return;
  if (progress >= 1) {
    presented_.reset();
    return;
  }
  presented_->frame = lerpRect(from_.frame, model_.frame, progress);
  presented_->backgroundColor = lerpLayerColor(from_.backgroundColor, model_.backgroundColor, progress);
  presented_->borderColor = lerpLayerColor(from_.borderColor, model_.borderColor, progress);
  presented_->borderWidth = lerp(from_.borderWidth, model_.borderWidth, progress);
}

void FieldLayer::paint(QPainter& painter) const {
  const FieldLayerState& shown = presentedState();
  painter.save();
  painter.translate(shown.frame.topLeft());
  const QRectF bounds(QPointF(0, 0), shown.frame.size());
  if (shown.backgroundColor.alpha() > 0 && !bounds.isEmpty()) painter.fillRect(bounds, shown.backgroundColor);
  if (shown.borderWidth > 0 && shown.borderColor.alpha() > 0 && !bounds.isEmpty()) {
    // The border lies inside the frame.
    const qreal half = shown.borderWidth / 2;
    painter.setPen(QPen(shown.borderColor, shown.borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its line, hence the inset by half the width: a border of 2 on a 100 wide
    // frame has its sides at 1 and 99 and covers 0 to 2 and 98 to 100.
    painter.drawRect(bounds.adjusted(half, half, -half, -half));
  }
  if (kind_ == Shape) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokeColor_, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(presentedPath_ ? *presentedPath_ : path_);
  }
  painter.restore();
}
