#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

#include "SampleServer/SampleData.h"

// One file part of a multipart request, as the server received it.
struct SampleUploadedPart {
  QString name;
  QString filename;
  QString contentType;
  QByteArray content;
};

// What an operation handler sees of a request: the method, the operation path (no leading "/"),
// the form fields (query for GET, urlencoded body for POST/PUT, plain multipart fields), the
// file parts, the sample data it may read and, as its SampleDataAccess allows, change, and the moment
// the server calls now (stamped on new records; the day a sign-in counts for).
struct SampleOperationRequest {
  QString method;
  QString path;
  QMap<QString, QString> fields;
  std::vector<SampleUploadedPart> files;
  SampleData& data;
  qint64 nowMs = 0;  // milliseconds since the epoch, from the server's clock (SampleServer::setClock)

  QString field(const QString& name) const { return fields.value(name); }
};

// What a handler answers: the envelope's status, message and data; or, for the other APIs the
// server stands in for, a JSON object or array sent as the whole body (withoutEnvelope).
struct SampleOperationResult {
  int status = 1;
  QString msg;
  QJsonValue data = QJsonValue::Undefined;
  bool withoutEnvelope = false;
  // When set, the answer is an HTTP 302 to this address instead (an authorise page sending the
  // browser back to the app).
  QString redirectTo;

  static SampleOperationResult ok(QJsonValue data) { return {1, QString(), std::move(data), false, {}}; }
  static SampleOperationResult fail(int status, QString msg) { return {status, std::move(msg), QJsonValue::Undefined, false, {}}; }
  static SampleOperationResult body(QJsonValue json) { return {1, QString(), std::move(json), true, {}}; }
  static SampleOperationResult redirect(QString address) {
    return {1, QString(), QJsonValue::Undefined, true, std::move(address)};
  }
};

using SampleOperationHandler = std::function<SampleOperationResult(SampleOperationRequest&)>;

// What an operation does with the sample data. Operations that only read it run side by side (a
// screen's post and its first comments are asked together); the others run one at a time, with no
// reader beside them. A handler registered as reading must not change r.data.
enum class SampleDataAccess { Changes, Reads };
