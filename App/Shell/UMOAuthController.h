#pragma once

// The app's two registrations with the social kits: the share and analytics kits once per launch
// (the application delegate), Sina Weibo single sign-on before the share code uses Sina.
class UMOAuthController {
 public:
  UMOAuthController() = delete;

  static void registUMSSOHandle();
  static void registSinaSSOHandle();

  // The analytics kit's reporting policy for this app.
  static constexpr int kReportPolicy = 1;
};
