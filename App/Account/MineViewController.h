#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The Me tab, fourth tab. Placeholder until the screen is built; the tab root sets nothing on it.
class MineViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit MineViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("MineActivity"), parent) {}

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }
};
