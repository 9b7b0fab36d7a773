#pragma once

// What a banner opens; its content's meaning follows from it (BannerControl).
enum BannerCategoryEnum : int {
  BannerCategoryEnumWeb = 0,            // content: a page address
  BannerCategoryEnumTopic = 1,          // content: topic id, name and type joined by "|"
  BannerCategoryEnumNewsPosts = 2,      // content: a post id, for this and the next three
  BannerCategoryEnumImagesPosts = 3,
  BannerCategoryEnumStarPosts = 4,
  BannerCategoryEnumFansPosts = 5,
  BannerCategoryEnumWelfare = 6,        // content: a welfare activity id
};
