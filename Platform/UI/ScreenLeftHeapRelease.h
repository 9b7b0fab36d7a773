#pragma once

#include "Platform/UI/DelayedCall.h"

#include <QtGlobal>

#include <functional>

// When the heap gives back what screens freed (HeapRelease): once a screen has gone (popped or
// dismissed) and the client has settled. A screen of pictures frees tens of megabytes into the heap,
// which keeps it for reuse; the release gives it back. It starts only while nothing on the screen
// moves (screenMoves), runs at most every kMinIntervalMs, and only when the free memory resident has
// grown by kMuchFreeBytes since the last one. A scroll or a tap may still begin while it runs on the
// worker pool; HeapRelease gives back the large blocks a step at a time outside the heap's lock, so
// the main thread waits for a step at most, not the whole release. A screen that leaves while a
// release is queued or running is considered again once it ends.
//
// It does nothing until turned on (setEnabled): it gives back the process's heap, which is the
// application's to decide; the client turns the process's one on once its first frame is drawn,
// right after AppInit::finishAfterFirstFrame has ended the heap's reserve (AppDelegate).
class ScreenLeftHeapRelease {
 public:
  // The heap it works on: its free resident bytes now, and a release that calls `done` on the main
  // thread with the free resident bytes left after it.
  struct Heap {
    std::function<qint64()> freeResidentBytes;
    std::function<void(std::function<void(qint64 freeResidentAfter)> done)> release;
  };

  static constexpr qint64 kSettleMs = 1000;
  static constexpr qint64 kRetryMs = 250;
  static constexpr qint64 kMinIntervalMs = 10000;
  static constexpr qint64 kMuchFreeBytes = qint64(16) << 20;

  // `screenMoves` answers whether a release now would fall in a scroll or a transition.
  ScreenLeftHeapRelease(Heap heap, std::function<bool()> screenMoves);

  // The process's: HeapRelease on the worker pool, held back by screenMoves, off until turned on.
  // The navigation and presentation of screens tell it.
  static ScreenLeftHeapRelease& shared();
  // HeapRelease's, the heap shared() works on unless a test gives it another (setHeap).
  static Heap processHeap();

  // Off, a screen left is ignored and what is pending is dropped.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setHeap(Heap heap) { heap_ = std::move(heap); }

  // Whether the screen moves under the user's eyes: a scroll view dragged or still moving, a
  // transition still animating (a push, a pop, a presentation arriving or leaving), a mouse button
  // held (a drag about to start).
  static bool screenMoves();

  // A screen has gone: a release is considered kSettleMs after the last such call (once on).
  void screenLeft();

 private:
  void considerNow();

  Heap heap_;
  std::function<bool()> screenMoves_;
  DelayedCall pending_;
  qint64 lastReleaseMs_ = 0;
  bool released_ = false;
  bool releasing_ = false;
  // A consideration came while a release was queued or running: it is made again once that ends.
  bool considerAfterRelease_ = false;
  bool enabled_ = false;
  // The free resident bytes after the last release: what is counted as grown since.
  qint64 freeAfterLastRelease_ = 0;
};
