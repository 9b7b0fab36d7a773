/*
 * Hands work to Qt's global thread pool, dropping empty functions before they reach it.
 */
#include "Platform/Runtime/GlobalQueue.h"

#include <QThreadPool>

namespace GlobalQueue {

void async(std::function<void()> work) {
  if (!work) return;
  QThreadPool::globalInstance()->start(std::move(work));
}

void waitForIdle() { QThreadPool::globalInstance()->waitForDone(); }

}  // namespace GlobalQueue
