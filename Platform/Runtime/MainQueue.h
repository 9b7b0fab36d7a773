#pragma once

#include <functional>

// The main queue is the Qt event loop of the main thread. Work sent here runs after the current
// event-loop turn, in the order it was sent, whichever thread sent it.
namespace MainQueue {

void async(std::function<void()> work);

bool isMainThread();

// Runs the work queued so far, and whatever that work queues in turn, on the calling (main) thread.
// The virtual scheduler calls this so tests see main-queue work without spinning an event loop.
// Returns the number of items run.
int drain();

}  // namespace MainQueue
