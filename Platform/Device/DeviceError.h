#pragma once

#include <QString>

// A failure the system reported to a device service: the system's error number and a text for
// people. A default-made value is "no error".
struct DeviceError {
  int code = 0;  // errno
  QString description;

  bool isError() const { return code != 0; }
  explicit operator bool() const { return isError(); }
};
