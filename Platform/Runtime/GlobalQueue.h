#pragma once

#include <functional>

// Concurrent background work on the process's worker pool. Results go back with MainQueue::async.
namespace GlobalQueue {

void async(std::function<void()> work);

// Blocks until every piece of work sent so far has finished (tests and shutdown).
void waitForIdle();

}  // namespace GlobalQueue
