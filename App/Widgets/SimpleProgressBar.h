#pragma once

class ProgressHUD;

// One app-wide spinner on the first window, counted: it stays until as many dismissals as shows
// have come. The count never goes below zero, so extra dismissals are forgotten rather than owed.
class SimpleProgressBar {
 public:
  static void show();
  static void dismiss();

  // For tests: the spinner on screen (nothing when none) and the count.
  static ProgressHUD* currentHUD();
  static int showCount();
};
