/*
 * Hands the app's social service keys to the share and analytics kits through two separate static
 * calls that keep no state here.
 */
#include "App/Shell/UMOAuthController.h"

#include "App/Share/SocialServiceKeys.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/IShareKit.h"
#include "Platform/Social/SocialKits.h"

void UMOAuthController::registUMSSOHandle() {
  SocialKits::shareKit().setAppKey(SocialServiceKeys::kKitAppKey);
  // Both kits get the same app key, and the configuration is filled before the start call that
  // takes it.
  IAnalyticsKit::Configuration configuration;
  configuration.appKey = SocialServiceKeys::kKitAppKey;
  configuration.reportPolicy = kReportPolicy;
  SocialKits::analyticsKit().startWithConfigure(configuration);
}

void UMOAuthController::registSinaSSOHandle() {
  SocialKits::shareKit().setSinaSSOWithAppKey(SocialServiceKeys::kSinaAppKey, SocialServiceKeys::kSinaAppSecret,
                                              SocialServiceKeys::kSinaRedirectUrl);
}
