#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// The banners of one list (BannerListTypeEnum).
class BannerListNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(BannerListNetRequestBean)

 public:
  explicit BannerListNetRequestBean(qint64 bannerListTypeEnum);

  qint64 bannerListTypeEnum() const { return bannerListTypeEnum_; }

 private:
  qint64 bannerListTypeEnum_ = 0;
};
