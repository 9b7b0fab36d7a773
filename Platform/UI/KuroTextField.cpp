/*
 * Describes the field's look as data and draws its two brackets. kuroStyle() hands the base class
 * the idle look and the steps for beginning and ending editing, with frames given as functions of
 * the field's metrics so that they follow its size. setBorderLayer() supplies the bracket shapes,
 * which those frames then shift.
 */
#include "Platform/UI/KuroTextField.h"

#include "Platform/Runtime/Log.h"

namespace {

// The brackets' frames only move them sideways; their paths are in the field's coordinates.
FieldRectRule bracketsAt(qreal direction) {
  // With an inset of 6, -1 shifts a bracket 12 points left, 1 shifts it 12 right and 0 leaves it
  // in place.
  return [direction](const FieldMetrics& m) { return QRectF(direction * 2 * m.textFieldInset.x(), 0, 0, 0); };
}

QRectF kuroRestingLabelFrame(const FieldMetrics& m) {
  // In a 200 by 60 field this is x 18, y 6, 164 wide: the label's bottom edge lies on the middle
  // line.
  return QRectF(3 * m.textFieldInset.x(), m.height * 0.5 - 24, m.width - 6 * m.textFieldInset.x(), 24);
}

AnimatedFieldStyle kuroStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Username");
  style.labelFontName = QStringLiteral("AvenirNext-Medium");
  style.labelFontSize = 16;
  style.labelColor = Qt::white;
  style.labelCentred = true;
  style.placeholderInset = QPointF(6, 6);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("AvenirNext-Medium");
  style.layers = {{FieldLayerRoleLeft, true}, {FieldLayerRoleRight, true}};

  style.idle.labelFrame = kuroRestingLabelFrame;
  style.idle.labelScale = 1;
  style.idle.layers = {{FieldLayerRoleLeft, bracketsAt(0), {}, {}}, {FieldLayerRoleRight, bracketsAt(0), {}, {}}};

  FieldLook apart;
  apart.labelScale = 0;
  apart.layers = {{FieldLayerRoleLeft, bracketsAt(-1), {}, {}}, {FieldLayerRoleRight, bracketsAt(1), {}, {}}};
  FieldLook dropped;
  dropped.labelScale = 1;
  dropped.labelFrame = [](const FieldMetrics& m) {
    // The top is 18 points above the field's bottom and the brackets end 24 above it, which leaves
    // 6 between them at any height.
    return QRectF(3 * m.textFieldInset.x(), m.height - 3 * m.textFieldInset.y(), m.width - 6 * m.textFieldInset.x(), 24);
  };
  // The label gets its new frame with the second look; the first scales it to 0 and parts the
  // brackets.
  style.begin = {{FieldMotion::CrossDissolve, 0.5, apart}, {FieldMotion::Plain, 0.2, dropped}};

  FieldLook together;
  together.labelScale = 0;
  together.layers = {{FieldLayerRoleLeft, bracketsAt(0), {}, {}}, {FieldLayerRoleRight, bracketsAt(0), {}, {}}};
  FieldLook back;
  back.labelScale = 1;
  back.labelFrame = kuroRestingLabelFrame;
  style.end = {{FieldMotion::CrossDissolve, 0.5, together}, {FieldMotion::Plain, 0.2, back}};

  style.textRect = {FieldTextRect::FieldBounds, [](const FieldMetrics&) { return QPointF(0, 0); }};
  return style;
}

}  // namespace

KuroTextField::KuroTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(kuroStyle(), parent, frame) {
  Log::format("%f", double(width() - 50));
}

// An open path: at 200 by 60 it runs (100, 3), (18, 3), (18, 36), (100, 36).
QPainterPath KuroTextField::leftBracketPath() const {
  const qreal w = width();
  const qreal h = height();
  const QPointF inset = textFieldInset();
  QPainterPath path;
  path.moveTo(w * 0.5, 3);
  path.lineTo(3 * inset.x(), 3);
  path.lineTo(3 * inset.x(), h - 4 * inset.y());
  path.lineTo(w * 0.5, h - 4 * inset.y());
  return path;
}

// Mirrors the left bracket and shares its end points at half the width, so unshifted brackets
// close into a box.
QPainterPath KuroTextField::rightBracketPath() const {
  const qreal w = width();
  const qreal h = height();
  const QPointF inset = textFieldInset();
  QPainterPath path;
  path.moveTo(w * 0.5, 3);
  path.lineTo(w - 3 * inset.x(), 3);
  path.lineTo(w - 3 * inset.x(), h - 4 * inset.y());
  path.lineTo(w * 0.5, h - 4 * inset.y());
  return path;
}

// The paths are computed from the current size, so a resize calls for setting them again.
void KuroTextField::setBorderLayer() {
  fieldLayer(FieldLayerRoleLeft)->setPath(leftBracketPath());
  fieldLayer(FieldLayerRoleRight)->setPath(rightBracketPath());
}
