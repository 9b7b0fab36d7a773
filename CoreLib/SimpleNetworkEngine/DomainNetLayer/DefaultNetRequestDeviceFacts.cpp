#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DefaultNetRequestDeviceFacts.h"

#include <QSysInfo>

#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Device/CurrentDevice.h"

QString DefaultNetRequestDeviceFacts::sysVersion() const { return CurrentDevice::systemVersion(); }

// Read once: QSysInfo reads the machine's id file on every call, and every request sends it.
QString DefaultNetRequestDeviceFacts::deviceId() const {
  static const QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
  return id;
}

QString DefaultNetRequestDeviceFacts::deviceModel() const { return CurrentDevice::model(); }

QString DefaultNetRequestDeviceFacts::appVersionName() const { return ProjectHelper::appVersion(); }

QString DefaultNetRequestDeviceFacts::appVersionCode() const { return ProjectHelper::appBuild(); }
