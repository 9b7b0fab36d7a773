/*
 * Decides at each press whether it continues the row, from the last release's time and last
 * press's position.
 */
#include "App/Media/TapCounter.h"

int TapCounter::pressed(const QPointF& position, qint64 nowMs) {
  // A shift of 12 across and 8 down adds up to 20 and still continues.
  const bool continues = count_ > 0 && nowMs - releasedAtMs_ <= kMaxGapMs &&
                         (position - last_).manhattanLength() <= 2 * kAllowableMovement;
  count_ = continues ? count_ + 1 : 1;
  last_ = position;
  return count_;
}
