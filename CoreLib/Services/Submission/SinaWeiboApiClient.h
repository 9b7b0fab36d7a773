#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// Requests to the Sina Weibo API on behalf of a signed-in user, through the app's HTTP layer.
class SinaWeiboApiClient {
 public:
  // The answer's JSON, or the error when the request failed or the answer is not JSON.
  using Completion = std::function<void(const QJsonValue& result, const std::optional<ErrorBean>& error)>;

  // Where the API lives, with a trailing "/"; request addresses are it followed by a path such as
  // "2/statuses/update.json". Tests point it at a local server; a base given without the trailing "/"
  // gets one.
  static QString apiBaseUrl();
  static void setApiBaseUrl(const QString& baseUrl);

  // OAuth 2 sign-on lives beside the API: the page the user authorises the app on, and the
  // exchange of the code it hands back for an access token.
  static QString authorizeUrl() { return apiBaseUrl() + QStringLiteral("oauth2/authorize"); }
  static QString accessTokenUrl() { return apiBaseUrl() + QStringLiteral("oauth2/access_token"); }
  // Withdrawing the app's authorisation (the token's).
  static QString revokeUrl() { return apiBaseUrl() + QStringLiteral("oauth2/revokeoauth2"); }
  // Publishing a status, without and with one picture.
  static QString statusUpdateUrl() { return apiBaseUrl() + QStringLiteral("2/statuses/update.json"); }
  static QString statusUploadUrl() { return apiBaseUrl() + QStringLiteral("2/statuses/upload.json"); }

  // Sends params with "access_token" added. A parameter whose value is a local file URL
  // (QUrl::fromLocalFile) is sent as the file of a multipart form, the others as its fields; without
  // one the params are form-encoded. The completion runs once, on the main queue.
  static NetRequestHandle requestWithAccessToken(const QString& accessToken, const QString& urlString,
                                                 const QString& httpMethod, const QVariantMap& params,
                                                 Completion completion);
  // What a completion receives for an answer's body: its JSON (an object or a list), or the error
  // when the body is not JSON; exactly one of the two.
  struct AnswerResult {
    QJsonValue result;
    std::optional<ErrorBean> error;
  };
  static AnswerResult resultOfAnswer(const QByteArray& answer);

  // The same without a token (the token exchange itself).
  static NetRequestHandle request(const QString& urlString, const QString& httpMethod, const QVariantMap& params,
                                  Completion completion);
};
