#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The machine's local time zone for a scope (an IANA name such as "America/New_York"), then the one
// before it again. It sets TZ and calls tzset(): QDateTime's local time follows at once. Code that
// asks for QTimeZone::systemTimeZone() may not, so local time is read through QDateTime.
class ScopedLocalTimeZone {
 public:
  explicit ScopedLocalTimeZone(const char* zone) : previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedLocalTimeZone() {
    qputenv("TZ", previous_);
    tzset();
  }
  ScopedLocalTimeZone(const ScopedLocalTimeZone&) = delete;
  ScopedLocalTimeZone& operator=(const ScopedLocalTimeZone&) = delete;

 private:
  QByteArray previous_;
};
