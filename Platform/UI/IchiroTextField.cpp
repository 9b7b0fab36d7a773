/*
 * Describes, as data, a field whose label rests on a white card, and hands the finished style to
 * the base class. The begin steps grow the card over the whole field and move the label to the
 * top, then open a grey panel; the end steps list the panel's closing first and then the card's
 * shrinking. Frames are functions of the field's metrics, so one style serves fields of different
 * sizes.
 */
#include "Platform/UI/IchiroTextField.h"

namespace {

const QColor kIchiroLightGrey = QColor::fromRgbF(0.667f, 0.667f, 0.667f, 1);

QRectF ichiroCardFrame(const FieldMetrics& m) { return QRectF(0, 25, m.width, m.height - 25); }
// The panel closed to zero height on the bottom edge; left edge and width match the open panel, so
// only top and height differ.
QRectF collapsedPanel(const FieldMetrics& m) {
  const qreal inset = m.placeholderInset.x();
  return QRectF(inset, m.height, m.width - 2 * inset, 0);
}
// Centred on the card, placed with the horizontal inset (6) where the vertical one (3) might be
// expected.
QRectF ichiroRestingLabelFrame(const FieldMetrics& m) {
  const qreal inset = m.placeholderInset.x();
  // In a field 60 high the card is 35 high, so the label starts at 6 + 17.5 + 10 = 33.5.
  return QRectF(inset, inset + ichiroCardFrame(m).height() / 2 + 10, m.width, 20);
}

AnimatedFieldStyle ichiroStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("First Name");
  style.labelFontName = QStringLiteral("AvenirNext-Medium");
  style.labelFontSize = 18;
  style.labelColor = kIchiroLightGrey;
  style.placeholderInset = QPointF(6, 3);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("AvenirNext-Medium");
  // The grey panel lies on the white card, so the card is drawn first.
  style.layers = {{FieldLayerRoleBorder, false, Qt::white}, {FieldLayerRoleContent, false, Qt::transparent}};

  style.idle.labelFrame = ichiroRestingLabelFrame;
  style.idle.layers = {{FieldLayerRoleContent, collapsedPanel, QColor(Qt::white), {}},
                       {FieldLayerRoleBorder, ichiroCardFrame, {}, {}}};

  FieldLook grown;
  grown.labelFrame = [](const FieldMetrics& m) {
    return QRectF(m.placeholderInset.x(), m.placeholderInset.y(), m.width, 20);
  };
  grown.labelFontSize = 14;
  grown.layers = {{FieldLayerRoleBorder, [](const FieldMetrics& m) { return QRectF(0, 0, m.width, m.height); }, {}, {}}};
  FieldLook panel;
  panel.layers = {{FieldLayerRoleContent,
                   [](const FieldMetrics& m) {
                     const qreal inset = m.placeholderInset.x();
                     // Starts at 25, just under the raised label (3 to 23), and ends one inset
                     // above the field's bottom: 29 high in a field of 60.
                     return QRectF(inset, 25, m.width - 2 * inset, m.height - 25 - inset);
                   },
                   kIchiroLightGrey, {}}};
  style.begin = {{FieldMotion::CrossDissolve, 0.5, grown}, {FieldMotion::Plain, 0.1, panel}};

  FieldLook panelClosed;
  panelClosed.layers = {{FieldLayerRoleContent, collapsedPanel, QColor(Qt::white), {}}};
  // Repeats the idle label frame, card frame and font size 18, so the field comes back to its
  // resting look.
  FieldLook shrunk;
  shrunk.labelFrame = ichiroRestingLabelFrame;
  shrunk.labelFontSize = 18;
  shrunk.layers = {{FieldLayerRoleBorder, ichiroCardFrame, {}, {}}};
  style.end = {{FieldMotion::Plain, 0.2, panelClosed}, {FieldMotion::CrossDissolve, 0.3, shrunk}};

  style.textRect = {FieldTextRect::ContentLayerBounds, [](const FieldMetrics& m) {
                      return QPointF(2 * m.textFieldInset.x(), 2 * m.textFieldInset.y() + m.placeholderHeight);
                    }};
  return style;
}

}  // namespace

IchiroTextField::IchiroTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(ichiroStyle(), parent, frame) {}
