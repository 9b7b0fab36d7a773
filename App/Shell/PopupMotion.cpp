/*
 * Moves a popup's panel through one number, the bottom distance held by a layout constraint, and
 * fades the matte as a separate animation. Coming in is two calls, showMatte and then
 * slidePanelIn, which the caller puts in order. Leaving is one chain in which each step starts
 * from the completion of the step before.
 */
#include "App/Shell/PopupMotion.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

namespace PopupMotion {

QColor matteColor() {
  QColor matte(Qt::black);
  matte.setAlphaF(0.7);
  return matte;
}

// On a screen 800 high, a panel 200 high gets 400 - 100 = 300, which leaves 300 points below it
// and 300 above.
qreal centredBottom(int panelHeight) { return DeviceProfile::current().screenHeight() / 2.0 - panelHeight / 2.0; }

LayoutConstant* makeBottomConstraint(QWidget* popupView, QWidget* panel, qreal hiddenBottom) {
  QPointer<QWidget> view(popupView);
  QPointer<QWidget> moved(panel);
  return new LayoutConstant(popupView, hiddenBottom, [view, moved](qreal bottom) {
    if (!view || !moved) return;
    // Qt's y grows downwards, so the bottom distance is turned into a top edge. With a view 800
    // high and a panel 200 high, 300 gives y 300, and -400 gives y 1000, below the view.
    moved->move((view->width() - moved->width()) / 2, qRound(view->height() - bottom - moved->height()));
  });
}

void showMatte(QWidget* popupView, LayoutConstant* bottomConstraint, qreal hiddenBottom) {
  if (bottomConstraint) bottomConstraint->setConstant(hiddenBottom);
  if (popupView) Animation::animate(kMatteFadeInDuration, {Tween::backgroundColor(popupView, matteColor())});
}

void slidePanelIn(LayoutConstant* bottomConstraint, QWidget* panel) {
  if (!bottomConstraint || !panel) return;
  bottomConstraint->animateTo(centredBottom(panel->height()), kSlideDuration);
}

// If the popup is destroyed while this runs, the chain stops at the next step and afterDismissed
// is not called.
void leave(ViewController* popup, LayoutConstant* bottomConstraint, std::function<void()> afterDismissed,
           qreal hiddenBottom) {
  QPointer<ViewController> weakPopup(popup);
  auto clearMatte = [weakPopup, afterDismissed = std::move(afterDismissed)](bool) mutable {
    if (!weakPopup) return;
    QColor clear = matteColor();
    // The same black with alpha 0, so the fade changes only the opacity and not the hue.
    clear.setAlpha(0);
    Animation::animate(kMatteFadeOutDuration, {Tween::backgroundColor(weakPopup->view(), clear)},
                       [weakPopup, afterDismissed = std::move(afterDismissed)](bool) mutable {
                         if (!weakPopup) return;
                         weakPopup->dismissViewControllerAnimated(false, std::move(afterDismissed));
                       });
  };
  if (bottomConstraint) {
    bottomConstraint->animateTo(hiddenBottom, kSlideDuration, std::move(clearMatte));
  } else {
    // Nothing to slide: the matte clears after the same time.
    Animation::animate(kSlideDuration, {}, std::move(clearMatte));
  }
}

}  // namespace PopupMotion
