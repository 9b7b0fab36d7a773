#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// Profile completion and editing, pushed by the login gate for a user whose profile is not
// complete and after a registration; nothing is set on it.
// Placeholder until the screen is built.
class MineModifyViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit MineModifyViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("MineModifyActivity"), parent) {}
};
