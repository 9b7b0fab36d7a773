/*
 * Hands out the share kit, the share channels and the analytics kit. Each getter looks for an
 * override in the file-wide state first and falls back to a function-local desktop object, made on
 * first use. Overrides are plain pointers that are never deleted here.
 */
#include "Platform/Social/SocialKits.h"

#include "Platform/Social/DesktopAnalyticsKit.h"
#include "Platform/Social/DesktopShareKit.h"
#include "Platform/Social/UnavailableShareChannel.h"

#include <QHash>

namespace {
IShareKit* g_shareKit = nullptr;
IAnalyticsKit* g_analyticsKit = nullptr;
QHash<int, IShareChannel*> g_shareChannels;

// All five channels are built on the first call, whichever platform is asked for. The timeline is
// returned after the switch, so a value outside the enum gets it too.
UnavailableShareChannel& desktopChannel(SharePlatformType platform) {
  static UnavailableShareChannel sina(QStringLiteral("Sina Weibo"));
  static UnavailableShareChannel qzone(QStringLiteral("QZone"));
  static UnavailableShareChannel qq(QStringLiteral("QQ"));
  static UnavailableShareChannel wechatSession(QStringLiteral("WeChat session"));
  static UnavailableShareChannel wechatTimeline(QStringLiteral("WeChat timeline"));
  switch (platform) {
    case SharePlatformTypeSina: return sina;
    case SharePlatformTypeQzone: return qzone;
    case SharePlatformTypeQQ: return qq;
    case SharePlatformTypeWechatSession: return wechatSession;
    case SharePlatformTypeWechatTimeline: break;
  }
  return wechatTimeline;
}
}  // namespace

IShareKit& SocialKits::shareKit() {
  static DesktopShareKit desktop;
  return g_shareKit ? *g_shareKit : desktop;
}

void SocialKits::setShareKit(IShareKit* kit) { g_shareKit = kit; }

IShareChannel& SocialKits::shareChannel(SharePlatformType platform) {
  IShareChannel* channel = g_shareChannels.value(platform, nullptr);
  return channel ? *channel : desktopChannel(platform);
}

void SocialKits::setShareChannel(SharePlatformType platform, IShareChannel* channel) {
  // Null removes the entry instead of storing it, so the map holds only real overrides.
  if (channel) {
    g_shareChannels.insert(platform, channel);
  } else {
    g_shareChannels.remove(platform);
  }
}

IAnalyticsKit& SocialKits::analyticsKit() {
  static DesktopAnalyticsKit desktop;
  return g_analyticsKit ? *g_analyticsKit : desktop;
}

void SocialKits::setAnalyticsKit(IAnalyticsKit* kit) { g_analyticsKit = kit; }
