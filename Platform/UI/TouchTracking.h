#pragma once

// A view that follows its touches itself rather than through a recognizer. When a gesture recognizer
// takes the touch over, the view hears touchesCancelled and no release follows.
class TouchTracking {
 public:
  virtual ~TouchTracking() = default;
  virtual bool isTrackingTouch() const = 0;
  virtual void touchesCancelled() = 0;
};
