#include "Platform/UI/AnimatedPlaceholderTextField.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {

// Line heights are measured on a large face and scaled, as pixel sizes are whole numbers.
constexpr int kMeasuringPixelSize = 100;

}  // namespace

AnimatedPlaceholderTextField::AnimatedPlaceholderTextField(AnimatedFieldStyle style, QWidget* parent,
                                                           const QRect& frame)
    : TextField(parent), style_(std::move(style)), placeHolderLabel_(nullptr) {
  if (frame.isValid()) setGeometry(frame);
  // The text goes where the member's text rectangle says, not where a layout would stretch it.
  delete layout();
  setDelegate(this);
  if (style_.fieldBackgroundColor.isValid()) View::setBackgroundColor(this, style_.fieldBackgroundColor);

  for (const FieldLayerSetup& setup : style_.layers) {
    auto layer = std::make_unique<FieldLayer>(setup.isShape ? FieldLayer::Shape : FieldLayer::Plain);
    FieldLayerState state;
    state.backgroundColor = setup.backgroundColor;
    state.borderColor = setup.borderColor;
    state.borderWidth = setup.borderWidth;
    layer->setState(state);
    if (setup.isShape) layer->setStrokeColor(Qt::white);
    drawingOrder_.push_back(layer.get());
    layers_[setup.role] = std::move(layer);
  }

  placeHolderLabel_ = new Label(style_.sampleText, this);
  placeHolderLabel_->setFont(Font::named(style_.labelFontName, style_.labelFontSize));
  placeHolderLabel_->setTextColor(style_.labelColor);
  placeHolderLabel_->setAlignment(style_.labelCentred ? Qt::AlignHCenter : Qt::AlignLeft);
  // Touches on the placeholder reach the field below it.
  placeHolderLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  placeEditor();
}

// Running animations need no stopping: their steps skip a field that is gone.
AnimatedPlaceholderTextField::~AnimatedPlaceholderTextField() = default;

void AnimatedPlaceholderTextField::setPlaceholderInset(const QPointF& inset) {
  style_.placeholderInset = inset;
  placeEditor();
}

void AnimatedPlaceholderTextField::setTextFieldInset(const QPointF& inset) {
  style_.textFieldInset = inset;
  placeEditor();
}

qreal AnimatedPlaceholderTextField::placeholderHeight() const {
  // A family the machine lacks is measured in the face the label falls back to: counting it as no line
  // would let the active layers cover the risen placeholder.
  const QFont measured = Font::named(style_.placeholderHeightFontName, kMeasuringPixelSize);
  const qreal size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF();
  const qreal lineHeight = QFontMetricsF(measured).lineSpacing() * (0.7 * size) / kMeasuringPixelSize;
  return lineHeight + style_.placeholderInset.y();
}

FieldLayer* AnimatedPlaceholderTextField::fieldLayer(FieldLayerRole role) const { return layers_[role].get(); }

FieldMetrics AnimatedPlaceholderTextField::metrics() const {
  return {qreal(width()), qreal(height()), style_.placeholderInset, style_.textFieldInset, placeholderHeight()};
}

QRectF AnimatedPlaceholderTextField::textRectForBounds(const QRectF& bounds) const {
  QSizeF base = bounds.size();
  if (style_.textRect.base != FieldTextRect::FieldBounds) {
    const FieldLayer* layer = fieldLayer(style_.textRect.base == FieldTextRect::ContentLayerBounds
                                             ? FieldLayerRoleContent
                                             : FieldLayerRoleBorder);
    base = layer ? layer->frame().size() : QSizeF();
  }
  const QPointF offset = style_.textRect.offset ? style_.textRect.offset(metrics()) : QPointF();
  return QRectF(offset, base);
}

// The editor centres its line in the part of the text rectangle inside the field: a rectangle that
// runs past the bottom (BetaNao, Yoshiko) would otherwise put half the line below the field's edge.
void AnimatedPlaceholderTextField::placeEditor() {
  const QRectF rect = textRectForBounds(QRectF(this->rect()));
  const QRect placed = QRectF(rect.topLeft(), rect.size().expandedTo(QSizeF(0, 0))).toRect();
  editor()->setGeometry(placed.intersected(this->rect()).isEmpty() ? QRect(placed.topLeft(), QSize(placed.width(), 0))
                                                                    : placed.intersected(this->rect()));
}

void AnimatedPlaceholderTextField::drawRect() {
  drawn_ = true;
  ++generation_;
  std::vector<AnimationHandle> dropped;
  dropped.swap(running_);
  for (AnimationHandle& handle : dropped) handle.cancel();
  applyLook(style_.idle);
  setBorderLayer();
  update();
}

void AnimatedPlaceholderTextField::showEvent(QShowEvent* event) {
  TextField::showEvent(event);
  if (!drawn_) drawRect();
}

void AnimatedPlaceholderTextField::resizeEvent(QResizeEvent* event) {
  TextField::resizeEvent(event);
  if (!drawn_) {
    placeEditor();
    return;
  }
  // A new size redraws the look the field is in now.
  drawRect();
  if (active_)
    for (const FieldMotion& motion : style_.begin) applyLook(motion.look);
}

