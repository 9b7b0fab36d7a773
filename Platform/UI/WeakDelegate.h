#pragma once

#include <QObject>
#include <QPointer>

// A delegate pointer that reads as null once its object is gone, when that object is a QObject
// (screens and views are); plain objects are held as given and must outlive their use.
template <class T>
class WeakDelegate {
 public:
  void set(T* delegate) {
    ptr_ = delegate;
    guard_ = dynamic_cast<QObject*>(delegate);
    guarded_ = guard_ != nullptr;
  }
  T* get() const { return guarded_ && guard_.isNull() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  QPointer<QObject> guard_;
  bool guarded_ = false;
};
