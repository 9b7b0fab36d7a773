#pragma once

#include <atomic>
#include <mutex>

// Services reached through T::sharedInstance(): created once, on first use, thread-safely, and
// kept to the end of the process.
//
//   class HeartbeatManage : public Singleton<HeartbeatManage> {
//     friend class Singleton<HeartbeatManage>;
//     HeartbeatManage();  // private: only sharedInstance() makes one
//   };
//
// A construction that does not come from sharedInstance() (a subclass or a friend making another
// one) is refused: it logs "Cannot create instance of Singleton" and the object reports
// isSingletonInstance() == false, so it can do nothing on the shared instance's behalf.
//
// Tests of what a service does when it is made, or that must not see what earlier tests of the same
// process left in it, give it a fresh instance for a scope (ScopedFreshSingleton below).
class SingletonBase {
 public:
  SingletonBase(const SingletonBase&) = delete;
  SingletonBase& operator=(const SingletonBase&) = delete;

  bool isSingletonInstance() const { return accepted_; }

 protected:
  SingletonBase();
  ~SingletonBase() = default;

  // Marks the calling thread as inside sharedInstance() while `make` runs.
  static void* createShared(void* (*make)());

  // The instance that stands in for the shared one while a ScopedFreshSingleton lives: made on first
  // use, like the shared one.
  class Replacement {
   public:
    bool isActive() const { return active_.load(std::memory_order_acquire); }
    void* instance(void* (*make)());
    void begin();
    // Ends the replacement and hands over the instance made during it (null when none was).
    void* end();

   private:
    std::atomic<bool> active_{false};
    std::atomic<void*> instance_{nullptr};
    std::mutex mutex_;
  };

 private:
  bool accepted_;
};

template <typename T>
class ScopedFreshSingleton;

template <typename T>
class Singleton : public SingletonBase {
 public:
  static T& sharedInstance() {
    if (replacement_.isActive()) return *static_cast<T*>(replacement_.instance(&make));
    static T* const instance = static_cast<T*>(createShared(&make));
    return *instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  friend class ScopedFreshSingleton<T>;
  static void* make() { return new T(); }
  static inline Replacement replacement_;
};

// For its lifetime T::sharedInstance() is a new instance, made on first use as in a new process;
// going away it destroys that one, and the instance shared before is shared again. Nothing may keep
// a reference to the fresh instance beyond the scope. One at a time per type, on the main thread.
template <typename T>
class ScopedFreshSingleton {
 public:
  ScopedFreshSingleton() { Singleton<T>::replacement_.begin(); }
  ~ScopedFreshSingleton() { delete static_cast<T*>(Singleton<T>::replacement_.end()); }
  ScopedFreshSingleton(const ScopedFreshSingleton&) = delete;
  ScopedFreshSingleton& operator=(const ScopedFreshSingleton&) = delete;
};
