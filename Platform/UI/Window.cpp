/*
 * Stacks an app's screens, status strip and overlays in one fixed-size widget, and turns Esc into
 * an answer for a popup or a step back. Screens go into the content host, while the strip and the
 * overlays are children of the window itself, so a screen raised within the host stays below them.
 * Replacing the root and showing the window both wrap the change in begin and end appearance
 * calls. Esc is offered from front to back: waiting popup, overlaid child, navigation stack,
 * presented screen. The list of windows and the key window are shared by all instances.
 */
#include "Platform/UI/Window.h"

#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyScrolling.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PopupOverlay.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/ViewControllerRules.h"

#include <QKeyEvent>

namespace {
// Built on the first call, so it exists before the first window registers. The constructor appends
// and the destructor removes, which keeps the oldest window first.
QList<Window*>& allWindows() {
  static QList<Window*> windows;
  return windows;
}
Window* g_keyWindow = nullptr;

// The innermost navigation stack on the way down from `top` through the screens a person sees
// (the top of each stack, the selected tab).
NavigationController* visibleNavigationStack(ViewController* top) {
  NavigationController* stack = nullptr;
  ViewController* screen = top;
  while (screen) {
    if (auto* navigation = qobject_cast<NavigationController*>(screen)) {
      // Each stack met replaces the one before, so the innermost wins. An empty stack makes
      // `screen` null and ends the walk, yet is still the stack returned.
      stack = navigation;
      screen = navigation->topViewController();
    } else if (auto* tabs = qobject_cast<TabBarController*>(screen)) {
      screen = tabs->selectedViewController();
    } else {
      break;
    }
  }
  return stack;
}

// The child laid over `screen` last, through children laid over children; none without one.
ViewController* overlaidChildOf(ViewController* screen) {
  ViewController* cover = screen ? screen->overlayChildViewController() : nullptr;
  while (cover && cover->overlayChildViewController()) cover = cover->overlayChildViewController();
  return cover;
}

// Without installed rules, every screen may go back.
bool allowsGoingBack(ViewController* controller) {
  ViewControllerRules* rules = ViewController::rules();
  return !rules || rules->allowsGoingBack(controller);
}
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {
  const DeviceProfile profile = DeviceProfile::current();
  setFixedSize(profile.screenSize());
  View::setBackgroundColor(this, ViewController::plainBackgroundColor());
  // Made before the strip: Qt puts later siblings in front, so the strip starts above the screens.
  contentHost_ = new QWidget(this);
  contentHost_->setGeometry(rect());
  statusBar_ = new StatusBarView(this);
  statusBar_->setGeometry(0, 0, profile.screenWidth(), profile.statusBarHeight());
  allWindows().append(this);
  TransitionTouchGate::install();
}

Window::~Window() {
  allWindows().removeOne(this);
  // From here on keyWindow() falls back to the oldest window left, instead of a dangling pointer.
  if (g_keyWindow == this) g_keyWindow = nullptr;
  // The root controller keeps its view only while it is in this window.
  if (root_ && root_->view_ && root_->view_->parentWidget() == contentHost_) View::removeFromSuperview(root_->view_);
}

QList<Window*> Window::windows() { return allWindows(); }

Window* Window::keyWindow() { return g_keyWindow ? g_keyWindow : (allWindows().isEmpty() ? nullptr : allWindows().first()); }

void Window::makeKeyAndVisible() {
  g_keyWindow = this;
  show();
}

ViewController* Window::rootViewController() const { return root_.data(); }

void Window::setRootViewController(ViewController* controller) {
  // Setting the current root again has to stop here: the steps below would detach it and queue the
  // deletion of the very controller being installed.
  if (controller == root_) return;
  const bool onScreen = isVisible();
  if (root_) {
    if (onScreen) root_->beginAppearanceTransition(false, false);
    if (root_->view_) View::removeFromSuperview(root_->view_);
    if (onScreen) root_->endAppearanceTransition();
    // Only a root this window adopted is deleted. The deletion is queued, so a call still running
    // inside the old controller can finish first, and the QPointer turns it into deleting null if
    // the controller has gone by then.
    if (root_->parent() == this) {
      root_->setParent(nullptr);
      QPointer<ViewController> old(root_);
      MainQueue::async([old] { delete old.data(); });
    }
  }
  root_ = controller;
  if (!controller) return;
  // The window keeps a root controller that nobody else owns.
  if (!controller->parent()) controller->setParent(this);
  QWidget* view = controller->view();
  view->setParent(contentHost_);
  view->setGeometry(contentHost_->rect());
  View::pinToSuperviewEdges(view);
  // Behind whatever else is in the host, so views presented there stay in front of a new root.
  view->lower();
  view->show();
  // A hidden window skips this; showEvent() makes the same calls later.
  if (onScreen) {
    controller->beginAppearanceTransition(true, false);
    controller->layoutIfNeeded();
    controller->endAppearanceTransition();
  }
}

ViewController* Window::topMostViewController() const {
  ViewController* top = root_.data();
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}

ViewController* Window::visibleViewController() const {
  ViewController* screen = topMostViewController();
  for (;;) {
    // A stack or tab bar with nothing to show counts as the visible screen itself, so the answer
    // is null only when there is no root.
    if (auto* navigation = qobject_cast<NavigationController*>(screen); navigation && navigation->topViewController())
      screen = navigation->topViewController();
    else if (auto* tabs = qobject_cast<TabBarController*>(screen); tabs && tabs->selectedViewController())
      screen = tabs->selectedViewController();
    else
      return screen;
  }
}

PopupOverlay* Window::topMostPopup() const {
  // Walked backwards because the overlay added last lies in front. An overlay already destroyed
  // reads as null and fails the cast.
  for (auto overlay = overlays_.crbegin(); overlay != overlays_.crend(); ++overlay) {
    auto* popup = qobject_cast<PopupOverlay*>(overlay->data());
    if (popup && popup->parentWidget() == this && popup->isWaitingForAnswer()) return popup;
  }
  return nullptr;
}

bool Window::goBackFromTopScreen() {
  if (PopupOverlay* popup = topMostPopup()) {
    popup->cancelByEscape();
    return true;
  }
  // A child laid over the screen a person sees stands in front of it, and of the stack below it.
  if (ViewController* cover = overlaidChildOf(visibleViewController())) {
    // A refusal ends the search: the key is not taken, and the screens behind the child are not
    // asked.
    if (!allowsGoingBack(cover)) return false;
    if (cover->isHeldByProgressHUD()) return true;
    cover->goBackAction();
    return true;
  }
  ViewController* top = topMostViewController();
  if (!top) return false;
  NavigationController* stack = visibleNavigationStack(top);
  ViewController* leaving = nullptr;
  // The bottom screen of a stack has nothing to pop to. With one screen in the root's stack,
  // `leaving` stays null and Esc is not taken; with two, the upper one is asked.
  if (stack && stack->viewControllers().size() > 1) {
    leaving = stack->topViewController();
  } else if (top->presentingViewController()) {
    // A presented screen that is already sliding out takes no second Esc.
    if (top->appearanceState() == ViewController::Disappearing) return false;
    // For a presented stack holding a single screen, that screen is asked rather than its
    // container, so its own goBackAction() decides.
    leaving = stack && stack->topViewController() ? stack->topViewController() : top;
  }
  if (!leaving || !allowsGoingBack(leaving)) return false;
  // Taken, and the screen stays: it waits for the answer its HUD stands for.
  if (leaving->isHeldByProgressHUD()) return true;
  leaving->goBackAction();
  return true;
}

void Window::keyPressEvent(QKeyEvent* event) {
  // Only a plain Esc goes back. One that is not taken continues to list scrolling and then to the
  // base class, like any other key.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && goBackFromTopScreen()) {
    event->accept();
    return;
  }
  if (KeyScrolling::scrollListOf(this, *event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covers a root set while the window was hidden. The state check keeps a root that has already
  // appeared from being told twice.
  if (root_ && root_->appearanceState() == ViewController::Disappeared) {
    root_->beginAppearanceTransition(true, false);
    root_->layoutIfNeeded();
    root_->endAppearanceTransition();
  }
}

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  contentHost_->setGeometry(rect());
  statusBar_->setGeometry(statusBarFrame());
}

QRect Window::statusBarFrame() const { return QRect(0, 0, width(), DeviceProfile::current().statusBarHeight()); }

void Window::addOverlay(QWidget* view, bool fill) {
  view->setParent(this);
  if (fill) {
    view->setGeometry(rect());
    View::pinToSuperviewEdges(view);
  }
  // Dropping the old entry first keeps one per view and moves a view added again to the end, which
  // raiseOverlays() and topMostPopup() treat as the front.
  overlays_.removeAll(view);
  overlays_.append(view);
  view->show();
  view->raise();
}

void Window::raiseOverlays() {
  // Each raise goes above the one before: strip first, then overlays from oldest to newest. An
  // overlay since moved to another parent is left alone.
  statusBar_->raise();
  overlays_.removeAll(nullptr);
  for (const QPointer<QWidget>& overlay : std::as_const(overlays_))
    if (overlay && overlay->parentWidget() == this) overlay->raise();
}

void Window::setStatusBarHidden(bool hidden, StatusBarAnimation animation) {
  statusBarAnimation_.stop();
  const bool wasHidden = statusBarHidden_;
  statusBarHidden_ = hidden;
  const QRect frame = statusBarFrame();
  // An unchanged state also comes here, which puts the strip straight into its resting place at
  // full opacity.
  if (animation == StatusBarAnimationNone || hidden == wasHidden) {
    statusBar_->setGeometry(frame);
    View::setAlpha(statusBar_, 1);
    statusBar_->setHidden(hidden);
    return;
  }
  // Just outside the top edge: a strip 20 high at y 0 moves to y -20. Showing slides down from
  // there, hiding slides up to it.
  const QRect above = frame.translated(0, -frame.height());
  std::vector<Tween> tweens;
  if (animation == StatusBarAnimationSlide) {
    if (!hidden) statusBar_->setGeometry(above);
    tweens.push_back(Tween::frame(statusBar_, hidden ? above : frame));
  } else {
    if (!hidden) View::setAlpha(statusBar_, 0);
    tweens.push_back(Tween::alpha(statusBar_, hidden ? 0 : 1));
  }
  // Needed in both directions, since a hidden widget would show nothing of the tween.
  statusBar_->show();
  QPointer<StatusBarView> strip(statusBar_);
  statusBarAnimation_ = Animation::animate(kStatusBarAnimationDuration, std::move(tweens), [strip, hidden, frame](bool) {
    // After showing there is nothing to tidy, as the tween already ends in place or at full
    // opacity.
    if (!strip || !hidden) return;
    // Hidden at the end, and back in place for the next showing.
    strip->hide();
    strip->setGeometry(frame);
    View::setAlpha(strip, 1);
  });
}

StatusBarStyle Window::statusBarStyle() const { return statusBar_->style(); }

void Window::setStatusBarStyle(StatusBarStyle style, bool animated) {
  // A strip nobody can see takes its new style at once, without a fade.
  if (!animated || style == statusBar_->style() || !statusBar_->isVisible()) {
    statusBar_->setStyle(style);
    return;
  }
  statusBarAnimation_.stop();
  QPointer<StatusBarView> strip(statusBar_);
  statusBarAnimation_ = Animation::crossFade(statusBar_, kStatusBarAnimationDuration, [strip, style] {
    if (strip) strip->setStyle(style);
  });
}
