/*
 * Fans events out through a shared state guarded by a mutex. Each send copies the subscriber list
 * under the lock and calls the subscribers after releasing it, so a callback may subscribe,
 * dispose or send again without deadlock. An ending also empties the list and records its outcome,
 * which asSignal() replays to later subscribers.
 */
#pragma once

#include "Platform/Runtime/Signal.h"

#include <QtGlobal>

#include <mutex>
#include <optional>
#include <vector>

// A hot signal source: what is sent reaches the subscribers of that moment, synchronously and in
// subscription order. After an error or completion the subject is finished: later subscribers get
// that ending at once, and further sends are ignored.
template <typename T, typename E>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void sendNext(const T& value) const {
    // A subscriber disposed during this loop is still in the copy, but its own stopped flag drops
    // the value.
    for (auto& s : state_->snapshot()) s->sendNext(value);
  }

  void sendError(const E& error) const {
    for (auto& s : state_->finish([&](State& st) { st.error = error; })) s->sendError(error);
  }

  void sendCompleted() const {
    for (auto& s : state_->finish([](State&) {})) s->sendCompleted();
  }

  Signal<T, E> asSignal() const {
    std::shared_ptr<State> state = state_;
    return Signal<T, E>::create([state](typename Signal<T, E>::SubscriberPtr s) {
      quint64 id = 0;
      {
        std::lock_guard lock(state->mutex);
        if (!state->finished) {
          id = ++state->nextId;
          state->subscribers.push_back({id, s});
        }
      }
      // Real ids start at 1, so 0 means the subject had already finished. The error can be read
      // without the lock because nothing changes it after that.
      if (id == 0) {
        if (state->error) {
          s->sendError(*state->error);
        } else {
          s->sendCompleted();
        }
        return Disposable();
      }
      // A strong pointer would close a cycle from state to subscriber to cleanup and back to
      // state.
      std::weak_ptr<State> weak = state;
      return Disposable([weak, id] {
        if (auto st = weak.lock()) st->remove(id);
      });
    });
  }

  int subscriberCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->subscribers.size());
  }

 private:
  using SubscriberPtr = typename Signal<T, E>::SubscriberPtr;

  struct State {
    std::mutex mutex;
    std::vector<std::pair<quint64, SubscriberPtr>> subscribers;
    quint64 nextId = 0;
    bool finished = false;
    std::optional<E> error;

    std::vector<SubscriberPtr> snapshot() {
      std::lock_guard lock(mutex);
      std::vector<SubscriberPtr> out;
      for (auto& [id, s] : subscribers) out.push_back(s);
      return out;
    }

    template <typename Mark>
    std::vector<SubscriberPtr> finish(Mark mark) {
      std::lock_guard lock(mutex);
      // A second ending gets an empty list and its `mark` never runs, so the first outcome stands.
      if (finished) return {};
      finished = true;
      mark(*this);
      std::vector<SubscriberPtr> out;
      for (auto& [id, s] : subscribers) out.push_back(s);
      subscribers.clear();
      return out;
    }

    void remove(quint64 id) {
      std::lock_guard lock(mutex);
      std::erase_if(subscribers, [id](const auto& entry) { return entry.first == id; });
    }
  };

  std::shared_ptr<State> state_;
};
