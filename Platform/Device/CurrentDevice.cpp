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

QString CurrentDevice::systemName() { return knownOr(QSysInfo::productType(), QSysInfo::kernelType()); }

QString CurrentDevice::systemVersion() { return knownOr(QSysInfo::productVersion(), QSysInfo::kernelVersion()); }
