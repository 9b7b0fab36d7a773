#pragma once

#include "Platform/Runtime/Observable.h"

#include <QDateTime>
#include <QObject>

// What the birthday sheet answers: the date the user last confirmed. Invalid (no date) until the
// first confirm; every confirm assigns it again, also with the same date, and every assignment
// reaches the observers.
class DateViewModel : public QObject {
 public:
  explicit DateViewModel(QObject* parent = nullptr) : QObject(parent) {}

  QDateTime date() const { return date_.get(); }
  void setDate(const QDateTime& date) { date_.set(date); }
  const Observable<QDateTime>& dateObservable() const { return date_; }

 private:
  Observable<QDateTime> date_;
};
