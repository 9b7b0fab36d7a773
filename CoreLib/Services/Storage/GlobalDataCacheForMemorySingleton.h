/*
 * Declares a singleton whose flags start as false and live only as long as the process. Its
 * accessors go through the private read() and write(), which share one lock.
 */
#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QReadWriteLock>

// Three in-memory flags, made at start-up. Reads may run together; a write runs alone.
class GlobalDataCacheForMemorySingleton : public Singleton<GlobalDataCacheForMemorySingleton> {
 public:

  bool isFirstStartApp() const;
  void setFirstStartApp(bool value);
  bool isNeedShowBeginnerGuide() const;
  void setNeedShowBeginnerGuide(bool value);
  bool isNeedAutologin() const;
  void setNeedAutologin(bool value);


 private:
  friend class Singleton<GlobalDataCacheForMemorySingleton>;
  GlobalDataCacheForMemorySingleton() = default;
  bool read(const bool& flag) const;
  void write(bool& flag, bool value);

  // Mutable because the const getters lock it too.
  mutable QReadWriteLock syncQueue_;
  bool isFirstStartApp_ = false;
  bool isNeedShowBeginnerGuide_ = false;
  bool isNeedAutologin_ = false;
};
