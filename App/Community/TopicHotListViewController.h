#pragma once

#include "App/Shell/PagePlaceholder.h"

// The hot-topic list, first page of the community tab.
// Placeholder until the screen is built: keep the members below, the shell calls them.
class TopicHotListViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit TopicHotListViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("TopicHotListActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }
};
