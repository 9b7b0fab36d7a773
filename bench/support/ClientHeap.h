#pragma once

#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"

// The heap of a benchmark that measures what the client draws or loads, set up as the client's own
// main sets up its heap (docs/startup.md): glibc's defaults would time the allocator the client does
// not run on. Called first thing in main, after forking any server process, before Qt starts.
enum class ClientHeap {
  // The benchmark runs the client's start-up, which ends the reserve once the first frame is drawn
  // and turns on the release after a screen left.
  AtLaunch,
  // The benchmark makes its screens without the start-up: the heap as the start-up leaves it.
  AfterStartUp,
};

inline void setUpHeapAsTheClient(ClientHeap moment) {
  LargePageHeap::adviseHeap();
  if (moment == ClientHeap::AfterStartUp) {
    LargePageHeap::endReserve();
    ScreenLeftHeapRelease::shared().setEnabled(true);
  }
}
