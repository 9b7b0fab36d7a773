#pragma once

// Which banner list: the post bar's, above the hot topic list, or the second one (nothing shows it).
enum BannerListTypeEnum : int {
  BannerListTypeEnumPostBar = 1,
  BannerListTypeEnumSecond = 2,
};
