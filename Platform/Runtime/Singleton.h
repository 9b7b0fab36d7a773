#pragma once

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

 private:
  bool accepted_;
};

template <typename T>
class Singleton : public SingletonBase {
 public:
  static T& sharedInstance() {
    static T* const instance = static_cast<T*>(createShared([]() -> void* { return new T(); }));
    return *instance;
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
