#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Singleton.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class SinaWeiboAnswer;
class ViewController;
class WebViewController;
struct WebNavigationRequest;

// Sina Weibo sign-on for the whole app, and the credentials of the last one that succeeded. The
// sign-on is an OAuth 2 authorisation in our own web page: the page opens Weibo's authorise address,
// the redirect back to our callback address is caught before it loads, and its code is exchanged for
// the access token. Main thread only.
class ShareWeibo : public Singleton<ShareWeibo> {
 public:
  using SsoSuccessBlock = std::function<void(ShareWeibo& shareWeibo)>;
  using SsoFailedBlock = std::function<void(const ErrorBean& error)>;

  static constexpr double kFailureToastSeconds = 2.0;
  // The failure of a sign-on whose page the user closed.
  static constexpr qint64 kCancelledErrorCode = 5005;

  // The values stay until the next successful sign-on overwrites them; they are not saved.
  QString usid() const { return usid_; }
  QString accessToken() const { return accessToken_; }
  // Weibo's refresh token, when the token answer carries one.
  QString accessSecret() const { return accessSecret_; }

  // Set both before every sign-on; they stay set after they ran.
  void setSsoSuccessBlock(SsoSuccessBlock block) { ssoSuccessBlock_ = std::move(block); }
  void setSsoFailedBlock(SsoFailedBlock block) { ssoFailedBlock_ = std::move(block); }

  // Presents the authorise page from `viewController`, animated; the outcome arrives through the
  // blocks (closing the page is a failure too). A failure shows "新浪微博授权失败 ErrorCode:<code> ErrorMessage:<text>" for 2 s first.
  void ssoWeiboWithViewController(ViewController* viewController);

  // Asks Weibo to withdraw the authorisation of the stored token; the answer is only logged. The
  // stored values remain.
  void ssoOut();

  // The page the sign-on opens: the authorise address with our app key and callback.
  static QUrl authorizePageUrl();
  // Whether `url` is our callback address (whatever its query).
  static bool isCallback(const QUrl& url);

 private:
  friend class Singleton<ShareWeibo>;
  // Tests start from "never signed on" through it.
  friend struct ShareWeiboTestAccess;
  ShareWeibo() = default;

  bool watchNavigation(const WebNavigationRequest& request);
  void exchangeCode(const QString& code);
  void signedOn(const SinaWeiboAnswer& tokenAnswer);
  void failed(const ErrorBean& error);
  void closePage();
  void pageGone(int attempt);

  QString usid_;
  QString accessToken_;
  QString accessSecret_;
  SsoSuccessBlock ssoSuccessBlock_;
  SsoFailedBlock ssoFailedBlock_;
  QPointer<WebViewController> page_;
  // Bumped by every sign-on, so an answer to an abandoned one is dropped.
  int attempt_ = 0;
  // Between the start of a sign-on and its outcome.
  bool waiting_ = false;
};
