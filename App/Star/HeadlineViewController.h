#pragma once

#include "App/Shell/PagePlaceholder.h"

// The headline page, first page of the home container.
// Placeholder until the screen is built: keep the members below, the shell calls them.
class HeadlineViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit HeadlineViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("HeadlineActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }
};
