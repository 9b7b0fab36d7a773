#pragma once

#include "CoreLib/HttpEngine/HttpTransferOperation.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QNetworkAccessManager;

// What both HTTP layers build their transfers from.
namespace HttpRequestBuilder {

// Time-outs: a transfer with no traffic for this long fails.
constexpr int kRequestTimeoutMs = 60 * 1000;
constexpr int kDownloadTimeoutMs = 300 * 1000;

// A network access manager on the main thread with the app's cookie jar.
QNetworkAccessManager* newNetworkAccessManager();

// A request to url over HTTP/1.1 with the given headers and time-out.
QNetworkRequest networkRequest(const QUrl& url, const QVariantMap& headers, int timeoutMs);

// urlString with the form-encoded params added to its query string.
QUrl urlWithQuery(const QString& urlString, const QVariantMap& params);

// A request whose params travel in the query string ("GET") or as an urlencoded body.
std::shared_ptr<HttpTransferOperation> formRequest(QNetworkAccessManager* manager, const QString& urlString,
                                                   const QString& method, const QVariantMap& headers,
                                                   const QVariantMap& params,
                                                   QNetworkRequest::Priority priority = QNetworkRequest::NormalPriority);

// A GET into savePath that always reaches the server. With resume, a non-empty file at savePath is
// continued ("Range: bytes=<size>-", no content encoding); without, any file there is deleted first.
std::shared_ptr<HttpTransferOperation> download(QNetworkAccessManager* manager, const QUrl& url,
                                                const QVariantMap& headers, const QString& savePath, bool resume);

// A POST of a multipart form: every param as a field, then the file at filePath under fileKey with
// the file name "uploadfile" and the MIME type of its extension. A file that cannot be read gives
// an operation that sends nothing and fails.
std::shared_ptr<HttpTransferOperation> upload(QNetworkAccessManager* manager, const QString& urlString,
                                              const QVariantMap& params, const QString& fileKey,
                                              const QString& filePath);

}  // namespace HttpRequestBuilder
