/*
 * Keeps a stack of view controllers and shows the last one together with a navigation bar. Pushes,
 * pops and setViewControllers() call finishRunningTransition(), change stack_ and then hand over
 * to show(), which places the views, updates the bar and runs one closing step, either at once or
 * when the slide ends. While the view is not loaded only the stack and the parent links change,
 * and loadView() later puts in the top screen. barShown_, from 0 to 1, sets how far the bar is in
 * view and where screens begin below it.
 */
#include "Platform/UI/NavigationController.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"
#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewControllerRules.h"

#include <QApplication>
#include <QPointer>

namespace {
// The bar of a stack whose top screen is held by its progress HUD takes no presses: its back button,
// or a button of the screen's own there, would take the held screen away. A touch that never began
// ends nowhere, so releases pass. One filter for the application, asked at each press, so nothing is
// left to undo when the HUD hides or goes.
class HeldStackBarTouches : public QObject {
 public:
  // A child of the application, which takes it away when it goes; a later application gets its own.
  static void installOnce() {
    static QPointer<HeldStackBarTouches> filter;
    if (!filter) filter = new HeldStackBarTouches;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt delivers the second press of a quick double click as a double click.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    // Qt also sends mouse presses to window objects that are not widgets; this check makes the
    // cast below valid.
    if (!watched->isWidgetType()) return false;
    // The press may land on a button deep inside a bar, so the walk goes up until it meets one.
    // Returning true swallows the press. A bar whose parent belongs to no NavigationController
    // lets it through.
    for (QWidget* widget = static_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
      if (!qobject_cast<NavigationBar*>(widget)) continue;
      auto* stack = qobject_cast<NavigationController*>(ViewController::controllerOfView(widget->parentWidget()));
      ViewController* top = stack ? stack->topViewController() : nullptr;
      return top && top->isHeldByProgressHUD();
    }
    return false;
  }

 private:
  HeldStackBarTouches() : QObject(qApp) { qApp->installEventFilter(this); }
};
}  // namespace

NavigationController::NavigationController(ViewController* rootViewController, QObject* parent)
    : ViewController(parent) {
  if (rootViewController) setViewControllers({rootViewController});
}

void NavigationController::loadView() {
  auto* view = new QWidget;
  setView(view);
  // Made before the bar, so the bar stacks above the screens.
  content_ = new QWidget(view);
  bar_ = new NavigationBar(view);
  connect(bar_, &NavigationBar::backRequested, this, [this] { popViewControllerAnimated(true); });
  HeldStackBarTouches::installOnce();
  edgeSwipe_ = new ScreenEdgePanGestureRecognizer(this);
  edgeSwipe_->setEdges(Qt::LeftEdge);
  edgeSwipe_->addTarget([this](GestureRecognizer*) { handleEdgeSwipe(); });
  edgeSwipe_->attachTo(view);
  // Screens pushed before loading were only recorded in stack_. The top one goes in here; those
  // below get their place in content_ when show() reaches them.
  if (ViewController* top = topViewController()) {
    QWidget* topView = top->view();
    topView->setParent(content_);
    topView->show();
  }
  updateBar();
}

NavigationBar* NavigationController::navigationBar() {
  // Called for its effect: loading the view is what makes bar_.
  view();
  return bar_;
}

ScreenEdgePanGestureRecognizer* NavigationController::interactivePopGestureRecognizer() {
  view();
  return edgeSwipe_;
}

ViewController* NavigationController::visibleViewController() const {
  if (ViewController* presented = presentedViewController()) return presented;
  return topViewController();
}

QList<ViewController*> NavigationController::childViewControllersForAppearance() const {
  ViewController* top = topViewController();
  return top ? QList<ViewController*>{top} : QList<ViewController*>{};
}

// With a full bar height of 64 and barShown_ at 0.5, a screen starts at y 32 and is 32 shorter
// than the view. One that extends under the top edge starts at 0. A null controller is allowed, as
// show() passes one when no screen leaves.
QRect NavigationController::frameFor(const ViewController* controller) const {
  QWidget* view = const_cast<NavigationController*>(this)->view();
  const bool underBar = controller && controller->edgesForExtendedLayout().testFlag(Qt::TopEdge);
  const int top = underBar ? 0 : qRound(NavigationBar::fullHeight() * barShown_);
  return QRect(0, top, view->width(), qMax(0, view->height() - top));
}

