/*
 * Gives locked access to three flags: each getter and setter passes its member to read() or
 * write(), which hold the one lock for the access.
 */
#include "GlobalDataCacheForMemorySingleton.h"

// The flag comes by reference so that it is loaded under the lock; passed by value, it would be
// copied before the lock is taken.
bool GlobalDataCacheForMemorySingleton::read(const bool& flag) const {
  QReadLocker locker(&syncQueue_);
  return flag;
}

void GlobalDataCacheForMemorySingleton::write(bool& flag, bool value) {
  QWriteLocker locker(&syncQueue_);
  flag = value;
}

bool GlobalDataCacheForMemorySingleton::isFirstStartApp() const { return read(isFirstStartApp_); }
void GlobalDataCacheForMemorySingleton::setFirstStartApp(bool value) { write(isFirstStartApp_, value); }
bool GlobalDataCacheForMemorySingleton::isNeedShowBeginnerGuide() const { return read(isNeedShowBeginnerGuide_); }
void GlobalDataCacheForMemorySingleton::setNeedShowBeginnerGuide(bool value) { write(isNeedShowBeginnerGuide_, value); }
bool GlobalDataCacheForMemorySingleton::isNeedAutologin() const { return read(isNeedAutologin_); }
void GlobalDataCacheForMemorySingleton::setNeedAutologin(bool value) { write(isNeedAutologin_, value); }
