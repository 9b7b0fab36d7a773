#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DefaultNetRequestDeviceFacts.h"

#include <QSysInfo>

#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Device/CurrentDevice.h"

QString DefaultNetRequestDeviceFacts::sysVersion() const { return CurrentDevice::systemVersion(); }

QString DefaultNetRequestDeviceFacts::deviceId() const { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

QString DefaultNetRequestDeviceFacts::deviceModel() const { return CurrentDevice::model(); }

QString DefaultNetRequestDeviceFacts::appVersionName() const { return ProjectHelper::appVersion(); }

QString DefaultNetRequestDeviceFacts::appVersionCode() const { return ProjectHelper::appBuild(); }
