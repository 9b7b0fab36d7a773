/*
 * Runs the life of a screen: it loads the view on first use, passes appearance changes down
 * through child controllers, and presents and dismisses other controllers. An appearance change is
 * a pair of calls, one that begins it and one that ends it; animated changes make the second from
 * the animation's completion. Presentation links are kept on the outermost controller of a
 * containment tree, while parent and child links hold within the tree. A controller adopted by a
 * container or presenter is deleted later, through the main queue, when it leaves and nothing has
 * taken it up again.
 */
#include "Platform/UI/ViewController.h"

#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewControllerRules.h"
#include "Platform/UI/Window.h"

#include <QEvent>

#include <algorithm>

namespace {
ViewControllerRules* g_rules = nullptr;

// In order of creation, so a memory warning reaches older screens first.
QList<ViewController*>& liveControllers() {
  static QList<ViewController*> controllers;
  return controllers;
}

// setView writes this property on the view, which lets controllerOfView get from a bare widget
// back to its controller.
const char* kControllerProperty = "viewController";

QString describe(const ViewController* controller) {
  return QString::fromLatin1(controller ? controller->metaObject()->className() : "nothing");
}
}  // namespace

ViewController::ViewController(QObject* parent) : QObject(parent) { liveControllers().append(this); }

ViewController::~ViewController() {
  liveControllers().removeOne(this);
  // Children owned as QObjects are deleted after this body, by the base class. With their parent_
  // already null, their destructors do not reach back into this controller's list.
  for (ViewController* child : std::as_const(children_)) child->parent_ = nullptr;
  if (parent_) parent_->children_.removeOne(this);
  // Deleted while presented full screen: the screen below comes back.
  if (presenting_ && !isPresentedOverOthers() && presenting_->view_) presenting_->view_->show();
  delete view_.data();
}

// ---- view ----

QWidget* ViewController::view() {
  // The flag keeps a view() call made inside loadView from starting a second load. It is cleared
  // before viewDidLoad, by which time the view is set and view() simply returns it.
  if (view_.isNull() && !loadingView_) {
    loadingView_ = true;
    loadView();
    if (view_.isNull()) {
      // Like a screen laid out on the phone, a plain view is white; over other screens it is
      // transparent, so they show through.
      auto* plain = new QWidget;
      View::setBackgroundColor(plain, isPresentedOverOthers() ? QColor() : plainBackgroundColor());
      setView(plain);
    }
    loadingView_ = false;
    viewDidLoad();
  }
  return view_.data();
}

void ViewController::setView(QWidget* view) {
  // The former view is no longer watched, but it is not deleted here. Setting null leaves the
  // controller without a view, so the next view() call loads one again.
  if (view_) view_->removeEventFilter(this);
  view_ = view;
  if (!view) return;
  view->setProperty(kControllerProperty, QVariant::fromValue<QObject*>(this));
  view->installEventFilter(this);
}

ViewController* ViewController::controllerOfView(const QWidget* view) {
  if (!view) return nullptr;
  return qobject_cast<ViewController*>(view->property(kControllerProperty).value<QObject*>());
}

ViewController* ViewController::controllerHoldingView(const QWidget* view) {
  // The walk starts at the view itself and goes outward, so the innermost controller wins: a label
  // inside a child screen gives the child, not its container.
  for (const QWidget* w = view; w; w = w->parentWidget())
    if (ViewController* controller = controllerOfView(w)) return controller;
  return nullptr;
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_.data()) return QObject::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // A hidden view is not laid out on these events; the pass queued when it is shown makes up for
  // that. The event itself goes on to the base class in either case.
  if ((type == QEvent::Resize || type == QEvent::LayoutRequest) && view_->isVisible()) {
    runLayoutPass();
  } else if (type == QEvent::Show) {
    // After the showing has finished: a pass may hide views, which Qt does not allow during a show.
    QPointer<ViewController> self(this);
    // By the time the queue runs this, the controller may be deleted or the view hidden again, so
    // both are checked afresh.
    MainQueue::async([self] {
      if (self && self->view_ && self->view_->isVisible()) self->runLayoutPass();
    });
  }
  return QObject::eventFilter(watched, event);
}

void ViewController::layoutIfNeeded() {
  // Loads the view if need be, so viewDidLoad has run before the pass. Unlike the event filter,
  // this lays out a hidden view too.
  view();
  runLayoutPass();
}

