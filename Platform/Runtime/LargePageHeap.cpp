#include "Platform/Runtime/LargePageHeap.h"

#include "Platform/Runtime/HeapRelease.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
// glibc's ceiling for its sliding mapping threshold (DEFAULT_MMAP_THRESHOLD_MAX on 64 bits), the
// largest mallopt accepts: every block under it comes from the heap and is reused.
constexpr std::size_t kThresholdCeiling = std::size_t(32) << 20;
// Twice the mapping threshold, as glibc's sliding would set it: it keeps the reserve (two blocks of
// 31 MB and glibc's 128 KB pad) at the heap's top until endReserve.
constexpr std::size_t kReserveTrimThreshold = 2 * kThresholdCeiling;
// The reserve is taken as two heap blocks under the mapping threshold, freed again.
constexpr std::size_t kReservePart = LargePageHeap::kReservedBytes / 2;
// Once start-up is over, the heap shrinks when this much is free at its top: the largest block it
// serves with room for glibc's pad, so a block of any size freed at the top is kept for the next one,
// but no more.
constexpr int kTrimThreshold = int(kThresholdCeiling) + (1 << 20);
// glibc gives each thread a heap of its own (up to eight a core), and a thread's heap keeps the
// blocks freed at its top up to the trim threshold: malloc_trim gives back only the free blocks
// inside a thread's heap, never its top. One heap for every thread, the main one, is one a release
// reaches whole: measured, it kept the least after screens of pictures, over the journey and the
// long session (docs/testing.md, the heap).
constexpr int kHeaps = 1;

std::atomic<bool> setUp{false};
}  // namespace

LargePageHeap::Range LargePageHeap::adviseHeap() {
  // Before any other thread allocates: glibc fixes how many heaps it makes when it makes the first.
  mallopt(M_ARENA_MAX, kHeaps);
  // Set by hand, which stops glibc's sliding of both (a mapped block freed raises them): they start
  // where the sliding would end, and a threshold set in the environment cannot leave the reserve
  // mapped apart instead of on the heap.
  mallopt(M_MMAP_THRESHOLD, int(kThresholdCeiling));
  mallopt(M_TRIM_THRESHOLD, int(kReserveTrimThreshold));
  setUp = true;
  // Taken from the heap's top, which grows by both: only their headers are touched before the
  // range is marked, so the kernel can back all the rest with large pages as it is first used.
  char* first = static_cast<char*>(std::malloc(kReservePart));
  char* second = static_cast<char*>(std::malloc(kReservePart));
  char* brk = static_cast<char*>(sbrk(0));
  Range range;
  // Blocks that do not lie below the break, one after the other, did not come from glibc's heap.
  if (first && second && second > first && second < brk) {
    range.begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(first) + kLargePage - 1) & ~(kLargePage - 1));
    range.end = range.begin + kReservedBytes - kLargePage;
    if (range.end > brk || madvise(range.begin, std::size_t(range.end - range.begin), MADV_HUGEPAGE) != 0) range = {};
  }
  // Newest first: both join the heap's top, which keeps them (under the raised trim threshold), and
  // what the program allocates next is cut from there.
  std::free(second);
  std::free(first);
  return range;
}

bool LargePageHeap::isSetUp() { return setUp; }

void LargePageHeap::endReserve() {
  if (!setUp) return;
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  HeapRelease::giveBackFreePages();
}
