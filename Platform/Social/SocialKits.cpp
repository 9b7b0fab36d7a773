#include "Platform/Social/SocialKits.h"

#include "Platform/Social/DesktopAnalyticsKit.h"
#include "Platform/Social/DesktopShareKit.h"

namespace {
IShareKit* g_shareKit = nullptr;
IAnalyticsKit* g_analyticsKit = nullptr;
}  // namespace

IShareKit& SocialKits::shareKit() {
  static DesktopShareKit desktop;
  return g_shareKit ? *g_shareKit : desktop;
}

void SocialKits::setShareKit(IShareKit* kit) { g_shareKit = kit; }

IAnalyticsKit& SocialKits::analyticsKit() {
  static DesktopAnalyticsKit desktop;
  return g_analyticsKit ? *g_analyticsKit : desktop;
}

void SocialKits::setAnalyticsKit(IAnalyticsKit* kit) { g_analyticsKit = kit; }
