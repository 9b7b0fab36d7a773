/*
 * Holds the flags as plain members behind one lock, with nothing here that saves them, so each
 * process starts with all of them false.
 */
#pragma once

#include <QReadWriteLock>

// Three in-memory flags, made at start-up. Reads may run together; a write runs alone.
class GlobalDataCacheForMemorySingleton {
 public:
  static GlobalDataCacheForMemorySingleton& sharedInstance();

  bool isFirstStartApp() const;
  void setFirstStartApp(bool value);
  bool isNeedShowBeginnerGuide() const;
  void setNeedShowBeginnerGuide(bool value);
  bool isNeedAutologin() const;
  void setNeedAutologin(bool value);

  GlobalDataCacheForMemorySingleton(const GlobalDataCacheForMemorySingleton&) = delete;
  GlobalDataCacheForMemorySingleton& operator=(const GlobalDataCacheForMemorySingleton&) = delete;

 private:
  GlobalDataCacheForMemorySingleton() = default;
  // Takes the flag by reference so that its value is loaded under the lock, not copied beforehand
  // by the caller.
  bool read(const bool& flag) const;
  void write(bool& flag, bool value);

  // Mutable so that the const getters can lock it.
  mutable QReadWriteLock syncQueue_;
  bool isFirstStartApp_ = false;
  bool isNeedShowBeginnerGuide_ = false;
  bool isNeedAutologin_ = false;
};
