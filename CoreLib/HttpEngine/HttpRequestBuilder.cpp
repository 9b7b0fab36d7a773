/*
 * Assembles requests and bodies and wraps them in HttpTransferOperation, which the three transfer
 * builders answer with. networkRequest() is their common base for time-out and headers; a header
 * that a builder sets afterwards replaces the caller's of the same name. Files are looked at here,
 * before the transfer starts: a download measures or deletes its target, and an upload opens its
 * source.
 */
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"

#include "CoreLib/HttpEngine/FixedLengthFileDevice.h"
#include "CoreLib/HttpEngine/HttpFormEncoding.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/HttpEngine/UploadFileMIMETypeTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>

namespace HttpRequestBuilder {

QNetworkAccessManager* newNetworkAccessManager() {
  auto* manager = new QNetworkAccessManager;
  // A manager works through the event loop of its own thread, so it is moved to the main one
  // whichever thread makes it. The move is allowed because a new QObject belongs to the thread
  // that created it.
  if (QCoreApplication::instance()) manager->moveToThread(QCoreApplication::instance()->thread());
  PersistentCookieJar::sharedInstance().installOn(*manager);
  return manager;
}

QNetworkRequest networkRequest(const QUrl& url, const QVariantMap& headers, int timeoutMs) {
  QNetworkRequest request(url);
  // Qt may otherwise agree on HTTP/2 with an https server.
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
  // Joined in encoded form, so an escaped "&" inside a value stays escaped. With b=2, "/list"
  // becomes "/list?b=2" and "/list?a=1" becomes "/list?a=1&b=2".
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
    // A missing file or a folder counts as 0, which leaves out the Range header and asks for the
    // whole file.
    resumeFrom = partial.isFile() ? partial.size() : 0;
  } else {
    QFile::remove(savePath);
  }
  if (resumeFrom > 0) {
    // A partial file of 1000 bytes holds offsets 0 to 999, so the request asks for "bytes=1000-".
    request.setRawHeader("Range", "bytes=" + QByteArray::number(resumeFrom) + '-');
    // A compressed answer could not be cut at a byte offset of the file.
    request.setRawHeader("Accept-Encoding", "identity");
  }
  return HttpTransferOperation::download(manager, request, savePath, resumeFrom);
}

std::shared_ptr<HttpTransferOperation> upload(QNetworkAccessManager* manager, const QString& urlString,
                                              const QVariantMap& params, const QString& fileKey,
                                              const QString& filePath) {
  auto file = std::make_unique<FixedLengthFileDevice>(filePath);
  if (!file->openFile()) {
    return HttpTransferOperation::failure(HttpTransferErrors::cannotReadFile(filePath));
  }
  // The file is streamed from disk as the network thread asks for it. A form built whole in memory
  // costs a fresh buffer as large as the file (and a second copy of it) for every upload, which took
  // longer than the transfer itself.
  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
    field.setBody(HttpFormEncoding::formText(it.value()).toUtf8());
    form->append(field);
  }
  QHttpPart filePart;
  filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                     QStringLiteral("form-data; name=\"%1\"; filename=\"uploadfile\"").arg(fileKey));
  filePart.setHeader(QNetworkRequest::ContentTypeHeader, UploadFileMIMETypeTools::MIMETypeFromUploadFile(filePath));
  filePart.setBodyDevice(file.get());
  // Taken before release(), after which file.get() is null.
  const FixedLengthFileDevice* body = file.get();
  // QHttpPart does not own its device, so the form becomes the owner and the file lives as long as
  // the form does. Up to here the unique_ptr frees it, on the early return too.
  file.release()->setParent(form);
  form->append(filePart);
  // Comes after setParent(): moving an object takes its children along, and one with a parent
  // cannot be moved by itself.
  if (QCoreApplication::instance()) form->moveToThread(QCoreApplication::instance()->thread());
  return HttpTransferOperation::upload(manager, networkRequest(QUrl(urlString), {}, kRequestTimeoutMs), form, body);
}

}  // namespace HttpRequestBuilder