void NavigationController::layoutChildViews() {
  if (!bar_) return;
  QWidget* view = this->view();
  const int barHeight = NavigationBar::fullHeight();
  // The bar leaves upwards: at a height of 64 its y is 0 when barShown_ is 1, -32 at 0.5 and -64
  // at 0. Its bottom edge thus stays on the top that frameFor() gives.
  bar_->setGeometry(0, qRound(barHeight * barShown_) - barHeight, view->width(), barHeight);
  bar_->setVisible(barShown_ > 0);
  bar_->raise();
  content_->setGeometry(view->rect());
  // During a slide the animation sets the frames of both screens; setting them here as well would
  // make them jump to their resting place.
  if (transition_.isRunning()) return;
  for (ViewController* controller : std::as_const(stack_))
    if (controller->isViewLoaded() && controller->view()->parentWidget() == content_)
      controller->view()->setGeometry(frameFor(controller));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  barHidden_ = hidden;
  barSlide_.cancel();
  const qreal target = hidden ? 0 : 1;
  // The value is set without a slide when none is asked for, when the stack is not fully on
  // screen, or when the bar is already there.
  if (!animated || !isViewLoaded() || appearanceState() != Appeared || barShown_ == target) {
    barShown_ = target;
    if (isViewLoaded()) layoutIfNeeded();
    return;
  }
  // The slide starts from whatever barShown_ holds, and each step lays out again so that the
  // screens follow the bar.
  barSlide_ = Animation::animate(kHideShowBarDuration,
                                 {Tween::number(this, [this] { return barShown_; }, target, [this](qreal shown) {
                                   barShown_ = shown;
                                   layoutIfNeeded();
                                 })});
}

void NavigationController::updateBar() {
  if (!bar_) return;
  ViewController* top = topViewController();
  // The root screen has nothing to go back to, so the back button is asked for from the second
  // screen on.
  bar_->setItem(top ? top->navigationItem() : nullptr, stack_.size() > 1);
}

void NavigationController::finishRunningTransition() {
  if (transition_.isRunning()) transition_.stop();
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
  if (!controller) return;
  // A controller has one parent and one place in a stack. A second push is logged and dropped
  // before anything has changed.
  if (stack_.contains(controller) || controller->parentViewController()) {
    Log::line(QStringLiteral("Pushing a controller that is already on a stack is not supported: %1")
                  .arg(QString::fromLatin1(controller->metaObject()->className())));
    return;
  }
  finishRunningTransition();
  // Runs before stack_ changes, so the rules still see the old top screen.
  if (ViewControllerRules* rules = ViewController::rules()) rules->navigationControllerWillPush(this, controller);
  ViewController* from = topViewController();
  stack_.append(controller);
  addChildViewController(controller);
  if (!isViewLoaded()) return;
  show(from, controller, true, animated, {});
}

ViewController* NavigationController::popViewControllerAnimated(bool animated) {
  if (stack_.size() <= 1) return nullptr;
  const QList<ViewController*> popped = popToViewController(stack_.at(stack_.size() - 2), animated);
  // The list runs from the bottom up, so its last entry is the screen that was on top.
  return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated) {
  if (stack_.isEmpty()) return {};
  return popToViewController(stack_.first(), animated);
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated) {
  finishRunningTransition();
  const int index = stack_.indexOf(controller);
  // An unknown controller, or the one already on top, changes nothing in the stack. Popping A, B,
  // C, D to B gives index 1: C and D leave, A and B stay.
  if (index < 0 || index == stack_.size() - 1) return {};
  ViewController* from = topViewController();
  const QList<ViewController*> leaving = stack_.mid(index + 1);
  stack_ = stack_.mid(0, index + 1);
  if (!isViewLoaded()) {
    for (ViewController* gone : leaving) gone->removeFromParentViewController();
    return leaving;
  }
  // The leaving screens stay children until the closing step in show(), so the old top can still
  // slide out.
  show(from, controller, false, animated, leaving);
  return leaving;
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers) {
  finishRunningTransition();
  const QList<ViewController*> old = stack_;
  ViewController* from = topViewController();
  stack_.clear();
  // Nulls and repeats are skipped, and a controller that stays is not added as a child again.
  // Going from A, B, C to A, D adds D and lets B and C leave.
  for (ViewController* controller : controllers) {
    if (!controller || stack_.contains(controller)) continue;
    stack_.append(controller);
    if (controller->parentViewController() != this) addChildViewController(controller);
  }
  QList<ViewController*> leaving;
  for (ViewController* controller : old)
    if (!stack_.contains(controller)) leaving.append(controller);
  if (!isViewLoaded() || stack_.isEmpty()) {
    for (ViewController* gone : leaving) gone->removeFromParentViewController();
    return;
  }
  show(from, topViewController(), true, false, leaving);
}

