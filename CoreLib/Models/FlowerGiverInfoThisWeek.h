#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// One of the week's top flower givers on the star's home page.
class FlowerGiverInfoThisWeek : public BaseModel {
  DECLARED_CLASS(FlowerGiverInfoThisWeek)

 public:
  FlowerGiverInfoThisWeek() = default;

  QString giverIcon() const { return giverIcon_; }
  void setGiverIcon(QString giverIcon) { giverIcon_ = std::move(giverIcon); }
  qint64 flowerNumberThisWeek() const { return flowerNumberThisWeek_; }
  void setFlowerNumberThisWeek(qint64 flowerNumberThisWeek) { flowerNumberThisWeek_ = flowerNumberThisWeek; }

 private:
  QString giverIcon_;
  qint64 flowerNumberThisWeek_ = 0;
};