void ViewController::runLayoutPass() {
  // Changing the view's size during a pass sends a resize event that leads back here. Such a
  // nested request is dropped, not queued, which keeps the pass from recursing.
  if (inLayoutPass_) return;
  inLayoutPass_ = true;
  viewWillLayoutSubviews();
  layoutChildViews();
  viewDidLayoutSubviews();
  inLayoutPass_ = false;
}

Window* ViewController::window() const {
  // Does not load the view: a controller whose view is not loaded, or whose view lies outside a
  // Window, gives null.
  return view_ ? qobject_cast<Window*>(view_->window()) : nullptr;
}

void ViewController::setTitle(const QString& title) {
  title_ = title;
  // Both calls make their item if it does not exist yet, and both replace a title that was set on
  // the item directly.
  navigationItem()->setTitle(title);
  tabBarItem()->setTitle(title);
}

void ViewController::setEdgesForExtendedLayout(Qt::Edges edges) {
  if (edgesForExtendedLayout_ == edges) return;
  edgesForExtendedLayout_ = edges;
  // The container places this view; it lays its children out again.
  if (ViewController* container = parentViewController(); container && container->isViewLoaded())
    container->layoutIfNeeded();
}

// ---- life cycle ----

void ViewController::loadView() {}

// The rules are told from the base implementations of these hooks, so an override that does not
// call its base keeps the rules from hearing about that screen.
void ViewController::viewDidLoad() {
  if (g_rules) g_rules->viewDidLoad(this);
}

void ViewController::viewWillAppear(bool animated) {
  if (g_rules) g_rules->viewWillAppear(this, animated);
}

void ViewController::viewDidAppear(bool animated) {
  if (g_rules) g_rules->viewDidAppear(this, animated);
}

void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}
void ViewController::viewWillLayoutSubviews() {}

void ViewController::viewDidLayoutSubviews() {
  if (g_rules) g_rules->viewDidLayoutSubviews(this);
}

void ViewController::didReceiveMemoryWarning() {}

void ViewController::broadcastMemoryWarning() {
  // The loop runs over a copy, because a handler may delete controllers. The lookup in the live
  // list then skips one that an earlier handler removed, before its pointer is used.
  const auto controllers = liveControllers();
  for (ViewController* controller : controllers)
    if (liveControllers().contains(controller)) controller->didReceiveMemoryWarning();
}

bool ViewController::isTransitioning() const {
  // The presenter holds the handles of both the arrival and the dismissal of what it presents.
  // While B slides in over A, it is A that reports a transition, not B.
  return arrival_.isRunning() || dismissal_.isRunning() || childTransition_.isRunning();
}

bool ViewController::isAnyTransitioning() {
  const auto& controllers = liveControllers();
  return std::any_of(controllers.begin(), controllers.end(),
                     [](const ViewController* controller) { return controller->isTransitioning(); });
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  if (isAppearing) {
    // Beginning the same direction twice is ignored, but a change may be reversed halfway. A
    // screen that is Appearing and is told to disappear becomes Disappearing, and its end call
    // then gives viewDidDisappear without a viewDidAppear.
    if (appearance_ == Appeared || appearance_ == Appearing) return;
    // Loaded before the state changes, so viewDidLoad comes ahead of viewWillAppear.
    view();
    appearance_ = Appearing;
    transitionAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Disappeared || appearance_ == Disappearing) return;
    appearance_ = Disappearing;
    transitionAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // A slot on the signal may delete this controller, and so may a child's hooks; the guard is
  // tested before members are used again.
  QPointer<ViewController> self(this);
  emit appearanceStateChanged(appearance_);
  if (!self) return;
  for (ViewController* child : childViewControllersForAppearance()) child->beginAppearanceTransition(isAppearing, animated);
  if (!self) return;
  // After the children: the innermost screen keeps where the keys were, and takes them back first.
  if (isAppearing)
    takeKeys(false);
  else
    giveUpKeys();
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearing) {
    // The state moves on before the hook runs, so a hook that starts the opposite change is not
    // refused as a duplicate.
    appearance_ = Appeared;
    viewDidAppear(transitionAnimated_);
    takeKeys(true);
  } else if (appearance_ == Disappearing) {
    appearance_ = Disappeared;
    viewDidDisappear(transitionAnimated_);
  } else {
    // An end call without a matching begin does nothing, so a repeated end is harmless to the
    // state.
    return;
  }
  QPointer<ViewController> self(this);
  emit appearanceStateChanged(appearance_);
  if (!self) return;
  // Children are called here whether or not they are on screen; one that began no change returns
  // at once.
  for (ViewController* child : std::as_const(children_)) child->endAppearanceTransition();
}