// Expects stack_ in its new state already, because updateBar() and the closing step read the top
// screen from it.
void NavigationController::show(ViewController* from, ViewController* to, bool forward, bool animated,
                                QList<ViewController*> leaving) {
  TransitionTouchGate::screensBeginToChange();
  // setViewControllers() may keep the same top screen; then none leaves, so there is nothing to
  // hide or slide.
  if (from == to) from = nullptr;
  const bool onScreen = appearanceState() == Appeared;
  // The stack is itself arriving (a full-screen screen above it leaves): the screen it shows changes
  // at once, and the screen now on top arrives with the stack, which ends that arrival with its own.
  const bool arriving = appearanceState() == Appearing;
  // The slide code below uses `from` without a check and relies on this condition.
  animated = animated && onScreen && from;
  // Loaded first: a screen may ask in viewDidLoad to reach under the bar.
  QWidget* toView = to->view();
  const QRect area = frameFor(to);
  const QRect fromArea = frameFor(from);
  toView->setParent(content_);
  toView->setGeometry(area);
  View::setUserInteractionEnabled(toView, true);
  toView->show();
  // A pushed screen comes in over the old one; on a pop the old one stays above the screen it
  // uncovers.
  if (forward)
    toView->raise();
  else if (from && from->isViewLoaded())
    from->view()->raise();
  updateBar();

  if (onScreen || arriving) {
    if (from) from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  to->layoutIfNeeded();

  // The slide may outlive the stack or any of these screens, so the closing step holds guarded
  // pointers and tests them before use.
  QPointer<NavigationController> self(this);
  QPointer<ViewController> fromGuard(from), toGuard(to);
  QList<QPointer<ViewController>> leavingGuards;
  for (ViewController* gone : leaving) leavingGuards.append(gone);
  auto finish = [self, fromGuard, toGuard, leavingGuards, forward, onScreen, arriving, animated, fromArea](bool) {
    if (!self) return;
    // Hidden rather than removed, since a push keeps the old screen in the stack. Its frame is put
    // back from where the slide left it. If it is on top again by now, it stays visible.
    if (fromGuard && fromGuard->isViewLoaded() && fromGuard != self->topViewController()) {
      fromGuard->view()->hide();
      fromGuard->view()->setGeometry(fromArea);
    }
    if (onScreen || arriving) {
      if (fromGuard) fromGuard->endAppearanceTransition();
      if (toGuard && self->appearanceState() != Appearing) toGuard->endAppearanceTransition();
    }
    for (const auto& gone : leavingGuards)
      if (gone) gone->removeFromParentViewController();
    if (!leavingGuards.isEmpty()) ScreenLeftHeapRelease::shared().screenLeft();
    if (!toGuard) return;
    // Only forward moves report this; a pop uncovers a screen that is already a child.
    if (forward) toGuard->didMoveToParentViewController(self);
    if (ViewControllerRules* rules = ViewController::rules())
      rules->navigationControllerDidShow(self, toGuard, animated);
    emit self->didShowViewController(toGuard, animated);
  };
  if (!animated) {
    finish(true);
    return;
  }
  QWidget* fromView = from->view();
  const int width = area.width();
  // On an area 300 wide, a push brings the new screen from x 300 to 0 while the old one drifts to
  // -100. A pop mirrors this: the uncovered screen starts at -100 and the old one leaves to 300.
  // The start is set by move(), as the tween names only the end.
  if (forward) {
    toView->move(width, area.y());
    transition_ = Animation::animate(
        kTransitionDuration, {Tween::frame(toView, area), Tween::frame(fromView, fromArea.translated(-width / 3, 0))},
        finish);
  } else {
    toView->move(-width / 3, area.y());
    transition_ = Animation::animate(
        kTransitionDuration, {Tween::frame(toView, area), Tween::frame(fromView, fromArea.translated(width, 0))}, finish);
  }
}

// The swipe asks to leave as the back button does: through the top screen's own back step, so a
// screen that asks before it drops what was typed asks here too.
void NavigationController::handleEdgeSwipe() {
  // Acts once, when the swipe has ended, and not on the root screen.
  if (edgeSwipe_->state() != GestureRecognizerStateEnded || stack_.size() <= 1) return;
  // HeldStackBarTouches stops only presses on the bar, so the swipe needs its own check for a held
  // screen.
  if (stack_.last()->isHeldByProgressHUD()) return;
  stack_.last()->goBackAction();
}
