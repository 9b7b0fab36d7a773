// Sina Weibo's OAuth 2 sign-on as the app meets it: the authorise page, which sends the browser back
// to the app's callback with a code (or with Weibo's "access_denied" when the data's
// "weiboAuthorize.refuse" is true, as when the user declines), and the exchange of a code for a token, and withdrawing a token.
// A code is good for one exchange. Issued tokens are kept in the data under "weiboTokens", keyed by
// the access token, so tests can compare what the app stored.
#include "SampleServer/SampleOperationRegistry.h"

#include "App/Share/SocialServiceKeys.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The Weibo account every sign-on on the sample server answers for.
const QString kSampleWeiboUid = QStringLiteral("5210981736");

QString digest(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

SampleOperationResult oauthRefused(int code, const QString& error, const QString& description) {
  return SampleOperationResult::body(
      QJsonObject{{"error", error}, {"error_code", code}, {"error_description", description}});
}

QString callbackWith(const QString& redirectUri, const QList<std::pair<QString, QString>>& items) {
  QUrl url(redirectUri);
  QUrlQuery query;
  for (const auto& [name, value] : items) query.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

SampleOperationRegistrar authorize("oauth2/authorize", [](SampleOperationRequest& r) {
  const QString redirectUri = r.field("redirect_uri");
  if (r.field("client_id") != SocialServiceKeys::kSinaAppKey) return oauthRefused(21323, "invalid_client", "unknown client_id");
  if (redirectUri != SocialServiceKeys::kSinaRedirectUrl) return oauthRefused(21322, "redirect_uri_mismatch", "redirect_uri");
  if (r.field("response_type") != QLatin1String("code")) return oauthRefused(21324, "unsupported_response_type", "response_type");
  if (r.data.value("weiboAuthorize").toObject().value("refuse").toBool()) {
    return SampleOperationResult::redirect(callbackWith(redirectUri, {{"error_uri", "/oauth2/authorize"},
                                                                      {"error", "access_denied"},
                                                                      {"error_description", "user denied your request."},
                                                                      {"error_code", "21330"}}));
  }
  QJsonObject codes = r.data.value("weiboCodes").toObject();
  // Counted over everything issued, withdrawn tokens too, so a new sign-on never gets an old token.
  const qsizetype issued = codes.size() + r.data.value("weiboTokens").toObject().size() +
                           r.data.value("weiboWithdrawnTokens").toObject().size();
  const QString code = digest(QStringLiteral("code:%1").arg(issued));
  codes.insert(code, redirectUri);
  r.data.setValue("weiboCodes", codes);
  return SampleOperationResult::redirect(callbackWith(redirectUri, {{"code", code}}));
});

SampleOperationRegistrar accessToken("oauth2/access_token", [](SampleOperationRequest& r) {
  if (r.method != QLatin1String("POST")) return oauthRefused(21327, "invalid_request", "HTTP METHOD is not suported");
  if (r.field("client_id") != SocialServiceKeys::kSinaAppKey || r.field("client_secret") != SocialServiceKeys::kSinaAppSecret)
    return oauthRefused(21323, "invalid_client", "invalid client_id or client_secret");
  if (r.field("grant_type") != QLatin1String("authorization_code"))
    return oauthRefused(21328, "unsupported_grant_type", "grant_type");
  QJsonObject codes = r.data.value("weiboCodes").toObject();
  const QString code = r.field("code");
  if (!codes.contains(code) || codes.value(code).toString() != r.field("redirect_uri"))
    return oauthRefused(21325, "invalid_grant", "invalid authorization code:" + code);
  codes.remove(code);
  r.data.setValue("weiboCodes", codes);
  const QJsonObject token{{"access_token", "2.00" + digest("access:" + code)},
                          {"refresh_token", "2.00" + digest("refresh:" + code)},
                          {"expires_in", 157679999},
                          {"uid", kSampleWeiboUid}};
  QJsonObject tokens = r.data.value("weiboTokens").toObject();
  tokens.insert(token.value("access_token").toString(), token);
  r.data.setValue("weiboTokens", tokens);
  return SampleOperationResult::body(token);
});

// Withdrawing a token: it is forgotten and listed under "weiboWithdrawnTokens", so the status calls
// refuse it from then on; a token the server never issued is refused.
SampleOperationRegistrar revoke("oauth2/revokeoauth2", [](SampleOperationRequest& r) {
  QJsonObject tokens = r.data.value("weiboTokens").toObject();
  if (!tokens.contains(r.field("access_token"))) return oauthRefused(21332, "expired_token", "access_token is invalid");
  tokens.remove(r.field("access_token"));
  r.data.setValue("weiboTokens", tokens);
  QJsonObject withdrawn = r.data.value("weiboWithdrawnTokens").toObject();
  withdrawn.insert(r.field("access_token"), true);
  r.data.setValue("weiboWithdrawnTokens", withdrawn);
  return SampleOperationResult::body(QJsonObject{{"result", "true"}});
});

}  // namespace
