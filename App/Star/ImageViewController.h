#pragma once

#include "App/Shell/PagePlaceholder.h"

// The picture sets, third page of the home container.
// Placeholder until the screen is built: keep the members below, the shell calls them.
class ImageViewController : public PagePlaceholder {
  Q_OBJECT
 public:
  explicit ImageViewController(QObject* parent = nullptr) : PagePlaceholder(QStringLiteral("ImageActivity"), parent) {}
};
