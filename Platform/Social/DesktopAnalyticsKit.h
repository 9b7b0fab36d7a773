#pragma once

#include "Platform/Social/IAnalyticsKit.h"

// No analytics service runs on the desktop: the kit only logs what it is told.
class DesktopAnalyticsKit : public IAnalyticsKit {
 public:
  void startWithConfigure(const Configuration& configuration) override;
  void beginLogPageView(const QString& pageName) override;
  void endLogPageView(const QString& pageName) override;
};
