#pragma once

#include <QDateTime>

// Strict date comparisons; an invalid date on either side answers false.
namespace Helper {

bool before(const QDateTime& date, const QDateTime& other);
bool after(const QDateTime& date, const QDateTime& other);

}  // namespace Helper
