/*
 * Derives the indicator's visibility from the switch and the transfer count, worked out again
 * after each change to either.
 */
#include "Platform/Device/NetworkActivityIndicatorManager.h"

void NetworkActivityIndicatorManager::setEnabled(bool enabled) {
  enabled_ = enabled;
  updateVisibility();
}

void NetworkActivityIndicatorManager::incrementActivityCount() {
  ++activityCount_;
  updateVisibility();
}

void NetworkActivityIndicatorManager::decrementActivityCount() {
  if (activityCount_ > 0) --activityCount_;
  updateVisibility();
}

void NetworkActivityIndicatorManager::updateVisibility() {
  const bool visible = enabled_ && activityCount_ > 0;
  // Set only on a change: going from 1 to 2 transfers sets nothing.
  if (visible != visible_.get()) visible_.set(visible);
}
