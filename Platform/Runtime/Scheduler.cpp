/*
 * Keeps a locked set of the live schedulers and an atomic pointer to the installed one; current()
 * falls back to the Qt scheduler while that pointer is null.
 */
#include "Platform/Runtime/Scheduler.h"

#include "Platform/Runtime/QtScheduler.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

// Every scheduler alive, so a timer made under one scheduler can still be cancelled after a test
// switched to another.
std::set<Scheduler*>& liveSchedulers() {
  static std::set<Scheduler*> live;
  return live;
}

std::atomic<Scheduler*> installed{nullptr};

}  // namespace

Scheduler::Scheduler() {
  std::lock_guard lock(registryMutex());
  liveSchedulers().insert(this);
}

Scheduler::~Scheduler() {
  std::lock_guard lock(registryMutex());
  liveSchedulers().erase(this);
  Scheduler* self = this;
  // Clears the pointer only if it still names this object, so destroying a scheduler that is not
  // installed leaves the installed one in force.
  installed.compare_exchange_strong(self, nullptr);
}

Scheduler& Scheduler::current() {
  if (Scheduler* s = installed.load()) return *s;
  return QtScheduler::sharedInstance();
}

void Scheduler::setCurrent(Scheduler* scheduler) { installed.store(scheduler); }

void Scheduler::cancelAnywhere(TimerId id) {
  if (id == 0) return;
  std::lock_guard lock(registryMutex());
  for (Scheduler* s : liveSchedulers()) s->cancel(id);
}

Scheduler::TimerId Scheduler::nextTimerId() {
  // Incrementing before returning makes the first id 1, which keeps 0 free.
  static std::atomic<TimerId> counter{0};
  return ++counter;
}