void ViewController::takeKeys(bool arrived) {
  // Called when an arrival begins, with `arrived` false, and again when it ends, with true. On the
  // first call the chosen field takes the keys from whatever holds them; on the second it respects
  // a focus that has moved within this screen.
  if (!view_) return;
  // The window's focus, which its keys go to, also while another window is the active one.
  QWidget* focused = view_->window()->focusWidget();
  if (QWidget* field = fieldTakingKeys_.data(); field && field->isVisible() && field->isEnabled()) {
    // Qt passes focus on from a widget to its focus proxy, so the end of that chain is what has to
    // be compared with the focused widget.
    QWidget* taker = field;
    while (taker->focusProxy()) taker = taker->focusProxy();
    if (focused == taker) return;
    // Once in place, a field of this screen that the person chose meanwhile keeps the keys.
    if (arrived && focused && view_->isAncestorOf(focused)) return;
    field->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A screen seen for the first time has only its field to offer. One coming back takes the keys
  // that nothing holds (what covered it or left gave them up), not those a person put elsewhere.
  if (!coveredBefore_ || focused) return;
  QWidget* back = keysWhenCovered_.data();
  // The remembered widget may be gone, hidden, disabled or moved out of this screen by now; the
  // screen's own view stands in for it.
  if (!back || !back->isVisible() || !back->isEnabled() || !view_->isAncestorOf(back)) back = view_;
  if (back->isVisible()) back->setFocus(Qt::OtherFocusReason);
}

void ViewController::giveUpKeys() {
  // Recorded even when nothing in this screen has the focus, so that the next takeKeys treats the
  // screen as one coming back.
  coveredBefore_ = true;
  keysWhenCovered_ = nullptr;
  if (!view_) return;
  QWidget* focused = view_->window()->focusWidget();
  // Focus that lies outside this screen belongs to something else and is not cleared.
  if (!focused || (focused != view_ && !view_->isAncestorOf(focused))) return;
  keysWhenCovered_ = focused;
  focused->clearFocus();
}

void ViewController::giveUpKeysWithChildren() {
  // Children go first: the one that holds the focus remembers and clears it, and its container
  // then finds nothing of its own to remember. This serves presentations that leave the presenter
  // visible and so give it no disappearance calls.
  for (ViewController* child : childViewControllersForAppearance()) child->giveUpKeysWithChildren();
  giveUpKeys();
}

void ViewController::takeKeysWithChildren() {
  for (ViewController* child : childViewControllersForAppearance()) child->takeKeysWithChildren();
  takeKeys(false);
}

QList<ViewController*> ViewController::childViewControllersForAppearance() const {
  QList<ViewController*> onScreen;
  if (!view_) return onScreen;
  // isHidden is true for a view hidden itself, not for one whose ancestor is hidden. Children
  // therefore still count while a full-screen presentation has hidden their container's view, and
  // they hear its return.
  for (ViewController* child : children_)
    if (child->view_ && view_->isAncestorOf(child->view_) && !child->view_->isHidden()) onScreen.append(child);
  return onScreen;
}

// ---- containment ----

void ViewController::addChildViewController(ViewController* child) {
  if (!child || child == this || child->parent_ == this) return;
  // Leaving the old container may queue the child's deletion. The parent_ set below makes that
  // queued check pass the child over.
  if (child->parent_) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  children_.append(child);
  child->parent_ = this;
  // didMoveToParentViewController is left to the caller, who makes it once the child's view is in
  // place.
  adopt(child);
}

void ViewController::removeFromParentViewController() {
  ViewController* parent = parent_;
  if (!parent) return;
  // The disappearance calls run while parent_ is still set, so an override can still find its
  // navigation or tab bar controller.
  if (appearance_ == Appeared || appearance_ == Appearing) {
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
  }
  parent->children_.removeOne(this);
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
  // Comes last, since it takes the controller away from its owner and may queue its deletion.
  release(this);
}

void ViewController::addOverlayChildViewController(ViewController* child) {
  if (!child || child == this) return;
  TransitionTouchGate::screensBeginToChange();
  addChildViewController(child);
  overlayChild_ = child;
  QWidget* cover = child->view();
  cover->setParent(view());
  View::pinToSuperviewEdges(cover);
  cover->show();
  cover->raise();
  // This call gives the child its appearance, and it checks that the child's view is inside this
  // one and not hidden. It therefore has to follow the attaching and showing above.
  child->didMoveToParentViewController(this);
}

ViewController* ViewController::overlayChildViewController() const {
  // A child that left by removeFromParentViewController directly, or joined another container, no
  // longer counts, although the pointer still names it.
  return overlayChild_ && overlayChild_->parent_ == this ? overlayChild_.data() : nullptr;
}

void ViewController::removeOverlayChildViewController() {
  ViewController* child = overlayChildViewController();
  // Cleared before the child's hooks run, so a hook that asks for the overlay, or removes it
  // again, finds none.
  overlayChild_ = nullptr;
  if (!child) return;
  child->willMoveToParentViewController(nullptr);
  if (child->view_) View::removeFromSuperview(child->view_);
  child->removeFromParentViewController();
}

void ViewController::transitionFromViewController(ViewController* fromViewController, ViewController* toViewController,
                                                  double duration, int options, std::function<void()> animations,
                                                  std::function<void(bool finished)> completion) {
  // An earlier transition between children is stopped before the checks below, even if this one is
  // then refused.
  if (childTransition_.isRunning()) childTransition_.stop();
  QWidget* fromView = fromViewController ? fromViewController->view_.data() : nullptr;
  QWidget* container = fromView ? fromView->parentWidget() : nullptr;
  if (!fromViewController || !toViewController || fromViewController == toViewController ||
      fromViewController->parent_ != this || toViewController->parent_ != this || !container) {
    Log::line(QStringLiteral("Warning: transition from %1 to %2 refused: both must be children of %3, the first one's "
                             "view in a superview")
                  .arg(describe(fromViewController), describe(toViewController), describe(this)));
    return;
  }
  TransitionTouchGate::screensBeginToChange();
  // Also while this controller is still arriving (a presentation sliding in): the children it
  // passed its will-appear to hear theirs now, and its did-appear ends theirs if it comes first.
  const bool onScreen = appearance_ == Appeared || appearance_ == Appearing;
  const bool animated = duration > 0;
  if (onScreen) {
    fromViewController->beginAppearanceTransition(false, animated);
    toViewController->beginAppearanceTransition(true, animated);
  }
  QWidget* toView = toViewController->view();
  QPointer<QWidget> leavingView(fromView);
  auto swap = [leavingView, toView, container, animations = std::move(animations)] {
    toView->setParent(container);
    if (leavingView) {
      toView->setGeometry(leavingView->geometry());
      // Slips in directly beneath the leaving view, so siblings that lay above that view stay
      // above its successor.
      toView->stackUnder(leavingView);
      View::removeFromSuperview(leavingView);
    }
    toView->show();
    if (animations) animations();
  };
  QPointer<ViewController> leaving(fromViewController);
  QPointer<ViewController> arriving(toViewController);
  // The end calls depend on onScreen as it was at the start, so they match the begin calls made
  // above. The leaving child hears its end first, then the arriving one, and the caller's
  // completion comes last.
  auto finish = [leaving, arriving, onScreen, completion = std::move(completion)](bool finished) {
    if (onScreen && leaving) leaving->endAppearanceTransition();
    if (onScreen && arriving) arriving->endAppearanceTransition();
    if (completion) completion(finished);
  };
  // The whole value is compared: if it has several bits, a test for nonzero would also accept an
  // option that shares just one of them.
  if ((options & ViewAnimationOptionTransitionCrossDissolve) == ViewAnimationOptionTransitionCrossDissolve) {
    childTransition_ = Animation::crossFade(container, duration, swap, std::move(finish));
  } else {
    swap();
    // The views have already been swapped. The animation has no tweens and is started for its
    // completion, and its handle makes isTransitioning report the change while it runs.
    childTransition_ = Animation::animate(duration, {}, std::move(finish));
  }
}

void ViewController::willMoveToParentViewController(ViewController*) {}

void ViewController::didMoveToParentViewController(ViewController* parent) {
  // Gives a child added to a screen already in place its whole appearance, unanimated. Without a
  // matching parent, a loaded view inside the parent's, or a parent that has fully appeared,
  // nothing is sent.
  if (!parent || parent != parent_) return;
  if (parent->appearance_ != Appeared || !view_ || !parent->view_ || !parent->view_->isAncestorOf(view_)) return;
  if (!parent->childViewControllersForAppearance().contains(this)) return;
  beginAppearanceTransition(true, false);
  endAppearanceTransition();
}

void ViewController::adopt(ViewController* controller) {
  // A controller that already has a QObject parent stays with that owner. The flag is then not
  // set, and release leaves such a controller alone.
  if (controller->parent()) return;
  controller->setParent(this);
  controller->ownedByContainer_ = true;
}

void ViewController::release(ViewController* controller) {
  if (!controller->ownedByContainer_) return;
  controller->ownedByContainer_ = false;
  controller->setParent(nullptr);
  if (controller->view_) View::removeFromSuperview(controller->view_);
  // Later, so a controller that asked to leave (a back button) is not deleted under its own call.
  QPointer<ViewController> guard(controller);
  MainQueue::async([guard] {
    // Deletion is dropped if the controller has gained an owner, a container or a presenter since.
    // One dismissed and presented again before the queue runs survives this way.
    if (guard && !guard->parent() && !guard->parent_ && !guard->presenting_) delete guard.data();
  });
}

NavigationController* ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller does not find itself, and with
  // several around a screen the nearest is returned.
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* navigation = qobject_cast<NavigationController*>(p)) return navigation;
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* tabs = qobject_cast<TabBarController*>(p)) return tabs;
  return nullptr;
}

