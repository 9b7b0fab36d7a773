/*
 * Describes a text field's look as a style of idle, begin and end states, and adds a pulsing halo
 * behind it. The base class receives the style at construction; setBorderLayer() places the halo
 * in the superview, and the two animation hooks start and stop it. The halo belongs to the field
 * until that first placement.
 */
#include "Platform/UI/MinoruTextField.h"

#include "Platform/UI/PulsingHaloLayer.h"

namespace {

const QColor kOutlineBlue = QColor::fromRgbF(0, 0.58f, 0.823f, 1);

AnimatedFieldStyle minoruStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Description");
  style.labelFontName = QStringLiteral("AvenirNext-Medium");
  style.labelFontSize = 14;
  style.labelColor = QColor::fromRgbF(0, 0.478f, 1, 1);
  style.placeholderInset = QPointF(6, 6);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("HelveticaNeue");
  style.layers = {{FieldLayerRoleBorder, false, Qt::white, Qt::white, 1.5}};

  // The bottom 20 points go to the label and the rest to the card: a field 64 high has a card 44
  // high with the label starting at y 44.
  style.idle.labelFrame = [](const FieldMetrics& m) { return QRectF(0, m.height - 20, m.width, 20); };
  style.idle.layers = {
      {FieldLayerRoleBorder, [](const FieldMetrics& m) { return QRectF(0, 0, m.width, m.height - 20); }, {}, {}}};

  FieldLook outlined;
  outlined.layers = {{FieldLayerRoleBorder, {}, {}, kOutlineBlue}};
  style.begin = {{FieldMotion::CrossDissolve, 0.5, outlined}};
  FieldLook plain;
  plain.layers = {{FieldLayerRoleBorder, {}, {}, QColor(Qt::transparent)}};
  style.end = {{FieldMotion::CrossDissolve, 0.5, plain}};

  style.textRect = {FieldTextRect::BorderLayerBounds, [](const FieldMetrics& m) {
                      return QPointF(2 * m.textFieldInset.x(), m.placeholderHeight - m.textFieldInset.y());
                    }};
  return style;
}

}  // namespace

MinoruTextField::MinoruTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(minoruStyle(), parent, frame),
      haloUntilInserted_(std::make_unique<PulsingHaloLayer>()) {
  halo_ = haloUntilInserted_.get();
}

// Defined here because the unique_ptr needs the complete halo type to delete it.
MinoruTextField::~MinoruTextField() = default;

void MinoruTextField::setBorderLayer() {
  // Without a superview the halo has nowhere to go: it still starts and stops, unseen.
  QWidget* superview = parentWidget();
  if (!superview || !halo_) return;
  // Level with the field's top, at the superview's left edge, 30 points shorter than the field.
  halo_->setFrame(QRect(0, y(), width(), height() - 30));
  // Runs for the first placement only; later calls just update the frame and stacking.
  if (haloUntilInserted_) {
    halo_->setParent(superview);
    (void)haloUntilInserted_.release();  // the superview owns it now
  }
  // Stacking works between siblings, so the halo must already be a child of the superview.
  halo_->stackUnder(this);
  // Changing a widget's parent hides it, so it has to be shown again.
  halo_->show();
}

void MinoruTextField::beginAnimationStarted() {
  if (halo_) halo_->startAnimation();
}

void MinoruTextField::endAnimationStarted() {
  if (halo_) halo_->stopAnimation();
}
