#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Puts the user defaults back as it found them when it goes: keys written meanwhile get their old
// values again, keys added are removed. For tests that write flags or counts (directly or through a
// service), so the next test reads the file as this one found it.
class ScopedUserDefaults {
 public:
  ScopedUserDefaults();
  ~ScopedUserDefaults();
  ScopedUserDefaults(const ScopedUserDefaults&) = delete;
  ScopedUserDefaults& operator=(const ScopedUserDefaults&) = delete;

 private:
  QMap<QString, QVariant> found_;
};