NavigationItem* ViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = new NavigationItem(this);
    navigationItem_->setTitle(title_);
  }
  return navigationItem_;
}

TabBarItem* ViewController::tabBarItem() {
  if (!tabBarItem_) {
    tabBarItem_ = new TabBarItem(this);
    tabBarItem_->setTitle(title_);
  }
  return tabBarItem_;
}

// ---- presentation ----

ViewController* ViewController::outermostController() {
  ViewController* outer = this;
  while (outer->parent_) outer = outer->parent_;
  return outer;
}

ViewController* ViewController::presentedViewController() const {
  // The links sit on the outermost controller, so a screen deep inside a navigation controller
  // gets the same answer as the navigation controller. The const_cast is there because that walk
  // returns a non-const pointer; it changes nothing.
  return const_cast<ViewController*>(this)->outermostController()->presented_.data();
}

ViewController* ViewController::presentingViewController() const {
  return const_cast<ViewController*>(this)->outermostController()->presenting_.data();
}

bool ViewController::isPresentedOverOthers() const {
  return presentationStyle_ == ModalPresentationOverFullScreen || presentationStyle_ == ModalPresentationOverCurrentContext;
}

ViewController* ViewController::presenterAtTopOfChain() {
  // With A presenting B and B presenting C, asking from a child of A gives C. A new screen thus
  // goes on top of the chain, not beside what is already presented.
  ViewController* presenter = outermostController();
  while (presenter->presented_) {
    if (presenter->dismissal_.isRunning()) {
      // A screen on its way out takes no new screen: its dismissal ends now.
      presenter->dismissal_.stop();
      presenter->dismissal_ = AnimationHandle();
      // Ending the dismissal runs its completions, which may alter the chain, so presented_ is
      // read again instead of being followed from an old value.
      continue;
    }
    presenter = presenter->presented_;
  }
  return presenter;
}

