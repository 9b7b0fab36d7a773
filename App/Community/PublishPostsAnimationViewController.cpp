/*
 * Draws the publish button and runs its fan as a cycle of four states: closed, swelling, open,
 * shrinking and back to closed. Taps start a swell or a shrink, which animates two placing
 * constants and the main button's angle. The end of the main button's turn, not of the slide,
 * moves the state on and reports to the host. Buttons are placed from one shared corner, so the
 * host can stretch the view without moving them.
 */
#include "App/Community/PublishPostsAnimationViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

PublishPostsAnimationViewController::PublishPostsAnimationViewController(QObject* parent) : ViewController(parent) {}

// A transparent view: the host's list shows around the buttons.
void PublishPostsAnimationViewController::loadView() { setView(new QWidget); }

void PublishPostsAnimationViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  // Made first, so it lies beneath the three images and gets the taps that miss them.
  backgroundButton_ = new Button(root);
  publishPostsImageView_ = new ImageView(Image::imageNamed(QStringLiteral("publish_image_text.png")).toImage(), root);
  publishVoiceImageView_ = new ImageView(Image::imageNamed(QStringLiteral("publish_voice.png")).toImage(), root);
  // Last, so it lies above the two buttons it hides when closed.
  publishImageView_ = new ImageView(Image::imageNamed(QStringLiteral("publish_posts.png")).toImage(), root);

  // Reacts in the open state alone; a background tap during either animation does nothing.
  backgroundButton_->addTarget(ControlEventTouchUpInside, [this](Control*) {
    if (publishAnimationType_ == PublishAnimationTypeEnumOpen) shrinkingAnimation();
  }, this);

  const auto tapOn = [this](ImageView* imageView, void (PublishPostsAnimationViewController::*action)()) {
    View::setUserInteractionEnabled(imageView, true);
    auto* tap = new TapGestureRecognizer(imageView);
    tap->attachTo(imageView);
    tap->addTarget([this, action](GestureRecognizer*) { (this->*action)(); });
  };
  tapOn(publishImageView_, &PublishPostsAnimationViewController::tapPublishAcion);
  tapOn(publishPostsImageView_, &PublishPostsAnimationViewController::tapPublishPostsAcion);
  tapOn(publishVoiceImageView_, &PublishPostsAnimationViewController::tapPublishVoiceAcion);

  // Centres the text button over the main one: its left edge is 5 + (50 + 40) / 2 = 50 from the
  // corner and its middle 30, as is the main button's. Closed, it spans 15 to 55 above the corner,
  // within the main button's 5 to 55; open, it spans 85 to 125.
  toBottom_ = new LayoutConstant(this, kClosedConstant, [this](qreal bottom) {
    const QPoint corner = buttonsCorner();
    publishPostsImageView_->setGeometry(qRound(corner.x() - kMainButtonInset - (kMainButtonSize + kFanButtonSize) / 2),
                                        qRound(corner.y() - bottom - kFanButtonSize), int(kFanButtonSize),
                                        int(kFanButtonSize));
  });
  // The same placing turned on its side: the constant moves the voice button left while its height
  // stays level with the main button's middle.
  toRight_ = new LayoutConstant(this, kClosedConstant, [this](qreal right) {
    const QPoint corner = buttonsCorner();
    publishVoiceImageView_->setGeometry(qRound(corner.x() - right - kFanButtonSize),
                                        qRound(corner.y() - kMainButtonInset - (kMainButtonSize + kFanButtonSize) / 2),
                                        int(kFanButtonSize), int(kFanButtonSize));
  });
  setPublishAnimationType(PublishAnimationTypeEnumClosed);
  viewDidLayoutSubviews();
}

void PublishPostsAnimationViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Nothing can be placed until viewDidLoad has made the buttons.
  if (!publishImageView_) return;
  backgroundButton_->setGeometry(view()->rect());
  const QPoint corner = buttonsCorner();
  publishImageView_->setGeometry(qRound(corner.x() - kMainButtonInset - kMainButtonSize),
                                 qRound(corner.y() - kMainButtonInset - kMainButtonSize), int(kMainButtonSize),
                                 int(kMainButtonSize));
  // Applied again because the corner may have moved although the constants have not.
  toBottom_->apply();
  toRight_->apply();
}

void PublishPostsAnimationViewController::setButtonsCornerMargins(QMargins margins) {
  if (margins == buttonsCornerMargins_) return;
  buttonsCornerMargins_ = margins;
  // An unloaded view needs no layout here: the margins are kept and read by the layout at the end
  // of viewDidLoad.
  if (isViewLoaded()) viewDidLayoutSubviews();
}

// Only the right and bottom margins count. A closed view ending 15 from the right and 24 from the
// bottom of a window can be stretched over that window with margins of 15 and 24, and the corner
// stays at the same spot.
QPoint PublishPostsAnimationViewController::buttonsCorner() {
  const QWidget* root = view();
  return QPoint(root->width() - buttonsCornerMargins_.right(), root->height() - buttonsCornerMargins_.bottom());
}

