#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The record of a failed request, made only while a user is logged in. It holds the user's token,
// so it is built and dropped: never sent, stored or logged. Answers the record for inspection.
class SimpleErrorReport {
 public:
  static std::optional<QJsonObject> reportErrorWithRequestInterface(const QString& requestInterface,
                                                                    const char* fileName, int lineNumber,
                                                                    const QString& error, const QString& remark);
  static std::optional<QJsonObject> reportErrorWithFileName(const char* fileName, int lineNumber,
                                                            const QString& error, const QString& remark);
};
