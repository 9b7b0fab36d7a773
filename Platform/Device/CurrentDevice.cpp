#include "Platform/Device/CurrentDevice.h"

#include <QSysInfo>

namespace {
const QString kUnknown = QStringLiteral("unknown");

QString knownOr(const QString& value, const QString& fallback) {
  return value.isEmpty() || value == kUnknown ? fallback : value;
}
}  // namespace

QString CurrentDevice::name() { return QSysInfo::machineHostName(); }

QString CurrentDevice::model() { return QStringLiteral("iPhone"); }

QString CurrentDevice::localizedModel() { return model(); }

// Read once: QSysInfo reads the system's release file on every call, and every request sends these.
QString CurrentDevice::systemName() {
  static const QString name = knownOr(QSysInfo::productType(), QSysInfo::kernelType());
  return name;
}

QString CurrentDevice::systemVersion() {
  static const QString version = knownOr(QSysInfo::productVersion(), QSysInfo::kernelVersion());
  return version;
}
