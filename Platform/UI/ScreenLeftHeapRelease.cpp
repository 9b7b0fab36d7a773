#include "Platform/UI/ScreenLeftHeapRelease.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/HeapRelease.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

ScreenLeftHeapRelease::ScreenLeftHeapRelease(Heap heap, std::function<bool()> screenMoves)
    : heap_(std::move(heap)), screenMoves_(std::move(screenMoves)) {}

bool ScreenLeftHeapRelease::screenMoves() {
  return ScrollView::isAnyMoving() || ViewController::isAnyTransitioning() ||
         QGuiApplication::mouseButtons() != Qt::NoButton;
}

ScreenLeftHeapRelease::Heap ScreenLeftHeapRelease::processHeap() {
  return {HeapRelease::freeResidentBytes, [](auto done) {
            // Off the main thread, which keeps drawing.
            GlobalQueue::async([done = std::move(done)] {
              HeapRelease::giveBackFreePages();
              const qint64 after = HeapRelease::freeResidentBytes();
              MainQueue::async([done, after] { done(after); });
            });
          }};
}

ScreenLeftHeapRelease& ScreenLeftHeapRelease::shared() {
  // Never destroyed: a release on the pool may still answer while the process ends.
  static auto* release = new ScreenLeftHeapRelease(processHeap(), screenMoves);
  return *release;
}

void ScreenLeftHeapRelease::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    pending_.cancel();
    considerAfterRelease_ = false;
  }
}

void ScreenLeftHeapRelease::screenLeft() {
  if (enabled_) pending_.start(kSettleMs, [this] { considerNow(); });
}

void ScreenLeftHeapRelease::considerNow() {
  if (releasing_) {
    considerAfterRelease_ = true;
    return;
  }
  if (screenMoves_()) {
    pending_.start(kRetryMs, [this] { considerNow(); });
    return;
  }
  const qint64 now = DelayedCall::nowMs();
  if (released_ && now >= lastReleaseMs_ && now - lastReleaseMs_ < kMinIntervalMs) {
    pending_.start(lastReleaseMs_ + kMinIntervalMs - now, [this] { considerNow(); });
    return;
  }
  const qint64 free = heap_.freeResidentBytes();
  // Reused since the last release: what grows from here is what counts.
  freeAfterLastRelease_ = std::min(freeAfterLastRelease_, free);
  if (free - freeAfterLastRelease_ < kMuchFreeBytes) return;
  released_ = releasing_ = true;
  lastReleaseMs_ = now;
  heap_.release([this](qint64 freeAfter) {
    releasing_ = false;
    if (!std::exchange(considerAfterRelease_, false)) {
      freeAfterLastRelease_ = freeAfter;
      return;
    }
    // What is left may be what a screen freed while the release ran, which it did not reach: not
    // counted as left for good, it is weighed again now.
    freeAfterLastRelease_ = std::min(freeAfterLastRelease_, freeAfter);
    if (enabled_) considerNow();
  });
}
