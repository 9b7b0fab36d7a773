#pragma once

#include <QByteArray>
#include <QDateTime>

// A TZ value in which the local hour now is none of the launch greeting's hours (08, 12, 22), so a
// client started under it fades its launch image at once and plays nothing.
inline QByteArray timeZoneWithoutGreeting() {
  const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
  for (int offset = 0; offset < 4; ++offset) {
    const int hour = (utcHour + offset) % 24;
    if (hour != 8 && hour != 12 && hour != 22) return "XYZ-" + QByteArray::number(offset);
  }
  return "UTC0";
}
