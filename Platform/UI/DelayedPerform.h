#pragma once

#include <functional>

// Delayed calls filed under the object they are aimed at, so one side can drop every call pending on
// a target, whoever asked for it (a page cancelling its browser's pending close). They run through
// the current scheduler. Main thread only.
namespace DelayedPerform {

void performAfterDelay(const void* target, double seconds, std::function<void()> work);
void cancelPreviousPerformRequestsWithTarget(const void* target);
int pendingCount(const void* target);

}  // namespace DelayedPerform
