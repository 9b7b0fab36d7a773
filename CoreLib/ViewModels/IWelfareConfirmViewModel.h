#pragma once

#include <QString>
#include <QtGlobal>

// What the participation confirmation shows of a giveaway: its title and its price in coins. The
// welfare detail's view model answers it.
class IWelfareConfirmViewModel {
 public:
  virtual ~IWelfareConfirmViewModel() = default;
  virtual QString title() const = 0;
  virtual qint64 price() const = 0;
};
