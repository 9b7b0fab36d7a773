#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The star's home page, pushed by the welcome guide's join action; nothing is set on it.
// Placeholder until the screen is built.
class StarViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit StarViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("StarActivity"), parent) {}
};
