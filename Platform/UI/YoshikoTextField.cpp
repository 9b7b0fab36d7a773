/*
 * Describes one animated text field entirely as data: a style with an idle look, a look for
 * editing and a look for afterwards, which the base class receives at construction. The frames are
 * functions of the field's metrics, so they are worked out from its size rather than fixed here.
 */
#include "Platform/UI/YoshikoTextField.h"

namespace {

const QColor kOrange = QColor::fromRgbF(1, 0.4f, 0, 1);
const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1);

// Starts at mid-height, two insets in from each side. With inset 6 in a field 200 by 65, that is x
// 12, y 32.5, width 176.
QRectF yoshikoRestingLabelFrame(const FieldMetrics& m) {
  return QRectF(2 * m.textFieldInset.x(), m.height * 0.5, m.width - 4 * m.textFieldInset.x(), 20);
}
// The top 25 stay free for the lifted placeholder; a field 65 high gets a card 40 high.
QRectF yoshikoCardFrame(const FieldMetrics& m) { return QRectF(0, 25, m.width, m.height - 25); }

AnimatedFieldStyle yoshikoStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Add comment here");
  style.labelFontName = QStringLiteral("HelveticaNeue");
  style.labelFontSize = 14;
  style.labelColor = Qt::white;
  style.placeholderInset = QPointF(6, 6);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("HelveticaNeue");
  // One card, laid out with the idle look at every drawing (rather than a new card per drawing).
  style.layers = {{FieldLayerRoleBorder, false, kGrey, Qt::transparent, 1.5}};

  style.idle.labelFrame = yoshikoRestingLabelFrame;
  style.idle.layers = {{FieldLayerRoleBorder, yoshikoCardFrame, kGrey, QColor(Qt::transparent)}};

  FieldLook open;
  open.labelFrame = [](const FieldMetrics& m) {
    return QRectF(2 * m.textFieldInset.x(), 0, m.width - 4 * m.textFieldInset.x(), 20);
  };
  open.labelText = QStringLiteral("Add Comment Here").toUpper();
  open.labelColor = kOrange;
  open.layers = {{FieldLayerRoleBorder, {}, QColor(Qt::white), kOrange}};
  style.begin = {{FieldMotion::CrossDissolve, 0.5, open}};

  FieldLook closed;
  closed.labelFrame = yoshikoRestingLabelFrame;
  closed.labelText = QStringLiteral("Add Comment Here");
  closed.labelColor = Qt::white;
  closed.layers = {{FieldLayerRoleBorder, {}, kGrey, QColor(Qt::transparent)}};
  style.end = {{FieldMotion::CrossDissolve, 0.5, closed}};

  // Same left edge as the label, but two vertical insets higher: 32.5 - 12 = 20.5 for a height of
  // 65.
  style.textRect = {FieldTextRect::FieldBounds, [](const FieldMetrics& m) {
                      return QPointF(2 * m.textFieldInset.x(), m.height * 0.5 - 2 * m.textFieldInset.y());
                    }};
  return style;
}

}  // namespace

YoshikoTextField::YoshikoTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(yoshikoStyle(), parent, frame) {}
