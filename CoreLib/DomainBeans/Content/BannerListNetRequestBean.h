/*
 * Holds the number of the banner list to fetch, set once at construction.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class BannerListNetRespondBean;

// The banners of one list (BannerListTypeEnum).
class BannerListNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(BannerListNetRequestBean)

 public:
  using Response = BannerListNetRespondBean;
  // Takes a plain qint64, so values outside BannerListTypeEnum are not rejected here.
  explicit BannerListNetRequestBean(qint64 bannerListTypeEnum);

  qint64 bannerListTypeEnum() const { return bannerListTypeEnum_; }

 private:
  qint64 bannerListTypeEnum_ = 0;
};
