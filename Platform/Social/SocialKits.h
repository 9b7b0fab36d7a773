#pragma once

#include "Platform/Social/SharePlatformType.h"

class IAnalyticsKit;
class IShareChannel;
class IShareKit;

// The kits the app talks to. They start as the desktop ones; tests put fakes in their place
// (nullptr restores the desktop kit). The caller keeps a kit it sets alive while it is in use.
namespace SocialKits {

IShareKit& shareKit();
void setShareKit(IShareKit* kit);

// The share kit's service for one platform; on the desktop every service is unavailable.
IShareChannel& shareChannel(SharePlatformType platform);
void setShareChannel(SharePlatformType platform, IShareChannel* channel);

IAnalyticsKit& analyticsKit();
void setAnalyticsKit(IAnalyticsKit* kit);

}  // namespace SocialKits
