#include "Platform/Runtime/Singleton.h"

#include "Platform/Runtime/Log.h"

#include <QtGlobal>

namespace {
thread_local int creatingShared = 0;
}

// createShared() raises the count to 1; the outer object sees 1, is accepted and lowers it to 0,
// so a second object built by its constructor is refused.
SingletonBase::SingletonBase() : accepted_(creatingShared > 0) {
  if (!accepted_) Log::line(QStringLiteral("Cannot create instance of Singleton"));
  // Only the outermost object made by sharedInstance() is the shared one; anything its
  // constructor makes on the side is another construction.
  if (creatingShared > 0) --creatingShared;
}

void* SingletonBase::createShared(void* (*make)()) {
  ++creatingShared;
  void* made = make();
  creatingShared = 0;
  return made;
}

void* SingletonBase::Replacement::instance(void* (*make)()) {
  if (void* made = instance_.load(std::memory_order_acquire)) return made;
  std::lock_guard lock(mutex_);
  // Another thread may have made the instance while this one waited for the lock.
  if (void* made = instance_.load(std::memory_order_relaxed)) return made;
  void* made = createShared(make);
  instance_.store(made, std::memory_order_release);
  return made;
}

void SingletonBase::Replacement::begin() {
  Q_ASSERT(!isActive());
  active_.store(true, std::memory_order_release);
}

void* SingletonBase::Replacement::end() {
  std::lock_guard lock(mutex_);
  active_.store(false, std::memory_order_release);
  return instance_.exchange(nullptr, std::memory_order_acq_rel);
}
