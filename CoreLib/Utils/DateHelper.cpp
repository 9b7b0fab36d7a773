/*
 * Compares two dates as instants in milliseconds since the epoch, so time zones do not matter.
 * Equal dates make both functions false.
 */
#include "CoreLib/Utils/DateHelper.h"

namespace Helper {

bool before(const QDateTime& date, const QDateTime& other) {
  return date.isValid() && other.isValid() && date.toMSecsSinceEpoch() < other.toMSecsSinceEpoch();
}

bool after(const QDateTime& date, const QDateTime& other) {
  return date.isValid() && other.isValid() && date.toMSecsSinceEpoch() > other.toMSecsSinceEpoch();
}

}  // namespace Helper
