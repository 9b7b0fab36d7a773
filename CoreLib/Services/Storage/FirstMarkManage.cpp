/*
 * Copies both marks from GlobalDataCacheForDisk once, at construction, and answers from those
 * copies. A mark set directly through GlobalDataCacheForDisk afterwards isn't seen here, so
 * changes should go through these setters, which update both places.
 */
#include "FirstMarkManage.h"

#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"

FirstMarkManage::FirstMarkManage()
    : isNotFirstEnterMainActivity_(GlobalDataCacheForDisk::isNotFirstEnterMainActivity()),
      isNotFirstEnterStarHomepageActivity_(GlobalDataCacheForDisk::isNotFirstEnterStarHomepageActivity()) {}

void FirstMarkManage::setNotFirstEnterMainActivity(bool value) {
  isNotFirstEnterMainActivity_ = value;
  GlobalDataCacheForDisk::setNotFirstEnterMainActivityMark(value);
}

void FirstMarkManage::setNotFirstEnterStarHomepageActivity(bool value) {
  isNotFirstEnterStarHomepageActivity_ = value;
  GlobalDataCacheForDisk::setNotFirstEnterStarHomepageActivityMark(value);
}
