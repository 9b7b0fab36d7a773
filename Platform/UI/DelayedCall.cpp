/*
 * Holds one scheduled call by its id; id_ is zeroed before the work runs, so the work may call
 * start() again.
 */
#include "Platform/UI/DelayedCall.h"

DelayedCall::~DelayedCall() { cancel(); }

void DelayedCall::start(qint64 delayMs, std::function<void()> work) {
  cancel();
  id_ = Scheduler::current().schedule(delayMs, [this, work = std::move(work)] {
    id_ = 0;
    work();
  });
}

void DelayedCall::cancel() {
  if (id_ == 0) return;
  Scheduler::cancelAnywhere(id_);
  id_ = 0;
}
