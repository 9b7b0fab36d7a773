#pragma once

#include <QString>

// A short message in the middle of the first window that goes away by itself after `duration`
// seconds. Every call makes a new one, so quick toasts lie on top of each other.
class SimpleToast {
 public:
  static void showWithText(const QString& text, double duration);
};
