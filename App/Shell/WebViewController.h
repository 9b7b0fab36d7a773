#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// The in-app web page: shows the page at webURL under the title navigationItemTitle. Openers set
// both and present it animated.
// Placeholder until the screen is built: keep the members below, its openers set them.
class WebViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit WebViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("WebActivity"), parent) {}

  QString navigationItemTitle() const { return navigationItemTitle_; }
  void setNavigationItemTitle(QString title) { navigationItemTitle_ = std::move(title); }
  QString webURL() const { return webURL_; }
  void setWebURL(QString url) { webURL_ = std::move(url); }

 private:
  QString navigationItemTitle_;
  QString webURL_;
};
