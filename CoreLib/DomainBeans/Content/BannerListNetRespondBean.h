/*
 * Holds the fetched banners; list() copies the list but shares the Banner objects, so changes to
 * one are seen by every holder.
 */
#pragma once

#include <memory>
#include <QList>

#include "CoreLib/Models/Base/BaseModel.h"

class Banner;

// The banners of the list.
class BannerListNetRespondBean : public BaseModel {
  DECLARED_CLASS(BannerListNetRespondBean)

 public:
  BannerListNetRespondBean() = default;

  QList<std::shared_ptr<Banner>> list() const { return list_; }

 private:
  QList<std::shared_ptr<Banner>> list_;
};
