#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestDeviceFacts.h"

// What the engine reports about the device and the app: the system version and model of
// CurrentDevice, the machine id, and the application's version and build.
class DefaultNetRequestDeviceFacts final : public INetRequestDeviceFacts {
 public:
  QString sysVersion() const override;
  QString deviceId() const override;
  QString deviceModel() const override;
  QString appVersionName() const override;
  QString appVersionCode() const override;
};
