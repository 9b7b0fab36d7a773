#include "Platform/Runtime/SerialQueue.h"

#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <mutex>

struct SerialQueue::State {
  QString label;
  // A thread of its own (made when there is work, let go when idle): sync() callers that sit on
  // the global pool can never starve the queue they wait for.
  QThreadPool thread;
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  bool draining = false;

  // Set on the thread running this queue's work.
  static thread_local const State* running;

  void enqueue(std::function<void()> work) {
    bool startDrain = false;
    {
      std::lock_guard lock(mutex);
      items.push_back(std::move(work));
      startDrain = !draining;
      draining = true;
    }
    if (startDrain) thread.start([this] { drain(); });
  }

  void drain() {
    const State* outer = running;
    running = this;
    for (;;) {
      std::function<void()> work;
      {
        std::lock_guard lock(mutex);
        if (items.empty()) {
          draining = false;
          break;
        }
        work = std::move(items.front());
        items.pop_front();
      }
      if (work) work();
    }
    running = outer;
  }
};

thread_local const SerialQueue::State* SerialQueue::State::running = nullptr;

SerialQueue::SerialQueue(QString label) : state_(std::make_shared<State>()) {
  state_->label = std::move(label);
  state_->thread.setMaxThreadCount(1);
  state_->thread.setObjectName(state_->label);
}

SerialQueue::~SerialQueue() {
  if (isCurrent()) {
    // Destroyed by its own work: the thread cannot wait for itself, so the state stays behind.
    new std::shared_ptr<State>(state_);
    return;
  }
  state_->thread.waitForDone();
}

QString SerialQueue::label() const { return state_->label; }

void SerialQueue::async(std::function<void()> work) {
  if (!work) return;
  state_->enqueue(std::move(work));
}

void SerialQueue::sync(const std::function<void()>& work) {
  if (!work) return;
  if (isCurrent()) {
    work();  // waiting for ourselves would never end
    return;
  }
  // A barrier item holds the queue while the caller runs `work` on its own thread.
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool reached = false;
    bool done = false;
  };
  auto gate = std::make_shared<Gate>();
  state_->enqueue([gate] {
    std::unique_lock lock(gate->m);
    gate->reached = true;
    gate->cv.notify_all();
    gate->cv.wait(lock, [&] { return gate->done; });
  });
  {
    std::unique_lock lock(gate->m);
    gate->cv.wait(lock, [&] { return gate->reached; });
  }
  work();
  {
    std::lock_guard lock(gate->m);
    gate->done = true;
  }
  gate->cv.notify_all();
}

bool SerialQueue::isCurrent() const { return State::running == state_.get(); }
