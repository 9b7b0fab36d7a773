#include "App/Community/FloatingPublishButton.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <QWidget>

FloatingPublishButton::FloatingPublishButton(ViewController* feed, PresentComposer presentComposer)
    : QObject(feed), container_(new QWidget(feed->view())) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("PublishPostsAnimationActivity"));
  auto* animation = qobject_cast<PublishPostsAnimationViewController*>(screen);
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
    if (!self || !self->container_ || !self->container_->parentWidget()) return;
    self->size_ = self->container_->parentWidget()->size();
    self->placeAgain();
  });
  animation->setFinishShrinkActionBlock([self] {
    if (!self) return;
    self->size_ = QSize(kClosedSize, kClosedSize);
    self->placeAgain();
  });
  animation->setTapPublishPostsActionBlock([presentComposer] { presentComposer(QStringLiteral("PublishPostsActivity")); });
  animation->setTapPublishVoiceActionBlock([presentComposer] { presentComposer(QStringLiteral("PublishVoiceActivity")); });
}

bool FloatingPublishButton::place(QWidget* host, bool onOverlay) {
  if (!container_ || !host) return false;
  onOverlay_ = onOverlay;
  const bool moved = container_->parentWidget() != host;
  if (moved) {
    container_->setParent(host);
    container_->show();
  }
  const QRect bounds = host->rect();
  const int side = onOverlay ? kOnOverlaySize : kClosedSize;
  const QRect closed(bounds.width() - kRight - side, bounds.height() - kBottom - side, side, side);
  if (size_ != QSize(kClosedSize, kClosedSize)) {
    // Grows up and to the left from its corner, so the main button stays where it was.
    container_->setGeometry(closed.right() + 1 - size_.width(), closed.bottom() + 1 - size_.height(), size_.width(),
                            size_.height());
  } else {
    container_->setGeometry(closed);
  }
  container_->raise();
  return moved;
}

void FloatingPublishButton::placeAgain() {
  if (container_) place(container_->parentWidget(), onOverlay_);
}
