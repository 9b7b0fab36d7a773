// The Sina Weibo calls of the post mirror and of sharing, answered the way Weibo answers: bare JSON, a
// picture's "pic_id", the published status, or {"error", "error_code"} for a refused request.
#include "SampleServer/SampleOperationRegistry.h"

#include <QCryptographicHash>
#include <QJsonObject>

#include <optional>

namespace {

SampleOperationResult refused(int code, const QString& error) {
  return SampleOperationResult::body(QJsonObject{{"error", error}, {"error_code", code}});
}

// Weibo's answer to a request whose token it does not take: none at all, one withdrawn through
// "oauth2/revokeoauth2", or one it issued that has expired ("expires_in" 0 or less in the data's
// "weiboTokens"). A token this server never issued passes, so callers can use a made-up one.
std::optional<SampleOperationResult> tokenRefusal(const SampleOperationRequest& r) {
  const QString token = r.field("access_token");
  if (token.isEmpty()) return refused(21301, QStringLiteral("auth faild!"));
  if (r.data.value("weiboWithdrawnTokens").toObject().contains(token))
    return refused(21332, QStringLiteral("invalid_access_token"));
  const QJsonObject issued = r.data.value("weiboTokens").toObject().value(token).toObject();
  if (!issued.isEmpty() && issued.value("expires_in").toInteger() <= 0) return refused(21327, QStringLiteral("expired_token"));
  return std::nullopt;
}

SampleOperationRegistrar uploadPicture("2/statuses/upload_pic.json", [](SampleOperationRequest& r) {
  if (const auto refusal = tokenRefusal(r)) return *refusal;
  for (const SampleUploadedPart& part : r.files) {
    if (part.name != QLatin1String("pic")) continue;
    return SampleOperationResult::body(QJsonObject{
        {"pic_id", QString::fromLatin1(QCryptographicHash::hash(part.content, QCryptographicHash::Md5).toHex())}});
  }
  return refused(20001, QStringLiteral("pic is null"));
});

SampleOperationHandler publishStatus(bool withPictures) {
  return [withPictures](SampleOperationRequest& r) {
    if (const auto refusal = tokenRefusal(r)) return *refusal;
    if (r.field("source").isEmpty()) return refused(10006, QStringLiteral("source paramter(appkey) is missing"));
    if (r.field("status").isEmpty()) return refused(10016, QStringLiteral("miss required parameter (status)"));
    if (withPictures && r.field("pic_id").isEmpty()) return refused(10016, QStringLiteral("miss required parameter (pic_id)"));
    return SampleOperationResult::body(QJsonObject{{"idstr", QString::number(qHash(r.field("status")))},
                                                   {"text", r.field("status")},
                                                   {"pic_ids", r.field("pic_id")}});
  };
}

// A status with one picture sent along in the same multipart form ("pic").
SampleOperationRegistrar statusWithPicture("2/statuses/upload.json", [](SampleOperationRequest& r) {
  if (const auto refusal = tokenRefusal(r)) return *refusal;
  if (r.field("status").isEmpty()) return refused(10016, QStringLiteral("miss required parameter (status)"));
  for (const SampleUploadedPart& part : r.files) {
    if (part.name != QLatin1String("pic")) continue;
    return SampleOperationResult::body(QJsonObject{
        {"idstr", QString::number(qHash(r.field("status")))},
        {"text", r.field("status")},
        {"original_pic", QString::fromLatin1(QCryptographicHash::hash(part.content, QCryptographicHash::Md5).toHex())}});
  }
  return refused(20001, QStringLiteral("pic is null"));
});

SampleOperationRegistrar statusWithPictures("2/statuses/upload_url_text.json", publishStatus(true));
SampleOperationRegistrar status("2/statuses/update.json", publishStatus(false));

}  // namespace
