#pragma once

#include <QString>

// Facts about the device and the app that every request and error report carries.
class INetRequestDeviceFacts {
 public:
  virtual ~INetRequestDeviceFacts() = default;
  virtual QString sysVersion() const = 0;
  virtual QString deviceId() const = 0;
  virtual QString deviceModel() const = 0;
  virtual QString appVersionName() const = 0;
  virtual QString appVersionCode() const = 0;
};
