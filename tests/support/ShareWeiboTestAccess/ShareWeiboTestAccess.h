#pragma once

#include <QString>

class ShareWeibo;

// The Weibo sign-on's credentials, which otherwise live as long as the process: a test reads them,
// puts others in place, or brings the sign-on back to "never signed on".
struct ShareWeiboTestAccess {
  struct SignOn {
    QString usid;
    QString accessToken;
    QString accessSecret;
  };
  static SignOn signOn(const ShareWeibo& weibo);
  static void setSignOn(ShareWeibo& weibo, const SignOn& signOn);
  static void forgetSignOn(ShareWeibo& weibo) { setSignOn(weibo, {}); }
};
