#pragma once

#include "App/Shell/PagePlaceholder.h"

// The star's posts, second page of the home container.
// Placeholder until the screen is built: keep the members below, the shell calls them.
class DynamicViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit DynamicViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("DynamicActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }
};
