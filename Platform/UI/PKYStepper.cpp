#include "Platform/UI/PKYStepper.h"

#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QPointer>

namespace {
constexpr int kButtonFontPixelSize = 24;
constexpr int kLabelFontPixelSize = 14;
// Lifts the button titles a little above the middle.
const QMargins kButtonContentInsets(0, 0, 0, 3);
}  // namespace

PKYStepper::PKYStepper(QWidget* parent) : Control(parent) {
  View::layer(this)->setMasksToBounds(true);
  setBorderWidth(1);
  setCornerRadius(3);

  countLabel_ = new Label(this);
  countLabel_->setAlignment(Qt::AlignHCenter);
  View::layer(countLabel_)->setBorderWidth(1);

  incrementButton_ = makeButton(QStringLiteral("+"), &PKYStepper::incrementButtonTapped);
  decrementButton_ = makeButton(QStringLiteral("-"), &PKYStepper::decrementButtonTapped);

  setBorderColor(defaultTintColor());
  setLabelTextColor(defaultTintColor());
  setButtonTextColor(defaultTintColor(), ControlStateNormal);

  // A face the system lacks leaves the label's own font as it was, size included.
  const QString labelFace = QString::fromUtf8(kLabelFontName);
  if (Font::hasFamily(labelFace)) setLabelFont(Font::named(labelFace, kLabelFontPixelSize));
  setButtonFont(Font::system(kButtonFontPixelSize));

  layoutSubviews();
}

// The repeat goes first, so a tick that is already on its way finds the stepper gone.
PKYStepper::~PKYStepper() { timer_.reset(); }

Button* PKYStepper::makeButton(const QString& title, Step step) {
  auto* button = new Button(this);
  button->setTitle(title, ControlStateNormal);
  // On touch-down, not touch-up: a finger dragged away before lifting has still taken its step.
  button->addTarget(ControlEventTouchDown, [this, step](Control*) { (this->*step)(); }, this);
  auto* longPress = new LongPressGestureRecognizer(button);
  longPress->setMinimumPressDuration(kLongPressDuration);
  longPress->attachTo(button);
  longPress->addTarget([this, step](GestureRecognizer* recognizer) { longPressChanged(recognizer->state(), step); });
  return button;
}

void PKYStepper::longPressChanged(GestureRecognizerState state, Step step) {
  if (step == &PKYStepper::incrementButtonTapped) Log::line(QString::fromUtf8(kLongPressLogLine));
  switch (state) {
    case GestureRecognizerStateBegan:
      startRepeat(step);
      break;
    // A press that is cancelled (or fails) ends the repeat as lifting the finger does; otherwise
    // the steps would go on with no finger on the button.
    case GestureRecognizerStateEnded:
    case GestureRecognizerStateCancelled:
    case GestureRecognizerStateFailed:
      if (timer_) timer_->cancel();
      break;
    default:
      break;
  }
}

void PKYStepper::startRepeat(Step step) {
  // A new timer replaces the last one, which stops as it goes.
  timer_ = std::make_unique<DispatchTimer>();
  QPointer<PKYStepper> weakSelf(this);
  // Each tick hands the step to a worker, which posts it to the main queue; the stepper is held
  // weakly all the way, so ticks keep nothing alive and a late one does nothing.
  timer_->setEventHandler([weakSelf, step] {
    GlobalQueue::async([weakSelf, step]() mutable {
      MainQueue::async([weakSelf = std::move(weakSelf), step] {
        if (weakSelf) (weakSelf.data()->*step)();
      });
    });
  });
  timer_->start(0, kRepeatIntervalMs);
}

void PKYStepper::setValue(float value) {
  value_ = value;
  if (hidesDecrementWhenMinimum_) decrementButton_->setHidden(isMinimum());
  if (hidesIncrementWhenMaximum_) incrementButton_->setHidden(isMaximum());
  if (valueChangedCallback_) valueChangedCallback_(this, value_);
}

void PKYStepper::setButtonWidth(double width) {
  buttonWidth_ = width;
  layoutSubviews();
}

void PKYStepper::setup() {
  if (valueChangedCallback_) valueChangedCallback_(this, value_);
}

void PKYStepper::incrementButtonTapped() {
  if (!(value_ < maximum_)) return;
  QPointer<PKYStepper> self(this);
  setValue(value_ + stepInterval_);
  // The value-changed callback may have closed the screen, and the stepper with it.
  if (self && incrementCallback_) incrementCallback_(this, value_);
}

void PKYStepper::decrementButtonTapped() {
  if (!(value_ > minimum_)) return;
  QPointer<PKYStepper> self(this);
  setValue(value_ - stepInterval_);
  if (self && decrementCallback_) decrementCallback_(this, value_);
}

void PKYStepper::setBorderColor(const QColor& color) {
  View::layer(this)->setBorderColor(color);
  View::layer(countLabel_)->setBorderColor(color);
}

void PKYStepper::setBorderWidth(qreal width) { View::layer(this)->setBorderWidth(width); }

void PKYStepper::setCornerRadius(qreal radius) { View::layer(this)->setCornerRadius(radius); }

void PKYStepper::setLabelTextColor(const QColor& color) { countLabel_->setTextColor(color); }

void PKYStepper::setLabelFont(const QFont& font) { countLabel_->setFont(font); }

void PKYStepper::setButtonTextColor(const QColor& color, unsigned state) {
  incrementButton_->setTitleColor(color, state);
  decrementButton_->setTitleColor(color, state);
}

void PKYStepper::setButtonFont(const QFont& font) {
  incrementButton_->setTitleFont(font);
  decrementButton_->setTitleFont(font);
}

QSize PKYStepper::sizeThatFits(const QSize& size) const {
  if (size != QSize(0, 0)) return size;
  const QSize label = countLabel_->sizeThatFits(0);
  return QSize(label.width() + qRound(2 * buttonWidth_), label.height());
}

void PKYStepper::layoutSubviews() {
  const int w = width();
  const int h = height();
  const int b = qRound(buttonWidth_);
  countLabel_->setGeometry(b, 0, qMax(0, w - 2 * b), h);
  incrementButton_->setGeometry(w - b, 0, b, h);
  decrementButton_->setGeometry(0, 0, b, h);
  incrementButton_->setContentEdgeInsets(kButtonContentInsets);
  decrementButton_->setContentEdgeInsets(kButtonContentInsets);
  incrementButton_->setHidden(hidesIncrementWhenMaximum_ && isMaximum());
  decrementButton_->setHidden(hidesDecrementWhenMinimum_ && isMinimum());
}

void PKYStepper::resizeEvent(QResizeEvent* event) {
  Control::resizeEvent(event);
  layoutSubviews();
}
