#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The welfare tab, third tab: giveaways and exchanges.
// Placeholder until the screen is built: keep the members below, the tab root calls them.
class WelfareViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit WelfareViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("WelfareActivity"), parent) {}

  // The tab was selected: the real screen reloads its list from the first page and scrolls to the top.
  virtual void singleTapAction();
  // The selected tab was tapped again: the real screen selects its first row.
  virtual void doubleTapAction();
};
