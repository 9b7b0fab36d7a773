// An answer of the Sina Weibo API, read as its client and the app's callers read it: exactly one of
// a JSON value (an object or a list) or an error, whatever the body; then the fields the app takes
// from it (token, user id, error code, picture id), whatever JSON types they came as.

#include "FuzzSupport.h"

#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SinaWeiboApiClient::AnswerResult outcome = SinaWeiboApiClient::resultOfAnswer(FuzzSupport::bytes(data, size));
  FUZZ_CHECK(outcome.error.has_value() != (outcome.result.isObject() || outcome.result.isArray()));
  if (outcome.error) return 0;

  const QJsonObject object = outcome.result.toObject();
  const SinaWeiboAnswer answer(object);
  const QJsonValue uid = object.value(QStringLiteral("uid"));
  // A text id is kept as sent; a numeric one is written in decimal digits.
  if (uid.isString()) FUZZ_CHECK(answer.userId() == uid.toString());
  if (uid.isDouble() && !answer.userId().isEmpty()) {
    bool whole = false;
    FUZZ_CHECK(double(answer.userId().toLongLong(&whole)) == uid.toDouble() && whole);
  }
  const qint64 errorCode = answer.errorCode();
  if (errorCode != 0) FUZZ_CHECK(double(errorCode) == object.value(QStringLiteral("error_code")).toDouble());
  const QJsonValue picture = object.value(QStringLiteral("pic_id"));
  if (picture.isString()) FUZZ_CHECK(answer.pictureId() == picture.toString());
  if (!picture.isString() && !picture.isDouble()) FUZZ_CHECK(answer.pictureId().isEmpty());
  return 0;
}
