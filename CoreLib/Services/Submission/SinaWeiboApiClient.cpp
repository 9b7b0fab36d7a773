/*
 * Sends form or file-upload requests to the Weibo API through the app's network layer and turns
 * each outcome into JSON or an ErrorBean for one completion. The token variant only adds a field
 * and passes on to the plain one, which picks the transport call by looking for a local file among
 * the parameters. The base address is shared by the whole process and guarded by a mutex.
 */
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestOperationPriorityEnum.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QUrl>

namespace {

// Guards baseUrl, which the getter copies out and the setter replaces, possibly on different
// threads.
QMutex baseUrlMutex;
QString baseUrl = QStringLiteral("https://api.weibo.com/");

}  // namespace

QString SinaWeiboApiClient::apiBaseUrl() {
  QMutexLocker lock(&baseUrlMutex);
  return baseUrl;
}

void SinaWeiboApiClient::setApiBaseUrl(const QString& url) {
  QMutexLocker lock(&baseUrlMutex);
  // Request addresses are the base followed by a path, so the base ends in exactly one "/" whether
  // it was given with one or not.
  baseUrl = url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

NetRequestHandle SinaWeiboApiClient::requestWithAccessToken(const QString& accessToken, const QString& urlString,
                                                            const QString& httpMethod, const QVariantMap& params,
                                                            Completion completion) {
  // The caller's map stays untouched, and an "access_token" already in it is replaced by the
  // argument.
  QVariantMap fields = params;
  fields.insert(QStringLiteral("access_token"), accessToken);
  return request(urlString, httpMethod, fields, std::move(completion));
}

SinaWeiboApiClient::AnswerResult SinaWeiboApiClient::resultOfAnswer(const QByteArray& answer) {
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    return {QJsonValue(), ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumNotDictionary, parseError.errorString())};
  }
  // A parsed document that is not an object is handed over as an array, so callers that expect
  // fields must allow for a list.
  return {document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), std::nullopt};
}

NetRequestHandle SinaWeiboApiClient::request(const QString& urlString, const QString& httpMethod,
                                             const QVariantMap& params, Completion completion) {
  QVariantMap fields = params;
  QString fileKey;
  QString filePath;
  // An upload carries one file, so pass at most one local file URL. A web URL is not a local file
  // and stays an ordinary field.
  for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
    if (it.value().typeId() == QMetaType::QUrl && it.value().toUrl().isLocalFile()) {
      fileKey = it.key();
      filePath = it.value().toUrl().toLocalFile();
    }
  }
  // Removed after the loop, because changing the map inside it would invalidate the iterator.
  if (!fileKey.isEmpty()) fields.remove(fileKey);

  // Both callbacks capture a copy of the completion, so the original is still there for the
  // refusal case at the end.
  const auto succeeded = [completion](const NetLayerTransfer&, const QByteArray& answer) {
    if (!completion) return;
    const AnswerResult outcome = resultOfAnswer(answer);
    completion(outcome.result, outcome.error);
  };
  const auto failed = [completion](const NetLayerTransfer&, const PlatformError& error) {
    if (completion) completion(QJsonValue(), ErrorBean::errorBeanWithNSError(error));
  };

  const auto transport = EngineHelperSingleton::sharedInstance().netLayerInterfaceFunction();
  // The upload call takes no HTTP method, so httpMethod matters only for a request without a file.
  NetRequestHandle handle =
      fileKey.isEmpty()
          ? transport->requestDomainBeanWithUrlString(urlString, httpMethod, {}, fields, nullptr, NetRequestOperationPriorityNormal, succeeded,
                                                       failed)
          : transport->requestUploadFile(urlString, fields, fileKey, filePath, nullptr, succeeded, failed);
  if (handle) return handle;
  // The layer refused the method: the completion still runs once.
  if (completion) completion(QJsonValue(), ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumBadArgument, httpMethod));
  // The caller gets a handle object here too and needs no null check.
  return std::make_shared<NetRequestHandleNilObject>();
}