void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion) {
  if (!controller) return;
  ViewController* presenter = presenterAtTopOfChain();
  Window* window = presenter->window();
  if (!window) {
    Log::line(QStringLiteral("Warning: attempt to present %1 on %2, which is not in a window")
                  .arg(describe(controller), describe(presenter)));
    return;
  }
  // The same controller cannot stand in two places: presented twice, inside another controller,
  // or the window's own root.
  if (controller->presenting_ || controller->parent_ || controller == presenter || controller == window->rootViewController()) {
    Log::line(QStringLiteral("Warning: attempt to present %1 on %2, but it is already presented or is taken")
                  .arg(describe(controller), describe(presenter)));
    return;
  }
  TransitionTouchGate::screensBeginToChange();
  // Both directions are linked before the view is loaded and the hooks run, so the controller can
  // already find its presenter from viewDidLoad and viewWillAppear.
  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  presenter->adopt(controller);

  const bool fullScreen = !controller->isPresentedOverOthers();
  QWidget* host = window->contentHost();
  QWidget* view = controller->view();
  // The view becomes a child of the window's host, not of the presenter's view. Hiding the
  // presenter's view after a full-screen arrival therefore does not hide this one.
  view->setParent(host);
  view->setGeometry(host->rect());
  View::pinToSuperviewEdges(view);
  view->show();
  view->raise();
  window->raiseOverlays();

  // A presenter covered completely goes through a disappearance. Under a presentation over others
  // it remains in view, so it hears no appearance calls and just gives up the keys.
  if (fullScreen)
    presenter->beginAppearanceTransition(false, animated);
  else
    presenter->giveUpKeysWithChildren();
  controller->beginAppearanceTransition(true, animated);
  // Laid out before the animation is built, so the view moves or fades in with its subviews in
  // place.
  controller->layoutIfNeeded();
  if (!animated) {
    presenter->finishPresentation(controller, fullScreen, std::move(completion));
    return;
  }
  std::vector<Tween> arrival;
  if (controller->modalTransitionStyle() == ModalTransitionStyleCrossDissolve) {
    View::setAlpha(view, 0);
    arrival.push_back(Tween::alpha(view, 1));
  } else {
    // In a host 800 high the view starts at y = 800, just below the visible area, and slides to 0.
    view->move(0, host->height());
    arrival.push_back(Tween::frame(view, host->rect()));
  }
  QPointer<ViewController> self(presenter);
  QPointer<ViewController> presented(controller);
  presenter->arrival_ = Animation::animate(
      kTransitionDuration, std::move(arrival),
      [self, presented, fullScreen, completion = std::move(completion)](bool) mutable {
        // Over before the screens hear it: one that leaves from its did-appear finds no arrival running.
        if (self) self->arrival_ = AnimationHandle();
        // If the presenter or the presented controller is gone by now, there is no pair left to
        // finish, and the completion is not called.
        if (self && presented) self->finishPresentation(presented, fullScreen, std::move(completion));
      });
}

