/*
 * Describes the field's look as data: a resting state, a begin and an end animation and the text's
 * place, all handed to the base class on construction. Frames are functions of FieldMetrics, so
 * they follow the field's size instead of being fixed here.
 */
#include "Platform/UI/JuroTextField.h"

namespace {

const QColor kJuroLightGrey = QColor::fromRgbF(0.667f, 0.667f, 0.667f, 1);

// Centred vertically: in a field 60 high the 20 high label starts at 20. The width gives up the 18
// on the left, so the label ends at the right edge.
QRectF juroRestingLabelFrame(const FieldMetrics& m) { return QRectF(18, m.height * 0.5 - 10, m.width - 18, 20); }
QRectF wholeBounds(const FieldMetrics& m) { return QRectF(0, 0, m.width, m.height); }

AnimatedFieldStyle juroStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Add comment here");
  style.labelFontName = QStringLiteral("AvenirNext-Medium");
  style.labelFontSize = 18;
  style.labelColor = kJuroLightGrey;
  style.placeholderInset = QPointF(6, 6);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("AvenirNext-Medium");
  style.fieldBackgroundColor = QColor::fromRgbF(0, 0.58f, 0.823f, 1);
  style.layers = {{FieldLayerRoleBorder, false, Qt::white}};

  style.idle.labelFrame = juroRestingLabelFrame;
  style.idle.layers = {{FieldLayerRoleBorder, wholeBounds, {}, {}}};

  // The card shrinks and uncovers the blue field around it, a band of tI.y + ph at the top.
  FieldLook open;
  open.labelFrame = [](const FieldMetrics& m) { return QRectF(8, 3, m.width, 20); };
  open.labelFontSize = 14;
  open.labelColor = Qt::white;
  open.layers = {{FieldLayerRoleBorder,
                  [](const FieldMetrics& m) {
                    // With insets of 6 and a placeholder height of 20, a 200 x 60 field gets a
                    // card at (6, 26) of 188 x 28.
                    const QPointF inset = m.textFieldInset;
                    return QRectF(inset.x(), inset.y() + m.placeholderHeight, m.width - 2 * inset.x(),
                                  m.height - 2 * inset.y() - m.placeholderHeight);
                  },
                  {}, {}}};
  style.begin = {{FieldMotion::CrossDissolve, 0.5, open}};

  // Restates the resting frame, font size and colour, undoing each change that open made.
  FieldLook closed;
  closed.labelFrame = juroRestingLabelFrame;
  closed.labelFontSize = 18;
  closed.labelColor = kJuroLightGrey;
  closed.layers = {{FieldLayerRoleBorder, wholeBounds, {}, {}}};
  style.end = {{FieldMotion::CrossDissolve, 0.5, closed}};

  style.textRect = {FieldTextRect::BorderLayerBounds, [](const FieldMetrics& m) {
                      // The same amounts by which the open card is smaller than the field: 12 and
                      // 32 in the example above.
                      return QPointF(2 * m.textFieldInset.x(), 2 * m.textFieldInset.y() + m.placeholderHeight);
                    }};
  return style;
}

}  // namespace

JuroTextField::JuroTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(juroStyle(), parent, frame) {}
