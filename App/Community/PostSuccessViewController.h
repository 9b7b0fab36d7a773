#pragma once

#include "App/Shell/PopupPlaceholder.h"

// The first-post reward popup. Its confirm button leaves the popup and then runs the opener's
// participateSuccessBlock; the tab root opens it with dismissal disabled.
// Placeholder until the popup is built: keep the popup base, its openers set its blocks.
class PostSuccessViewController : public PopupPlaceholder {
  Q_OBJECT
 public:
  explicit PostSuccessViewController(QObject* parent = nullptr)
      : PopupPlaceholder(QStringLiteral("PostSuccessActivity"), parent) {}
};