void ViewController::finishPresentation(ViewController* presented, bool fullScreen, std::function<void()> completion) {
  // Hidden here and not when the presentation begins, so the screen below stays visible while the
  // new one slides or fades over it.
  if (fullScreen && view_) view_->hide();
  if (fullScreen) endAppearanceTransition();
  presented->endAppearanceTransition();
  if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  ViewController* outer = outermostController();
  // What this controller's tree presents goes first; failing that, the tree itself leaves. With A
  // presenting B and B presenting C, a call on B or on C removes C. Where nothing is presented
  // either way, the completion is not called.
  if (outer->presented_) {
    outer->removePresented(animated, std::move(completion));
  } else if (outer->presenting_) {
    outer->presenting_->removePresented(animated, std::move(completion));
  }
}

void ViewController::removePresented(bool animated, std::function<void()> completion) {
  ViewController* presented = presented_.data();
  if (!presented) return;
  // Asked again while it leaves (a second tap on its close button): the running dismissal ends it
  // (at once when this one is not animated), and the caller hears when it has.
  if (dismissal_.isRunning()) {
    if (completion) dismissalCompletions_.push_back(std::move(completion));
    if (!animated) dismissal_.stop();
    return;
  }
  // Still arriving: the presentation finishes first, as a push does before a pop, so the screen
  // below is hidden (when it is) before the dismissal shows it again. Its completion may have
  // changed what is presented: asked afresh.
  if (arrival_.isRunning()) {
    arrival_.stop();
    removePresented(animated, std::move(completion));
    return;
  }
  TransitionTouchGate::screensBeginToChange();
  // Whatever the presented screen presents goes first, without animation.
  if (presented->presented_) presented->removePresented(false, {});

  const bool fullScreen = !presented->isPresentedOverOthers();
  // Shown before the animation starts, so the leaving screen uncovers it instead of an empty
  // window.
  if (fullScreen && view_) view_->show();
  presented->beginAppearanceTransition(false, animated);
  if (fullScreen)
    beginAppearanceTransition(true, animated);
  else
    takeKeysWithChildren();

  if (completion) dismissalCompletions_.push_back(std::move(completion));
  QPointer<ViewController> self(this);
  QPointer<ViewController> leaving(presented);
  // Shared by the immediate and the animated way out. It keeps guarded pointers, since either
  // controller may be deleted while the animation runs or by one of the hooks called here.
  auto finish = [self, leaving, fullScreen](bool) {
    std::vector<std::function<void()>> completions;
    if (self) {
      self->dismissal_ = AnimationHandle();
      // The list is emptied before any of it runs, so a completion that starts another dismissal
      // adds to a fresh list.
      completions.swap(self->dismissalCompletions_);
    }
    if (leaving) {
      leaving->endAppearanceTransition();
      // Cleared after the disappearance has ended, so viewDidDisappear can still find the
      // presenter, but before release, whose queued deletion is skipped while presenting_ is set.
      leaving->presenting_ = nullptr;
    }
    if (self) {
      if (fullScreen) self->endAppearanceTransition();
      self->presented_ = nullptr;
    }
    if (leaving) {
      if (leaving->view_) {
        View::removeFromSuperview(leaving->view_);
        View::setAlpha(leaving->view_, 1);  // after a cross-dissolve, ready to be shown again
      }
      release(leaving);
      ScreenLeftHeapRelease::shared().screenLeft();
    }
    // Run last, with the links cleared and the view taken out, so a completion may present another
    // screen straight away.
    for (const auto& completion : completions) completion();
  };
  QWidget* view = presented->view();
  // A view that has no superview has nothing to slide out of, so an animated request also finishes
  // at once.
  if (!animated || !view->parentWidget()) {
    finish(true);
    return;
  }
  // Mirrors the arrival: a fade to 0, or a slide down by the superview's height, such as from y =
  // 0 to y = 800 in one 800 high.
  std::vector<Tween> departure;
  if (presented->modalTransitionStyle() == ModalTransitionStyleCrossDissolve)
    departure.push_back(Tween::alpha(view, 0));
  else
    departure.push_back(Tween::frame(view, view->geometry().translated(0, view->parentWidget()->height())));
  dismissal_ = Animation::animate(kTransitionDuration, std::move(departure), finish);
}

