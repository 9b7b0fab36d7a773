/*
 * Holds one process-wide address behind a mutex: setting replaces it after cutting every trailing
 * slash, reading returns a copy that later changes leave alone.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

#include <QMutex>

namespace {
QMutex& baseUrlLock() {
  static QMutex lock;
  return lock;
}
QString& baseUrlValue() {
  static QString value = QStringLiteral(SERVER_BASE_URL);
  return value;
}
}  // namespace

QString ServerBaseUrl() {
  QMutexLocker locker(&baseUrlLock());
  return baseUrlValue();
}

void setServerBaseUrl(const QString& baseUrl) {
  QString value = baseUrl;
  while (value.endsWith(u'/')) value.chop(1);
  QMutexLocker locker(&baseUrlLock());
  baseUrlValue() = value;
}
