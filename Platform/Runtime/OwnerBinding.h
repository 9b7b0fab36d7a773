#pragma once

#include "Platform/Runtime/Disposable.h"
#include "Platform/Runtime/Signal.h"

#include <QObject>
#include <QPointer>

// Ties work to the lifetime of an owner (a screen, a view model): when the owner is destroyed the
// work is disposed (a request is cancelled, a subscription silenced) and nothing more reaches the
// owner's callbacks. Main thread only.
class OwnerBinding {
 public:
  // Disposes `work` when `owner` is destroyed. Disposing the answer lets go of the owner (for work
  // that ended by itself) and leaves `work` alone. With no owner `work` is disposed at once: there
  // is nobody left to hear it.
  static Disposable disposeWithOwner(QObject* owner, const Disposable& work);

  // `signal`, bound to `owner`: each subscription ends, silently, when the owner is destroyed, and
  // disposing it then also disposes the upstream subscription (a request is cancelled). Events come
  // only while the owner lives; subscribing when the owner is already gone starts nothing.
  template <typename T, typename E>
  static Signal<T, E> bind(QObject* owner, const Signal<T, E>& signal) {
    QPointer<QObject> guard(owner);
    return Signal<T, E>::create([guard, signal](typename Signal<T, E>::SubscriberPtr s) {
      // Nothing will ever come: end at once, so the receiver is let go even if nobody disposes.
      if (!guard) {
        s->dispose();
        return Disposable();
      }
      // Upstream work that can no longer be stopped may still send after the owner went away.
      Disposable upstream = signal.subscribe(
          [guard, s](const T& v) {
            if (guard) s->sendNext(v);
          },
          [guard, s](const E& e) {
            if (guard) s->sendError(e);
          },
          [guard, s] {
            if (guard) s->sendCompleted();
          });
      // Ended inside subscribe() (an immediate failure): nothing to bind.
      if (s->isDisposed()) return upstream;
      Disposable binding = disposeWithOwner(guard.data(), Disposable([s, upstream] {
                                              s->dispose();
                                              upstream.dispose();
                                            }));
      return Disposable([binding, upstream] {
        binding.dispose();
        upstream.dispose();
      });
    });
  }
};