// ---- navigation rules ----

void ViewController::goBackAction() {
  // Tries the nearest way back first: an overlay leaves its parent, a pushed screen is popped, and
  // a presented one is dismissed. The root of a navigation controller has index 0, so it falls
  // through to the dismissal.
  NavigationController* navigation = navigationController();
  // A child laid over a presented screen hears that screen's presenter too: it leaves alone.
  if (parent_ && parent_->overlayChildViewController() == this) {
    parent_->removeOverlayChildViewController();
  } else if (navigation && navigation->viewControllers().indexOf(this) > 0) {
    // No second tap reaches the screen while it slides out; it takes touches again when it appears.
    if (view_) View::setUserInteractionEnabled(view_, false);
    navigation->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

// Hands over the view as it stands, without loading one just to answer the question.
bool ViewController::isHeldByProgressHUD() const { return ProgressHUD::isHoldingScreenIn(view_.data()); }

bool ViewController::gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
  // Without rules a recognizer may begin, while the two questions about pairs of recognizers below
  // are answered no.
  return g_rules ? g_rules->gestureRecognizerShouldBegin(this, recognizer) : true;
}

bool ViewController::gestureRecognizerShouldRecognizeSimultaneouslyWith(GestureRecognizer* recognizer,
                                                                        GestureRecognizer* other) {
  return g_rules ? g_rules->gestureRecognizerShouldRecognizeSimultaneouslyWith(this, recognizer, other) : false;
}

bool ViewController::gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer* recognizer, GestureRecognizer* other) {
  return g_rules ? g_rules->gestureRecognizerShouldBeRequiredToFailBy(this, recognizer, other) : false;
}

// The pointer is merely stored, so the caller keeps ownership and must keep the object alive while
// it is set. Null turns the rules off, as each use checks for it.
void ViewController::setRules(ViewControllerRules* rules) { g_rules = rules; }
ViewControllerRules* ViewController::rules() { return g_rules; }
