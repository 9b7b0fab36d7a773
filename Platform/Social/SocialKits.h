#pragma once

class IAnalyticsKit;
class IShareKit;

// The kits the app talks to. They start as the desktop ones; tests put fakes in their place
// (nullptr restores the desktop kit). The caller keeps a kit it sets alive while it is in use.
namespace SocialKits {

IShareKit& shareKit();
void setShareKit(IShareKit* kit);

IAnalyticsKit& analyticsKit();
void setAnalyticsKit(IAnalyticsKit* kit);

}  // namespace SocialKits
