/*
 * Shows the selected tab's view in a content area above the bar and keeps selected_, the bar's
 * highlight and the children's appearance calls in step. Taps reach tapTab, which consults the
 * delegate, while selection in code goes straight to select. Tabs can be set and selected before
 * the view exists; loadView then builds the bar and attaches the current tab from the stored
 * state.
 */
#include "Platform/UI/TabBarController.h"

#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

void TabBarController::loadView() {
  auto* view = new QWidget;
  setView(view);
  content_ = new QWidget(view);
  bar_ = new TabBar(view);
  connect(bar_, &TabBar::tabTapped, this, &TabBarController::tapTab);
  QList<TabBarItem*> items;
  for (ViewController* tab : std::as_const(tabs_)) items.append(tab->tabBarItem());
  bar_->setItems(items);
  bar_->setSelectedIndex(selected_);
  if (ViewController* current = selectedViewController()) {
    current->view()->setParent(content_);
    current->view()->show();
  }
}

TabBar* TabBarController::tabBar() {
  // Asking for the view loads it if needed, and loadView is what creates the bar.
  view();
  return bar_;
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers) {
  ViewController* old = selectedViewController();
  const bool onScreen = appearanceState() == Appeared;
  // The old tab gets its disappearance calls while it is still a child, before the list changes.
  if (old && onScreen) {
    old->beginAppearanceTransition(false, false);
    old->endAppearanceTransition();
  }
  for (ViewController* tab : std::as_const(tabs_))
    if (!controllers.contains(tab)) tab->removeFromParentViewController();
  tabs_.clear();
  for (ViewController* controller : controllers) {
    if (!controller || tabs_.contains(controller)) continue;
    tabs_.append(controller);
    if (controller->parentViewController() != this) addChildViewController(controller);
  }
  // Without this reset, select(0) would return early whenever the first tab had been selected
  // before.
  selected_ = -1;
  if (bar_) {
    QList<TabBarItem*> items;
    for (ViewController* tab : std::as_const(tabs_)) items.append(tab->tabBarItem());
    bar_->setItems(items);
  }
  if (!tabs_.isEmpty()) select(0);
}

ViewController* TabBarController::selectedViewController() const {
  return selected_ >= 0 && selected_ < tabs_.size() ? tabs_.at(selected_) : nullptr;
}

void TabBarController::setSelectedViewController(ViewController* controller) { setSelectedIndex(int(tabs_.indexOf(controller))); }

void TabBarController::setSelectedIndex(int index) {
  // Also covers setSelectedViewController with a controller that isn't a tab: indexOf gives -1 and
  // the selection stays.
  if (index < 0 || index >= tabs_.size()) return;
  select(index);
}

// Tapping the tab that is already selected changes nothing in select, yet the delegate is still
// asked and told.
void TabBarController::tapTab(int index) {
  if (index < 0 || index >= tabs_.size()) return;
  ViewController* wanted = tabs_.at(index);
  if (auto* d = delegate_.get(); d && !d->tabBarControllerShouldSelectViewController(this, wanted)) return;
  select(index);
  // Fetched again because the delegate may have changed or gone while the tabs were switched.
  if (auto* d = delegate_.get()) d->tabBarControllerDidSelectViewController(this, wanted);
}

void TabBarController::select(int index) {
  if (index == selected_) return;
  ViewController* from = selectedViewController();
  ViewController* to = tabs_.at(index);
  selected_ = index;
  if (bar_) bar_->setSelectedIndex(index);
  // With no view yet, the stored index is enough; loadView reads it later.
  if (!isViewLoaded()) return;
  const bool onScreen = appearanceState() == Appeared;
  QWidget* toView = to->view();
  // Both transitions begin before either ends: the old tab starts to leave, the new view is placed
  // and laid out, the old one is hidden, and only then are both told they have finished.
  if (onScreen && from) from->beginAppearanceTransition(false, false);
  toView->setParent(content_);
  toView->setGeometry(content_->rect());
  toView->show();
  if (onScreen) to->beginAppearanceTransition(true, false);
  to->layoutIfNeeded();
  if (from && from->isViewLoaded()) from->view()->hide();
  if (onScreen && from) from->endAppearanceTransition();
  if (onScreen) to->endAppearanceTransition();
}

QList<ViewController*> TabBarController::childViewControllersForAppearance() const {
  ViewController* current = selectedViewController();
  return current ? QList<ViewController*>{current} : QList<ViewController*>{};
}

void TabBarController::layoutChildViews() {
  if (!bar_) return;
  QWidget* view = this->view();
  // In a view 600 high the bar starts at 551 and the content takes the 551 above it.
  bar_->setGeometry(0, view->height() - TabBar::kHeight, view->width(), TabBar::kHeight);
  bar_->raise();
  content_->setGeometry(0, 0, view->width(), view->height() - TabBar::kHeight);
  if (ViewController* current = selectedViewController()) current->view()->setGeometry(content_->rect());
}
