#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The official fan nameplate, presented animated by the quiz result popup after a pass; nothing is
// set on it.
// Placeholder until the screen is built.
class NameplateViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit NameplateViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("NameplateActivity"), parent) {}
};
