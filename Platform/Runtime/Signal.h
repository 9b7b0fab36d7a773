#pragma once

#include "Platform/Runtime/Disposable.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/Subscriber.h"

#include <functional>
#include <memory>
#include <type_traits>

// The error type of signals that never fail.
struct NoError {};

// A cold signal: every subscribe() runs the create block anew (two subscriptions, two requests).
// A subscription receives any number of values, then at most one error or completion. Disposing
// the handle subscribe() returns silences the subscription and runs the block's cleanup once.
// Events sent synchronously inside the create block, an immediate error included, reach the
// receiver before subscribe() returns.
template <typename T, typename E>
class Signal {
 public:
  using SubscriberPtr = std::shared_ptr<Subscriber<T, E>>;
  using CreateFn = std::function<Disposable(SubscriberPtr)>;
  using NextFn = typename Subscriber<T, E>::NextFn;
  using ErrorFn = typename Subscriber<T, E>::ErrorFn;
  using CompletedFn = typename Subscriber<T, E>::CompletedFn;

  // A default-made signal completes at once (like empty()).
  Signal() : Signal(empty()) {}

  static Signal create(CreateFn block) {
    Signal s(0);
    s.create_ = std::make_shared<const CreateFn>(std::move(block));
    return s;
  }

  Disposable subscribe(NextFn onNext = {}, ErrorFn onError = {}, CompletedFn onCompleted = {}) const {
    auto subscriber = std::make_shared<Subscriber<T, E>>(std::move(onNext), std::move(onError), std::move(onCompleted));
    Disposable cleanup = (*create_) ? (*create_)(subscriber) : Disposable();
    subscriber->attachCleanup(cleanup);
    return Disposable([subscriber] { subscriber->dispose(); });
  }

  static Signal just(T value) {
    return create([value = std::move(value)](SubscriberPtr s) {
      s->sendNext(value);
      s->sendCompleted();
      return Disposable();
    });
  }

  static Signal error(E error) {
    return create([error = std::move(error)](SubscriberPtr s) {
      s->sendError(error);
      return Disposable();
    });
  }

  static Signal empty() {
    return create([](SubscriberPtr s) {
      s->sendCompleted();
      return Disposable();
    });
  }

  // Sends nothing, ever.
  static Signal never() {
    return create([](SubscriberPtr) { return Disposable(); });
  }

  template <typename F, typename U = std::decay_t<std::invoke_result_t<F, const T&>>>
  Signal<U, E> map(F transform) const {
    auto upstream = *this;
    return Signal<U, E>::create([upstream, transform](std::shared_ptr<Subscriber<U, E>> s) {
      return upstream.subscribe([s, transform](const T& v) { s->sendNext(transform(v)); },
                                [s](const E& e) { s->sendError(e); }, [s] { s->sendCompleted(); });
    });
  }

  // Only the values `predicate` accepts; errors and completion pass unchanged.
  template <typename F>
  Signal filter(F predicate) const {
    auto upstream = *this;
    return create([upstream, predicate](SubscriberPtr s) {
      return upstream.subscribe(
          [s, predicate](const T& v) {
            if (predicate(v)) s->sendNext(v);
          },
          [s](const E& e) { s->sendError(e); }, [s] { s->sendCompleted(); });
    });
  }

  // Every event hops to the main queue; order is kept and a disposed subscription gets nothing more.
  Signal deliverOnMain() const {
    auto upstream = *this;
    return create([upstream](SubscriberPtr s) {
      return upstream.subscribe([s](const T& v) { MainQueue::async([s, v] { s->sendNext(v); }); },
                                [s](const E& e) { MainQueue::async([s, e] { s->sendError(e); }); },
                                [s] { MainQueue::async([s] { s->sendCompleted(); }); });
    });
  }

  // Completes as soon as `trigger` sends a value or completes; its errors are ignored.
  template <typename U, typename F>
  Signal takeUntil(const Signal<U, F>& trigger) const {
    auto upstream = *this;
    return create([upstream, trigger](SubscriberPtr s) {
      CompositeDisposable both;
      both.add(trigger.subscribe([s](const U&) { s->sendCompleted(); }, {}, [s] { s->sendCompleted(); }));
      if (!s->isDisposed()) {
        both.add(upstream.subscribe([s](const T& v) { s->sendNext(v); }, [s](const E& e) { s->sendError(e); },
                                    [s] { s->sendCompleted(); }));
      }
      return Disposable(both);
    });
  }

 private:
  explicit Signal(int) {}
  std::shared_ptr<const CreateFn> create_;
};