void AnimatedPlaceholderTextField::paintEvent(QPaintEvent* event) {
  TextField::paintEvent(event);
  QPainter painter(this);
  for (const FieldLayer* layer : drawingOrder_) layer->paint(painter);
}

FieldLayerState AnimatedPlaceholderTextField::layerStateFor(const FieldLayerLook& look,
                                                            const FieldMetrics& metrics) const {
  FieldLayerState state = fieldLayer(look.role)->state();
  if (look.frame) state.frame = look.frame(metrics);
  if (look.backgroundColor) state.backgroundColor = *look.backgroundColor;
  if (look.borderColor) state.borderColor = *look.borderColor;
  return state;
}

void AnimatedPlaceholderTextField::setLabelFontSize(int size) {
  placeHolderLabel_->setFont(Font::named(style_.labelFontName, size));
}

void AnimatedPlaceholderTextField::setLabelScale(qreal scale) {
  labelScale_ = scale;
  // A zero scale cannot be drawn (nor undone by a transform); a speck is invisible all the same.
  const qreal drawn = qMax<qreal>(scale, 0.001);
  View::setTransform(placeHolderLabel_, qFuzzyCompare(scale, 1.0) ? QTransform() : QTransform::fromScale(drawn, drawn));
}

void AnimatedPlaceholderTextField::applyLook(const FieldLook& look) {
  const FieldMetrics m = metrics();
  if (look.labelFrame) placeHolderLabel_->setGeometry(look.labelFrame(m).toRect());
  if (look.labelFontSize) setLabelFontSize(*look.labelFontSize);
  if (look.labelColor) placeHolderLabel_->setTextColor(*look.labelColor);
  if (look.labelText) placeHolderLabel_->setText(*look.labelText);
  if (look.labelScale) setLabelScale(*look.labelScale);
  for (const FieldLayerLook& layerLook : look.layers) {
    if (FieldLayer* layer = fieldLayer(layerLook.role)) layer->setState(layerStateFor(layerLook, m));
  }
  placeEditor();
  update();
}

void AnimatedPlaceholderTextField::play(const std::vector<FieldMotion>& motions) {
  // A new animation takes over from where the old one's stage is stopped; every end look sets
  // all that the begin stages move, and the other way round.
  ++generation_;
  std::vector<AnimationHandle> superseded;
  superseded.swap(running_);
  for (AnimationHandle& handle : superseded) handle.stop();
  playStage(motions, 0, generation_);
}

void AnimatedPlaceholderTextField::playStage(const std::vector<FieldMotion>& motions, size_t index, int generation) {
  if (index >= motions.size()) return;
  const FieldMotion& motion = motions[index];
  const FieldLook& look = motion.look;
  const FieldMetrics m = metrics();

  std::vector<Tween> tweens;
  if (look.labelFrame) tweens.push_back(Tween::frame(placeHolderLabel_, look.labelFrame(m).toRect()));
  if (look.labelScale) {
    tweens.push_back(Tween::number(
        this, [this] { return labelScale_; }, *look.labelScale, [this](qreal scale) { setLabelScale(scale); }));
  }
  for (const FieldLayerLook& layerLook : look.layers) {
    FieldLayer* layer = fieldLayer(layerLook.role);
    if (!layer) continue;
    // The move starts when the stage does (after its delay); the model, and with it the text
    // rectangle, changes then.
    tweens.push_back(Tween::number(
        this,
        [this, layer, state = layerStateFor(layerLook, m)] {
          layer->beginMoveTo(state);
          placeEditor();
          return 0.0;
        },
        1.0,
        [this, layer](qreal progress) {
          layer->step(progress);
          update();
        }));
  }

  const bool changesContent = look.labelFontSize || look.labelColor || look.labelText;
  auto changeContent = [this, look] {
    if (look.labelFontSize) setLabelFontSize(*look.labelFontSize);
    if (look.labelColor) placeHolderLabel_->setTextColor(*look.labelColor);
    if (look.labelText) placeHolderLabel_->setText(*look.labelText);
  };
  if (changesContent && motion.kind == FieldMotion::CrossDissolve)
    running_.push_back(Animation::crossFade(placeHolderLabel_, motion.duration, changeContent));
  else if (changesContent)
    changeContent();

  QPointer<AnimatedPlaceholderTextField> guard(this);
  const std::vector<FieldMotion>* stages = &motions;
  running_.push_back(Animation::animate(
      motion.duration, std::move(tweens),
      [guard, stages, index, generation](bool) {
        // A stage stopped by a newer animation starts none after it.
        if (!guard || generation != guard->generation_) return;
        guard->playStage(*stages, index + 1, generation);
      },
      AnimationCurve::EaseInOut, motion.delay));
}

void AnimatedPlaceholderTextField::textFieldDidBeginEditing(TextField*) {
  if (!beginsAnimation()) return;
  active_ = true;
  beginAnimationStarted();
  play(style_.begin);
}

void AnimatedPlaceholderTextField::textFieldDidEndEditing(TextField*) {
  if (!text().isEmpty()) return;
  active_ = false;
  endAnimationStarted();
  play(style_.end);
}

bool AnimatedPlaceholderTextField::textFieldShouldReturn(TextField*) {
  resignFirstResponder();
  return true;
}
