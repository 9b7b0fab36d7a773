/*
 * Shows a popup over a window and ties it to a screen, so that a popup still waiting for an answer
 * is dismissed when that screen disappears or is destroyed.
 */
#include "Platform/UI/PopupOverlay.h"

#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

void PopupOverlay::cancelByEscape() {
  if (isWaitingForAnswer() && cancelButtonIndex() >= 0) dismissWithClickedButtonIndex(cancelButtonIndex(), true);
}

void PopupOverlay::showOverWindow(Window* window, ViewController* screen) {
  TransitionTouchGate::screensBeginToChange();
  window->addOverlay(this);
  shown_ = true;
  bindToScreen(screen);
}

// Passes the cancel index on even when it is negative, where cancelByEscape() would do nothing.
void PopupOverlay::screenWentAway() { dismissWithClickedButtonIndex(cancelButtonIndex(), false); }

void PopupOverlay::bindToScreen(ViewController* screen) {
  screen_ = screen;
  if (!screen) return;
  // With this as the context object, the connection ends when the popup is destroyed.
  connect(screen, &ViewController::appearanceStateChanged, this, [this](ViewController::AppearanceState state) {
    if ((state == ViewController::Disappearing || state == ViewController::Disappeared) && isWaitingForAnswer())
      screenWentAway();
  });
  connect(screen, &QObject::destroyed, this, [this] {
    if (isWaitingForAnswer()) screenWentAway();
  });
}
