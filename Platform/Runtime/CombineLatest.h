#pragma once

#include "Platform/Runtime/Signal.h"

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

// The latest value of every source, together: nothing until each source has sent a value, then
// the whole tuple again on every value any source sends. An error of any source ends it with that
// error; it completes once every source has completed (a source that completes without a value
// completes it at once, since no tuple can follow). Disposing it disposes every source; until it
// ends or is disposed, a subscription and its sources hold each other.
//
//   combineLatest(text, pictureCount).map([](const auto& both) {
//     return !std::get<0>(both).isEmpty() || std::get<1>(both) > 0;
//   })
template <typename E, typename... Ts>
Signal<std::tuple<Ts...>, E> combineLatest(const Signal<Ts, E>&... sources) {
  static_assert(sizeof...(Ts) > 0, "combineLatest needs at least one source");
  using Tuple = std::tuple<Ts...>;
  using Out = Signal<Tuple, E>;
  return Out::create([sources...](typename Out::SubscriberPtr s) {
    struct Latest {
      std::tuple<std::optional<Ts>...> values;
      int completed = 0;
    };
    auto latest = std::make_shared<Latest>();
    CompositeDisposable all;
    auto subscribeOne = [&]<size_t I>(std::integral_constant<size_t, I>, const auto& source) {
      if (s->isDisposed()) return;
      all.add(source.subscribe(
          [s, latest](const auto& v) {
            std::get<I>(latest->values) = v;
            const bool complete = std::apply([](const auto&... each) { return (each.has_value() && ...); },
                                             latest->values);
            if (!complete) return;
            s->sendNext(std::apply([](const auto&... each) { return Tuple(*each...); }, latest->values));
          },
          [s](const E& e) { s->sendError(e); },
          [s, latest] {
            if (!std::get<I>(latest->values).has_value() || ++latest->completed == int(sizeof...(Ts))) {
              s->sendCompleted();
            }
          }));
    };
    [&]<size_t... I>(std::index_sequence<I...>) {
      (subscribeOne(std::integral_constant<size_t, I>{}, sources), ...);
    }(std::index_sequence_for<Ts...>{});
    return Disposable(all);
  });
}
