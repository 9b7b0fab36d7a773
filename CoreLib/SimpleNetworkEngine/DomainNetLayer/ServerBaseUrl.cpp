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

void setServerBaseUrlFromArguments(const QStringList& arguments) {
  static const QString option = QStringLiteral("--server");
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == option && i + 1 < arguments.size()) {
      setServerBaseUrl(arguments[i + 1]);
    } else if (arguments[i].startsWith(option + u'=')) {
      setServerBaseUrl(arguments[i].mid(option.size() + 1));
    }
  }
}
