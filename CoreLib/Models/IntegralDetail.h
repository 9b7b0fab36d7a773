#pragma once

#include <QString>

#include "CoreLib/Models/Base/ListItem.h"

// One line of the coin ledger.
class IntegralDetail : public ListItem {
  DECLARED_CLASS(IntegralDetail)

 public:
  IntegralDetail() = default;

  // What earned or cost the coins.
  QString event() const { return event_; }
  void setEvent(QString event) { event_ = std::move(event); }
  qint64 integral() const { return integral_; }
  void setIntegral(qint64 integral) { integral_ = integral; }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }

 private:
  QString event_;
  qint64 integral_ = 0;
  qint64 time_ = 0;
};
