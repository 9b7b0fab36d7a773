#include "App/Share/ShareWeibo.h"

#include "App/Share/SocialServiceKeys.h"
#include "App/Shell/UMOAuthController.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/Web/WebNavigationRequest.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// Weibo's error answers (in the callback's query or the token answer's JSON) carry a number and a
// text; the description is the readable one when there is one.
ErrorBean weiboError(qint64 code, const QString& error, const QString& description) {
  return ErrorBean::errorBeanWithErrorCode(code, description.isEmpty() ? error : description);
}

}  // namespace

QUrl ShareWeibo::authorizePageUrl() {
  QUrl url(SinaWeiboApiClient::authorizeUrl());
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("client_id"), SocialServiceKeys::kSinaAppKey);
  query.addQueryItem(QStringLiteral("redirect_uri"), SocialServiceKeys::kSinaRedirectUrl);
  query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
  query.addQueryItem(QStringLiteral("display"), QStringLiteral("mobile"));
  url.setQuery(query);
  return url;
}

bool ShareWeibo::isCallback(const QUrl& url) {
  const QUrl callback(SocialServiceKeys::kSinaRedirectUrl);
  // The host comes lowercased from the browser; scheme and host compare without case anyway.
  return url.scheme().compare(callback.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(callback.host(), Qt::CaseInsensitive) == 0 && url.port() == callback.port() &&
         url.path() == callback.path();
}

void ShareWeibo::ssoWeiboWithViewController(ViewController* viewController) {
  UMOAuthController::registSinaSSOHandle();
  ++attempt_;
  closePage();
  auto* page = qobject_cast<WebViewController*>(
      Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WebActivity"));
  if (!page || !viewController) {
    delete page;
    return failed(ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumBadArgument, QStringLiteral("no page to sign on in")));
  }
  page->setNavigationItemTitle(QStringLiteral("新浪微博"));
  page->setNavigationHook([this](const WebNavigationRequest& request) { return watchNavigation(request); });
  page->setWebURL(authorizePageUrl().toString());
  viewController->presentViewController(page, true);
  // A refused presentation (a screen no longer in a window, one presenting already) leaves the page
  // to nobody: it goes, and the sign-on ends as failed instead of waiting for a page never shown.
  if (!page->presentingViewController()) {
    delete page;
    return failed(ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumBadArgument, QStringLiteral("the sign-on page could not be shown")));
  }
  page_ = page;
  waiting_ = true;
  const int attempt = attempt_;
  QObject::connect(page, &QObject::destroyed, [this, attempt] { pageGone(attempt); });
}

void ShareWeibo::ssoOut() {
  SinaWeiboApiClient::requestWithAccessToken(
      accessToken_, SinaWeiboApiClient::revokeUrl(), QStringLiteral("POST"), {},
      [](const QJsonValue& result, const std::optional<ErrorBean>& error) {
        // Weibo's answer names no token; the request that carried it is not logged.
        Log::line(QStringLiteral("response is %1")
                      .arg(error ? QStringLiteral("%1 %2").arg(error->errorCode()).arg(error->errorMessage())
                                 : QString::fromUtf8(QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact))));
      });
}

bool ShareWeibo::watchNavigation(const WebNavigationRequest& request) {
  if (!isCallback(request.url)) return true;
  // Our callback address is never loaded: its query is the outcome.
  const QUrlQuery query(request.url);
  const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  if (!code.isEmpty()) {
    exchangeCode(code);
  } else {
    const QString errorCode = query.queryItemValue(QStringLiteral("error_code"), QUrl::FullyDecoded);
    failed(weiboError(errorCode.toLongLong(), query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded),
                      query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded)));
  }
  return false;
}

void ShareWeibo::exchangeCode(const QString& code) {
  const QVariantMap fields{{QStringLiteral("client_id"), SocialServiceKeys::kSinaAppKey},
                           {QStringLiteral("client_secret"), SocialServiceKeys::kSinaAppSecret},
                           {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                           {QStringLiteral("code"), code},
                           {QStringLiteral("redirect_uri"), SocialServiceKeys::kSinaRedirectUrl}};
  const int attempt = attempt_;
  SinaWeiboApiClient::request(
      SinaWeiboApiClient::accessTokenUrl(), QStringLiteral("POST"), fields,
      [this, attempt](const QJsonValue& result, const std::optional<ErrorBean>& error) {
        if (attempt != attempt_ || !waiting_) return;
        if (error) return failed(*error);
        const SinaWeiboAnswer answer(result.toObject());
        if (answer.accessToken().isEmpty() || answer.userId().isEmpty()) {
          return failed(weiboError(answer.errorCode(), answer.error(QStringLiteral("no access token")),
                                   answer.errorDescription()));
        }
        signedOn(answer);
      });
}

void ShareWeibo::pageGone(int attempt) {
  // Only a page the user closed goes while its sign-on still waits.
  if (attempt != attempt_ || !waiting_) return;
  page_.clear();
  failed(ErrorBean::errorBeanWithErrorCode(kCancelledErrorCode, QStringLiteral("用户取消了授权")));
}

void ShareWeibo::signedOn(const SinaWeiboAnswer& tokenAnswer) {
  waiting_ = false;
  usid_ = tokenAnswer.userId();
  accessToken_ = tokenAnswer.accessToken();
  accessSecret_ = tokenAnswer.refreshToken();
  // The user id only: the credentials stay out of the log.
  Log::line(QStringLiteral("weibo: signed on as %1").arg(usid_));
  closePage();
  if (ssoSuccessBlock_) ssoSuccessBlock_(*this);
}

void ShareWeibo::failed(const ErrorBean& error) {
  waiting_ = false;
  closePage();
  SimpleToast::showWithText(QStringLiteral("新浪微博授权失败 ErrorCode:%1 ErrorMessage:%2")
                                .arg(error.errorCode())
                                .arg(error.errorMessage()),
                            kFailureToastSeconds);
  if (ssoFailedBlock_) ssoFailedBlock_(error);
}

void ShareWeibo::closePage() {
  if (!page_) return;
  WebViewController* page = page_;
  page_.clear();
  page->setNavigationHook({});
  if (page->presentingViewController()) page->dismissViewControllerAnimated(true);
}
