/*
 * Puts itself between the kit and the rules in place, adding one for each layout pass the filter
 * accepts and handing every hook on to the rules it replaced. The constructor remembers those
 * rules and the destructor puts them back, so they must outlive the counter. Hooks that answer a
 * value fall back to the base class when no rules were in place; the others then do nothing more.
 */
#include "support/LayoutPassCounter/LayoutPassCounter.h"

#include "Platform/UI/ViewController.h"

// The old rules are read in the initialiser list, before setRules puts this object in their place;
// read afterwards they would be the counter itself, and each hook would call itself without end.
LayoutPassCounter::LayoutPassCounter(std::function<bool(ViewController*)> counts)
    : counts_(std::move(counts)), previous_(ViewController::rules()) {
  ViewController::setRules(this);
}

// Counters may nest if they end in reverse order: the inner one brings the outer one back, and the
// outer one the first rules.
LayoutPassCounter::~LayoutPassCounter() { ViewController::setRules(previous_); }

void LayoutPassCounter::viewDidLayoutSubviews(ViewController* controller) {
  if (!counts_ || counts_(controller)) ++count_;
  if (previous_) previous_->viewDidLayoutSubviews(controller);
}

// Every other hook: what the rules in place do, or the base's answer without them.
void LayoutPassCounter::viewDidLoad(ViewController* controller) {
  if (previous_) previous_->viewDidLoad(controller);
}

void LayoutPassCounter::viewWillAppear(ViewController* controller, bool animated) {
  if (previous_) previous_->viewWillAppear(controller, animated);
}

void LayoutPassCounter::viewDidAppear(ViewController* controller, bool animated) {
  if (previous_) previous_->viewDidAppear(controller, animated);
}

bool LayoutPassCounter::allowsGoingBack(ViewController* controller) {
  // The base is called by its qualified name, which skips virtual dispatch; a plain call would
  // land here again.
  return previous_ ? previous_->allowsGoingBack(controller) : ViewControllerRules::allowsGoingBack(controller);
}

bool LayoutPassCounter::gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer* recognizer) {
  return previous_ ? previous_->gestureRecognizerShouldBegin(controller, recognizer)
                   : ViewControllerRules::gestureRecognizerShouldBegin(controller, recognizer);
}

bool LayoutPassCounter::gestureRecognizerShouldRecognizeSimultaneouslyWith(ViewController* controller,
                                                                           GestureRecognizer* recognizer,
                                                                           GestureRecognizer* other) {
  return previous_ ? previous_->gestureRecognizerShouldRecognizeSimultaneouslyWith(controller, recognizer, other)
                   : ViewControllerRules::gestureRecognizerShouldRecognizeSimultaneouslyWith(controller, recognizer, other);
}

bool LayoutPassCounter::gestureRecognizerShouldBeRequiredToFailBy(ViewController* controller,
                                                                  GestureRecognizer* recognizer,
                                                                  GestureRecognizer* other) {
  return previous_ ? previous_->gestureRecognizerShouldBeRequiredToFailBy(controller, recognizer, other)
                   : ViewControllerRules::gestureRecognizerShouldBeRequiredToFailBy(controller, recognizer, other);
}

void LayoutPassCounter::navigationControllerWillPush(NavigationController* navigation, ViewController* pushed) {
  if (previous_) previous_->navigationControllerWillPush(navigation, pushed);
}

void LayoutPassCounter::navigationControllerDidShow(NavigationController* navigation, ViewController* shown,
                                                    bool animated) {
  if (previous_) previous_->navigationControllerDidShow(navigation, shown, animated);
}
