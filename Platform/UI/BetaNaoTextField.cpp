/*
 * Describes a text field whose bottom line ripples when editing begins. betaNaoStyle() hands the
 * base class the label frames, their timings and the text position, and setBorderLayer() gives the
 * line its resting path. beginAnimationStarted() sends the wave, which presents wavePathAt() for
 * amounts from 0 to 1.
 */
#include "Platform/UI/BetaNaoTextField.h"

namespace {

constexpr double kWaveSeconds = 1.5;

AnimatedFieldStyle betaNaoStyle() {
  AnimatedFieldStyle style;
  style.sampleText = QStringLiteral("Add comment here");
  style.labelFontName = QStringLiteral("HelveticaNeue");
  style.labelFontSize = 14;
  style.labelColor = Qt::white;
  style.placeholderInset = QPointF(6, 6);
  style.textFieldInset = QPointF(6, 6);
  style.placeholderHeightFontName = QStringLiteral("HelveticaNeue");
  style.layers = {{FieldLayerRoleLeft, true}};

  style.idle.labelFrame = [](const FieldMetrics& m) { return QRectF(0, m.height - 24, m.width, 24); };
  FieldLook raised;
  // In a field 60 high the idle label covers y 36 to 60 and the raised one 24 to 48.
  raised.labelFrame = [](const FieldMetrics& m) { return QRectF(0, 24, m.width, 24); };
  // The label waits for the wave to get going.
  style.begin = {{FieldMotion::Plain, 0.5, raised, 0.2}};
  style.end = {{FieldMotion::Plain, 0.5, style.idle}};

  // The inset is taken off half the height: a field 60 high gives an offset of 30 - 6 = 24.
  style.textRect = {FieldTextRect::FieldBounds,
                    [](const FieldMetrics& m) { return QPointF(0, m.height * 0.5 - m.textFieldInset.y()); }};
  return style;
}

}  // namespace

BetaNaoTextField::BetaNaoTextField(QWidget* parent, const QRect& frame)
    : AnimatedPlaceholderTextField(betaNaoStyle(), parent, frame) {}

QPainterPath BetaNaoTextField::linePath() const {
  const qreal w = width();
  const qreal h = height();
  QPainterPath path;
  path.moveTo(0, h);
  path.lineTo(0, h);
  path.lineTo(w, h);
  return path;
}

QPainterPath BetaNaoTextField::wavePath() const { return wavePathAt(1); }

QPainterPath BetaNaoTextField::wavePathAt(qreal amount) const {
  const qreal w = width();
  const qreal h = height();
  // The second control point rises from the line to the absolute height 50; at 0 the curve lies
  // on the straight line.
  QPainterPath path;
  path.moveTo(0, h);
  // With h = 74 and amount 0.5 the second control point lies at 74 + (50 - 74) * 0.5 = 62.
  path.cubicTo(QPointF(50, h), QPointF(w * 0.5, h + (50 - h) * amount), QPointF(w - 25, h));
  path.moveTo(w - 25, h);
  path.lineTo(w, h);
  return path;
}

void BetaNaoTextField::setBorderLayer() { fieldLayer(FieldLayerRoleLeft)->setPath(linePath()); }

void BetaNaoTextField::beginAnimationStarted() { animateCureve(); }

// The path animation is removed when it ends, so the line is straight again.
void BetaNaoTextField::animateCureve() {
  FieldLayer* line = fieldLayer(FieldLayerRoleLeft);
  // A wave still running is stopped first, so that two do not write the line's presented path by
  // turns.
  wave_.cancel();
  wave_ = Animation::animate(
      kWaveSeconds,
      {Tween::number(
          this, [] { return 0.0; }, 1.0,
          [this, line](qreal amount) {
            line->setPresentedPath(wavePathAt(amount));
            update();
          })},
      [this, guard = QPointer<BetaNaoTextField>(this), line](bool) {
        // The field may be gone when the animation ends, so the guard is tested before `line` or
        // `this` is touched.
        if (!guard) return;
        line->setPresentedPath(std::nullopt);
        update();
      },
      AnimationCurve::Linear);
}
