#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The in-app web page, presented by its openers (the banner router).
// Placeholder until the screen is built: keep the members below, its openers set them.
class WebViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit WebViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("WebActivity"), parent) {}

  // The address to load.
  QString webURL() const { return webURL_; }
  void setWebURL(QString url) { webURL_ = std::move(url); }
  // The title in the screen's own bar.
  QString navigationItemTitle() const { return navigationItemTitle_; }
  void setNavigationItemTitle(QString title) { navigationItemTitle_ = std::move(title); }

 private:
  QString webURL_;
  QString navigationItemTitle_;
};
