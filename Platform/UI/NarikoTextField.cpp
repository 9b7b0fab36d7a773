/*
 * Describes one look of the animated field as data, which the constructor hands to the base class.
 * Frames are functions of the field's metrics rather than fixed rectangles, so they follow its
 * size. idleLook() serves both as the resting state and as the end of the way back, so the field
 * returns exactly to where it began.
 */
#include "Platform/UI/NarikoTextField.h"

namespace {

const QColor kBarOrange = QColor::fromRgbF(0.901f, 0.3176f, 0, 1);

FieldLook idleLook() {
  FieldLook look;
  look.labelFrame = [](const FieldMetrics& m) { return QRectF(m.placeholderInset.x(), m.height - 28, m.width, 20); };
  // The card starts at the bottom edge with no height. For a height of 60 the bar covers y 57 to
  // 60, and the label above it 32 to 52.
  look.layers = {
      {FieldLayerRoleContent, [](const FieldMetrics& m) { return QRectF(0, m.height, m.width, 0); }, Qt::white, {}},
      {FieldLayerRoleBorder, [](const FieldMetrics& m) { return QRectF(0, m.height - 3, m.width, 3); }, {}, {}},
  };
  return look;
}

AnimatedFieldStyle narikoStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Add comment here");
  style.labelFontName = QStringLiteral("AvenirNext-Medium");
  style.labelFontSize = 14;
  style.labelColor = Qt::white;
  style.placeholderInset = QPointF(6, 3);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("HelveticaNeue");
  style.layers = {{FieldLayerRoleContent, false, Qt::white},
                  {FieldLayerRoleBorder, false, Qt::white, kBarOrange, 3}};
  style.idle = idleLook();

  FieldLook open;
  open.labelFrame = [](const FieldMetrics& m) {
    return QRectF(m.placeholderInset.x(), m.placeholderInset.y(), m.width, 20);
  };
  // The card begins where the bar ends, at 25 + 3 = 28; the risen label ends above both, at 3 + 20
  // = 23.
  open.layers = {
      {FieldLayerRoleBorder, [](const FieldMetrics& m) { return QRectF(0, 25, m.width, 3); }, {}, {}},
      {FieldLayerRoleContent, [](const FieldMetrics& m) { return QRectF(0, 28, m.width, m.height - 25); }, Qt::white, {}},
  };
  style.begin = {{FieldMotion::Plain, 0.1, open}};
  // The way back is a transition without an effect: a plain move.
  style.end = {{FieldMotion::Plain, 0.3, idleLook()}};

  style.textRect = {FieldTextRect::ContentLayerBounds, [](const FieldMetrics& m) {
                      return QPointF(m.textFieldInset.x(), 2 * m.textFieldInset.y() + m.placeholderHeight);
                    }};
  return style;
}

}  // namespace

NarikoTextField::NarikoTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(narikoStyle(), parent, frame) {}
