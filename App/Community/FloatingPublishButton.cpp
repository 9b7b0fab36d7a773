/*
 * Keeps a small button in the corner of a host view and stretches its container over the whole
 * window while the button's menu is open. The constructor embeds a storyboard screen as a child of
 * the feed; its swell and shrink blocks flip open_ and repeat the last placement through
 * placeAgain. The owner calls place() to choose the host, and taps pass a screen identifier to the
 * owner's function.
 */
#include "App/Community/FloatingPublishButton.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QWidget>

FloatingPublishButton::FloatingPublishButton(ViewController* feed, PresentComposer presentComposer)
    : QObject(feed), container_(new QWidget(feed->view())) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("PublishPostsAnimationActivity"));
  auto* animation = qobject_cast<PublishPostsAnimationViewController*>(screen);
  // With a screen of another type animation_ stays null, which is why place() tests it before
  // setting margins.
  if (!animation) {
    delete screen;
    return;
  }
  animation_ = animation;
  feed->addChildViewController(animation);
  animation->view()->setParent(container_);
  View::pinToSuperviewEdges(animation->view());
  animation->view()->show();
  animation->didMoveToParentViewController(feed);

  QPointer<FloatingPublishButton> self(this);
  animation->setBeginSwellActionBlock([self] {
    if (!self) return;
    self->open_ = true;
    self->placeAgain();
  });
  animation->setFinishShrinkActionBlock([self] {
    if (!self) return;
    self->open_ = false;
    self->placeAgain();
  });
  animation->setTapPublishPostsActionBlock([presentComposer] { presentComposer(QStringLiteral("PublishPostsActivity")); });
  animation->setTapPublishVoiceActionBlock([presentComposer] { presentComposer(QStringLiteral("PublishVoiceActivity")); });
}

FloatingPublishButton::~FloatingPublishButton() {
  // Open, the container lies outside the feed's view, which would otherwise have taken it along.
  if (open_ && container_ && host_ && !host_->isAncestorOf(container_)) delete container_.data();
}

// Returns true when the host differs from the last one, the first placement included; opening or
// closing over the same host gives false.
bool FloatingPublishButton::place(QWidget* host, bool onOverlay) {
  if (!container_ || !host) return false;
  const bool moved = host_ != host;
  host_ = host;
  onOverlay_ = onOverlay;
  const QRect bounds = host->rect();
  const int side = onOverlay ? kOnOverlaySize : kClosedSize;
  const QRect closed(bounds.width() - kRight - side, bounds.height() - kBottom - side, side, side);
  QWidget* layer = open_ ? wholeWindowLayer(host) : host;
  // In Qt, setParent hides the widget, so it has to be shown again after each move.
  if (container_->parentWidget() != layer) {
    container_->setParent(layer);
    container_->show();
  }
  if (layer == host) {
    container_->setGeometry(closed);
    if (animation_) animation_->setButtonsCornerMargins({});
  } else {
    // The whole window, with the buttons in the corner of their closed place.
    const QPoint corner = host->mapTo(layer->window(), closed.bottomRight() + QPoint(1, 1)) -
                          layer->mapTo(layer->window(), QPoint(0, 0));
    container_->setGeometry(layer->rect());
    // The corner is the outer bottom-right point of the closed place in the layer's coordinates,
    // mapped through the window. In a layer of 375 x 667, a corner at (365, 600) gives a right
    // margin of 10 and a bottom margin of 67, so the buttons do not jump on opening.
    if (animation_) animation_->setButtonsCornerMargins({0, 0, layer->width() - corner.x(), layer->height() - corner.y()});
  }
  container_->raise();
  return moved;
}

// Before the first place() there is no host, and a swell or shrink moves nothing.
void FloatingPublishButton::placeAgain() {
  if (host_) place(host_, onOverlay_);
}

QWidget* FloatingPublishButton::wholeWindowLayer(QWidget* host) {
  QWidget* top = host->window();
  if (auto* window = qobject_cast<Window*>(top)) return window->contentHost();
  return top;
}
