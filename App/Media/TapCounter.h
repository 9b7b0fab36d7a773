#pragma once

#include <QPointF>

// Counts the taps of one touch in a row: a press soon after the last release, near where the last
// one was, is the next tap of the row; any other press starts a new row at 1.
class TapCounter {
 public:
  static constexpr qint64 kMaxGapMs = 350;
  static constexpr qreal kAllowableMovement = 10;

  // Answers the tap count of the press.
  int pressed(const QPointF& position, qint64 nowMs);
  void released(qint64 nowMs) { releasedAtMs_ = nowMs; }
  // A cancelled touch ends the row.
  void reset() { count_ = 0; }
  int count() const { return count_; }

 private:
  int count_ = 0;
  qint64 releasedAtMs_ = 0;
  QPointF last_;
};
