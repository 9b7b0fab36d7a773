#include "CoreLib/HttpEngine/HttpRequestBuilder.h"

#include "CoreLib/HttpEngine/HttpFormEncoding.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/HttpEngine/UploadFileMIMETypeTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QUuid>

namespace HttpRequestBuilder {

QNetworkAccessManager* newNetworkAccessManager() {
  auto* manager = new QNetworkAccessManager;
  if (QCoreApplication::instance()) manager->moveToThread(QCoreApplication::instance()->thread());
  PersistentCookieJar::sharedInstance().installOn(*manager);
  return manager;
}

QNetworkRequest networkRequest(const QUrl& url, const QVariantMap& headers, int timeoutMs) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setTransferTimeout(timeoutMs);
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
    request.setRawHeader(it.key().toUtf8(), HttpFormEncoding::formText(it.value()).toUtf8());
  }
  return request;
}

QUrl urlWithQuery(const QString& urlString, const QVariantMap& params) {
  const QByteArray form = HttpFormEncoding::formEncoded(params);
  QByteArray encoded = QUrl(urlString).toEncoded();
  if (!form.isEmpty()) encoded += (encoded.contains('?') ? '&' : '?') + form;
  return QUrl::fromEncoded(encoded);
}

std::shared_ptr<HttpTransferOperation> formRequest(QNetworkAccessManager* manager, const QString& urlString,
                                                   const QString& method, const QVariantMap& headers,
                                                   const QVariantMap& params, QNetworkRequest::Priority priority) {
  const bool get = method == QLatin1String("GET");
  QNetworkRequest request = networkRequest(get ? urlWithQuery(urlString, params) : QUrl(urlString), headers, kRequestTimeoutMs);
  request.setPriority(priority);
  if (get) return HttpTransferOperation::request(manager, request, "GET", {});
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
  return HttpTransferOperation::request(manager, request, method.toLatin1(), HttpFormEncoding::formEncoded(params));
}

std::shared_ptr<HttpTransferOperation> download(QNetworkAccessManager* manager, const QUrl& url,
                                                const QVariantMap& headers, const QString& savePath, bool resume) {
  QNetworkRequest request = networkRequest(url, headers, kDownloadTimeoutMs);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  qint64 resumeFrom = 0;
  if (resume) {
    const QFileInfo partial(savePath);
    resumeFrom = partial.isFile() ? partial.size() : 0;
  } else {
    QFile::remove(savePath);
  }
  if (resumeFrom > 0) {
    request.setRawHeader("Range", "bytes=" + QByteArray::number(resumeFrom) + '-');
    // A compressed answer could not be cut at a byte offset of the file.
    request.setRawHeader("Accept-Encoding", "identity");
  }
  return HttpTransferOperation::download(manager, request, savePath, resumeFrom);
}

std::shared_ptr<HttpTransferOperation> upload(QNetworkAccessManager* manager, const QString& urlString,
                                              const QVariantMap& params, const QString& fileKey,
                                              const QString& filePath) {
  QFile file(filePath);
  if (filePath.isEmpty() || !QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
    return HttpTransferOperation::failure(HttpTransferErrors::cannotReadFile(filePath));
  }
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return HttpTransferOperation::failure(HttpTransferErrors::cannotReadFile(filePath));

  // The whole form in one buffer: the network thread then reads it directly, where a streamed body
  // crosses from this thread to it 16 KB at a time.
  const QByteArray boundary = "starfan-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  QByteArray body;
  body.reserve(content.size() + 512 + params.size() * 128);
  const auto partHead = [&](const QByteArray& disposition) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
  };
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    partHead("name=\"" + it.key().toUtf8() + "\"");
    body += "\r\n" + HttpFormEncoding::formText(it.value()).toUtf8() + "\r\n";
  }
  partHead("name=\"" + fileKey.toUtf8() + "\"; filename=\"uploadfile\"");
  body += "Content-Type: " + UploadFileMIMETypeTools::MIMETypeFromUploadFile(filePath).toUtf8() + "\r\n\r\n";
  body += content;
  body += "\r\n--" + boundary + "--\r\n";

  QNetworkRequest request = networkRequest(QUrl(urlString), {}, kRequestTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=" + boundary));
  return HttpTransferOperation::upload(manager, request, body);
}

}  // namespace HttpRequestBuilder
