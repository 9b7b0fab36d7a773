/*
 * Copies the three sign-on strings out of a ShareWeibo and back in, so a saved SignOn can be
 * restored later.
 */
#include "ShareWeiboTestAccess.h"

#include "App/Share/ShareWeibo.h"

ShareWeiboTestAccess::SignOn ShareWeiboTestAccess::signOn(const ShareWeibo& weibo) {
  return {weibo.usid_, weibo.accessToken_, weibo.accessSecret_};
}

void ShareWeiboTestAccess::setSignOn(ShareWeibo& weibo, const SignOn& signOn) {
  weibo.usid_ = signOn.usid;
  weibo.accessToken_ = signOn.accessToken;
  weibo.accessSecret_ = signOn.accessSecret;
}
