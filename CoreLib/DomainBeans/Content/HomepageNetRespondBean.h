/*
 * Holds the homepage answer: a list of banners, plus a travel entry and a flag telling whether
 * there is a next one.
 */
#pragma once

#include <memory>
#include <QList>

#include "CoreLib/Models/Base/BaseModel.h"

class Banner;
class Travel;

// The headline banners and the next itinerary entry.
class HomepageNetRespondBean : public BaseModel {
  DECLARED_CLASS(HomepageNetRespondBean)

 public:
  HomepageNetRespondBean() = default;

  QList<std::shared_ptr<Banner>> headerlinesbannerList() const { return headerlinesbannerList_; }
  bool isHasNextTravel() const { return isHasNextTravel_; }
  std::shared_ptr<Travel> travel() const { return travel_; }

 private:
  QList<std::shared_ptr<Banner>> headerlinesbannerList_;
  bool isHasNextTravel_ = false;
  // Null until an entry is set, so test it before use.
  std::shared_ptr<Travel> travel_;
};
