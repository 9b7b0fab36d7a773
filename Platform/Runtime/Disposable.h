#pragma once

#include <functional>
#include <memory>
#include <vector>

// A cancellable handle: dispose() runs its action once, whichever copy calls it first.
// A default-made Disposable has no action.
class Disposable {
 public:
  Disposable();
  explicit Disposable(std::function<void()> action);

  void dispose() const;
  bool isDisposed() const;

 protected:
  struct State;
  explicit Disposable(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

// Disposes every handle added to it; a handle added after dispose() is disposed at once.
class CompositeDisposable : public Disposable {
 public:
  CompositeDisposable();

  void add(const Disposable& disposable) const;

 private:
  struct Children;
  std::shared_ptr<Children> children_;
};
