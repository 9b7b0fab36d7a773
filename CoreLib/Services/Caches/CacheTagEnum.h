#pragma once

// The tags under which the list cache keeps what the server last sent for each list screen.
enum CacheTagEnum : int {
  CacheTagEnumHomepage = 0,
  CacheTagEnumTravelList = 1,
  CacheTagEnumNewsPostsList = 2,
  CacheTagEnumImagesPostsList = 3,
  CacheTagEnumStarPostsList = 4,
  CacheTagEnumFansPostsList = 5,
  CacheTagEnumTopicPostsList = 6,
  CacheTagEnumFamilyPostsList = 7,
  CacheTagEnumMessageList = 8,
  CacheTagEnumNoticeList = 9,
  CacheTagEnumHotTopicList = 10,
  CacheTagEnumImageTextTopicList = 11,
  CacheTagEnumVoiceTopicList = 12,
  CacheTagEnumFollowedTopicList = 13,
  CacheTagEnumPostBarBannerList = 14,
  CacheTagEnumSecondBannerList = 15,
};
