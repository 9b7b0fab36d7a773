#include "Platform/UI/Window.h"

#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

namespace {
QList<Window*>& allWindows() {
  static QList<Window*> windows;
  return windows;
}
Window* g_keyWindow = nullptr;
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {
  const DeviceProfile profile = DeviceProfile::current();
  setFixedSize(profile.screenSize());
  View::setBackgroundColor(this, Qt::black);
  contentHost_ = new QWidget(this);
  contentHost_->setGeometry(rect());
  statusBar_ = new StatusBarView(this);
  statusBar_->setGeometry(0, 0, profile.screenWidth(), profile.statusBarHeight());
  allWindows().append(this);
}

Window::~Window() {
  allWindows().removeOne(this);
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
  if (controller == root_) return;
  const bool onScreen = isVisible();
  if (root_) {
    if (onScreen) root_->beginAppearanceTransition(false, false);
    if (root_->view_) View::removeFromSuperview(root_->view_);
    if (onScreen) root_->endAppearanceTransition();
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
  view->lower();
  view->show();
  if (onScreen) {
    controller->beginAppearanceTransition(true, false);
    controller->layoutIfNeeded();
    controller->endAppearanceTransition();
  }
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (root_ && root_->appearanceState() == ViewController::Disappeared) {
    root_->beginAppearanceTransition(true, false);
    root_->layoutIfNeeded();
    root_->endAppearanceTransition();
  }
}

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  contentHost_->setGeometry(rect());
  statusBar_->setGeometry(0, 0, width(), DeviceProfile::current().statusBarHeight());
}

void Window::addOverlay(QWidget* view, bool fill) {
  view->setParent(this);
  if (fill) {
    view->setGeometry(rect());
    View::pinToSuperviewEdges(view);
  }
  overlays_.removeAll(view);
  overlays_.append(view);
  view->show();
  view->raise();
}

void Window::raiseOverlays() {
  statusBar_->raise();
  overlays_.removeAll(nullptr);
  for (const QPointer<QWidget>& overlay : std::as_const(overlays_))
    if (overlay && overlay->parentWidget() == this) overlay->raise();
}

bool Window::isStatusBarHidden() const { return statusBar_->isHidden(); }
void Window::setStatusBarHidden(bool hidden) { statusBar_->setHidden(hidden); }
StatusBarStyle Window::statusBarStyle() const { return statusBar_->style(); }
void Window::setStatusBarStyle(StatusBarStyle style) { statusBar_->setStyle(style); }
