#pragma once

#include <QString>

// Facts about the device the app runs on, as the app reports them in requests and in its start-up
// log. The model is the phone the window imitates; name, system name and version are this machine's.
class CurrentDevice {
 public:
  CurrentDevice() = delete;

  // The machine's host name.
  static QString name();
  // "iPhone": the app always presents itself as running on the phone its window imitates.
  static QString model();
  static QString localizedModel();
  // The operating system's product name ("debian", ...), or the kernel's name when it has none.
  static QString systemName();
  // The operating system's version ("12", ...), or the kernel's version when it has none.
  static QString systemVersion();
};
