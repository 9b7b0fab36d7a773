#pragma once

#include "App/Shell/PagePlaceholder.h"

// The fans' posts, second page of the community tab.
// Placeholder until the screen is built: keep the members below, the shell calls them.
class FansViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit FansViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("FansActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // Called each time the pager's page is written with this page: the real page shows its cached
  // posts and loads when it has none. The placeholder has nothing to show.
  virtual void showView() {}
};
