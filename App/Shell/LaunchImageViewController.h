#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The launch picture laid over the window at start-up; it fades out once it has been seen.
// Placeholder until the launch image with its greeting is built: it fades out as soon as it has
// appeared. Keep dismissLaunch(), the fade the real one ends with.
class LaunchImageViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr double kFadeDuration = 0.4;

  explicit LaunchImageViewController(QObject* parent = nullptr) : ViewController(parent) {}

  // Fades the overlay out and takes it off the window.
  void dismissLaunch();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
};