qreal PublishPostsAnimationViewController::toBottomLayoutConstraint() const {
  return toBottom_ ? toBottom_->constant() : kClosedConstant;
}

qreal PublishPostsAnimationViewController::toRightLayoutConstraint() const {
  return toRight_ ? toRight_->constant() : kClosedConstant;
}

// Shrinking still shows the fan buttons, so they are seen sliding back; they vanish when the state
// becomes closed.
void PublishPostsAnimationViewController::setPublishAnimationType(unsigned type) {
  publishAnimationType_ = type;
  if (!publishPostsImageView_) return;
  const bool shown = type != PublishAnimationTypeEnumClosed;
  publishPostsImageView_->setVisible(shown);
  publishVoiceImageView_->setVisible(shown);
}

void PublishPostsAnimationViewController::tapPublishAcion() {
  if (publishAnimationType_ == PublishAnimationTypeEnumClosed)
    swellingAnimation();
  else if (publishAnimationType_ == PublishAnimationTypeEnumOpen)
    shrinkingAnimation();
}

// Closing comes first, so the host's begin-shrink block has run and the state is shrinking by the
// time the tap's block is called.
void PublishPostsAnimationViewController::tapPublishPostsAcion() {
  shrinkingAnimation();
  run(tapPublishPostsActionBlock_);
}

void PublishPostsAnimationViewController::tapPublishVoiceAcion() {
  shrinkingAnimation();
  run(tapPublishVoiceActionBlock_);
}

void PublishPostsAnimationViewController::swellingAnimation() {
  // Runs before anything moves, which lets the host enlarge its container ahead of the slide.
  run(beginSwellActionBlock_);
  setPublishAnimationType(PublishAnimationTypeEnumSwelling);
  if (!toBottom_) return;
  // The fan buttons spin a whole turn counter-clockwise as they slide out.
  spinFanButtons(0);
  Animation::animate(kAnimationDuration, {toBottom_->tweenTo(kOpenConstant), toRight_->tweenTo(kOpenConstant)});
  turnMainButton(kOpenMainButtonAngle);
}

void PublishPostsAnimationViewController::shrinkingAnimation() {
  run(beginShrinkActionBlock_);
  // Set before the transforms are reset: a spin still running checks this state and then no longer
  // turns the buttons.
  setPublishAnimationType(PublishAnimationTypeEnumShrinking);
  if (!toBottom_) return;
  fanAngle_ = 0;
  View::setTransform(publishPostsImageView_, QTransform());
  View::setTransform(publishVoiceImageView_, QTransform());
  Animation::animate(kAnimationDuration, {toBottom_->tweenTo(kClosedConstant), toRight_->tweenTo(kClosedConstant)});
  turnMainButton(0);
}

void PublishPostsAnimationViewController::spinFanButtons(qreal fromAngle) {
  fanAngle_ = fromAngle;
  // From 0 the spin ends at -360, which looks upright again. The open state is accepted as well as
  // swelling, since the main button's turn may move the state on before the spin's last step.
  Animation::animate(kAnimationDuration, {Tween::number(this, [fromAngle] { return fromAngle; }, fromAngle - 360, [this](qreal angle) {
                       // A close in the middle of the spin leaves the buttons upright.
                       if (publishAnimationType_ != PublishAnimationTypeEnumSwelling &&
                           publishAnimationType_ != PublishAnimationTypeEnumOpen)
                         return;
                       fanAngle_ = angle;
                       const QTransform turned = QTransform().rotate(angle);
                       View::setTransform(publishPostsImageView_, turned);
                       View::setTransform(publishVoiceImageView_, turned);
                     })});
}

// The "clockwise" turn of the main button; its end, finished or cut short, moves the state on.
void PublishPostsAnimationViewController::turnMainButton(qreal angle) {
  // Starts from the angle reached so far, so a close at -20 degrees turns back from -20 instead of
  // jumping to -45. The completion holds a QPointer because the controller may be gone by then,
  // and it ignores whether the animation finished.
  Animation::animate(
      kAnimationDuration,
      {Tween::number(this, [this] { return publishAngle_; }, angle,
                     [this](qreal value) {
                       publishAngle_ = value;
                       View::setTransform(publishImageView_, QTransform().rotate(value));
                     })},
      [self = QPointer<PublishPostsAnimationViewController>(this)](bool) {
        if (self) self->clockwiseRotationStopped();
      });
}

// The current state alone picks the next one, so a call while open or closed changes nothing.
void PublishPostsAnimationViewController::clockwiseRotationStopped() {
  if (publishAnimationType_ == PublishAnimationTypeEnumSwelling) {
    setPublishAnimationType(PublishAnimationTypeEnumOpen);
    run(finishSwellActionBlock_);
  } else if (publishAnimationType_ == PublishAnimationTypeEnumShrinking) {
    // Hides the fan buttons before the finish block runs, so the host can reduce its container
    // with nothing left outside it.
    setPublishAnimationType(PublishAnimationTypeEnumClosed);
    run(finishShrinkActionBlock_);
  }
}

// Calling an empty std::function throws, so an unset block is skipped here.
void PublishPostsAnimationViewController::run(const ActionBlock& block) {
  if (block) block();
}
