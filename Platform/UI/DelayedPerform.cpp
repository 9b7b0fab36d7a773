/*
 * Files each scheduled call's timer id under its target in one static table, so cancelling takes
 * the target's whole set out and cancels every id in it.
 */
#include "Platform/UI/DelayedPerform.h"

#include "Platform/Runtime/Scheduler.h"

#include <QHash>
#include <QSet>

namespace {

QHash<const void*, QSet<Scheduler::TimerId>>& pending() {
  static QHash<const void*, QSet<Scheduler::TimerId>> calls;
  return calls;
}

void forget(const void* target, Scheduler::TimerId id) {
  auto it = pending().find(target);
  if (it == pending().end()) return;
  it->remove(id);
  if (it->isEmpty()) pending().erase(it);
}

}  // namespace

namespace DelayedPerform {

void performAfterDelay(const void* target, double seconds, std::function<void()> work) {
  // The id is known only once schedule() returns, but the lambda needs it to unfile itself, so
  // both share a cell that is filled in afterwards.
  auto id = std::make_shared<Scheduler::TimerId>(0);
  *id = Scheduler::current().schedule(qRound64(seconds * 1000), [target, id, work = std::move(work)] {
    // Unfiled before the work runs, so work that counts or cancels calls on the same target does
    // not meet its own spent id.
    forget(target, *id);
    if (work) work();
  });
  pending()[target].insert(*id);
}

void cancelPreviousPerformRequestsWithTarget(const void* target) {
  const QSet<Scheduler::TimerId> ids = pending().take(target);
  for (Scheduler::TimerId id : ids) Scheduler::cancelAnywhere(id);
}

int pendingCount(const void* target) { return static_cast<int>(pending().value(target).size()); }

}  // namespace DelayedPerform
