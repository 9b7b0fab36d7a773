/*
 * Applies shared navigation behaviour to the controllers passed to its hooks and keeps no state of
 * its own. The loading hook sets the left bar items, the appearing hook restores titles and
 * touches, and the layout hook chooses which screen answers the back swipe. The gesture hooks then
 * decide whether that swipe may start and how it ranks against other recognizers, while the push
 * and show hooks switch it off and on.
 */
#include "App/Shell/NavigationRules.h"

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QPointer>

NavigationRules& NavigationRules::shared() {
  static NavigationRules rules;
  return rules;
}

void NavigationRules::viewDidLoad(ViewController* controller) {
  NavigationItem* item = controller->navigationItem();
  if (controller->isRootViewController()) {
    item->setLeftBarButtonItems({});
    return;
  }
  // The button's action may outlive the controller, so it holds a guarded pointer and does nothing
  // once the controller is gone.
  QPointer<ViewController> weakController(controller);
  item->setLeftBarButtonItem(new BarButtonItem(Image::imageNamed(QStringLiteral("back_n.png")), BarButtonItemStylePlain,
                                               [weakController] {
                                                 if (weakController) weakController->goBackAction();
                                               },
                                               item));
}

void NavigationRules::viewWillAppear(ViewController* controller, bool) {
  // A controller outside a navigation stack skips the title colour but still gets its touches back
  // below.
  if (NavigationController* navigation = controller->navigationController()) {
    TextAttributes white;
    white.foregroundColor = QColor(Qt::white);
    navigation->navigationBar()->setTitleTextAttributes(white);
  }
  View::setUserInteractionEnabled(controller->view(), true);
}

// The delegate is the screen on the stack that holds `controller`: a child (a page, a loading
// overlay) laying out after its screen must not answer the swipe in the screen's place.
void NavigationRules::viewDidLayoutSubviews(ViewController* controller) {
  NavigationController* navigation = controller->navigationController();
  if (!navigation || !navigation->isViewLoaded()) return;
  ViewController* screen = controller;
  // For an overlay inside a page inside a screen, the loop climbs two steps and stops at the
  // screen, whose parent is the navigation controller.
  while (screen->parentViewController() && screen->parentViewController() != navigation)
    screen = screen->parentViewController();
  navigation->interactivePopGestureRecognizer()->setDelegate(screen);
}

// The swipe's start check calls this too, so a change here affects both ways of going back.
bool NavigationRules::allowsGoingBack(ViewController* controller) { return !controller->isRootViewController(); }

bool NavigationRules::gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer*) {
  return allowsGoingBack(controller);
}

bool NavigationRules::gestureRecognizerShouldRecognizeSimultaneouslyWith(ViewController*, GestureRecognizer* recognizer,
                                                                         GestureRecognizer* other) {
  // The order of the arguments matters: the first must be a pan and the second an edge pan.
  return qobject_cast<PanGestureRecognizer*>(recognizer) && qobject_cast<ScreenEdgePanGestureRecognizer*>(other);
}

bool NavigationRules::gestureRecognizerShouldBeRequiredToFailBy(ViewController*, GestureRecognizer* recognizer,
                                                                GestureRecognizer*) {
  return qobject_cast<ScreenEdgePanGestureRecognizer*>(recognizer) != nullptr;
}

void NavigationRules::navigationControllerWillPush(NavigationController* navigation, ViewController*) {
  // Paired with navigationControllerDidShow(), which switches the recognizer on again; without
  // that call the swipe would stay off.
  if (navigation->isViewLoaded()) navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void NavigationRules::navigationControllerDidShow(NavigationController* navigation, ViewController*, bool) {
  navigation->interactivePopGestureRecognizer()->setEnabled(true);
}
