#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DefaultNetRequestDeviceFacts.h"

#include <QSysInfo>

#include "CoreLib/Utils/ProjectHelper.h"

QString DefaultNetRequestDeviceFacts::sysVersion() const { return QSysInfo::productVersion(); }

QString DefaultNetRequestDeviceFacts::deviceId() const { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

QString DefaultNetRequestDeviceFacts::deviceModel() const { return QSysInfo::productType(); }

QString DefaultNetRequestDeviceFacts::appVersionName() const { return ProjectHelper::appVersion(); }

QString DefaultNetRequestDeviceFacts::appVersionCode() const { return ProjectHelper::appBuild(); }
