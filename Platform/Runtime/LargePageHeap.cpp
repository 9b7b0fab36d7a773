#include "Platform/Runtime/LargePageHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
// glibc's default threshold above which a block gets its own mapping.
constexpr int kDefaultMmapThreshold = 128 * 1024;
// glibc's default free space kept at a heap's top when it shrinks.
constexpr int kDefaultTopPad = 128 * 1024;
// Left to itself glibc raises its mapping threshold to each larger block freed (up to 32 MB) and
// keeps twice that free at a heap's top, so a picture decoded again reuses heap already resident.
// Any mallopt call (those above) stops that for good: every block from 128 KB up would be a fresh
// mapping, faulted in page by page and unmapped when freed (on a virtual machine a 750 x 750
// picture's block took 58 ms that way, against a fifth of a millisecond from the heap). So after
// the reserve the threshold is set once, where glibc's would settle for the client's largest
// everyday blocks: decoded pictures, their scaled copies, a screen's backing store at scale 2 (750 x
// 1334 pixels of 4 bytes, 3.8 MB) and the network layer's reads (4 MB and a header) come from the
// heap; a larger block (a camera photo decoded whole) still gets a mapping of its own, given back
// whole when freed.
constexpr int kLargestHeapBlock = (4 << 20) + (64 << 10);
// A heap shrinks once this much is free at its top: the largest heap block with the pad above it
// and a little more, so freeing such a block does not give back what the next one takes again.
// Fixed, where glibc's climbs with the largest block ever freed (to 64 MB a heap), and no more than
// that: every heap keeps up to this much resident.
constexpr int kTrimThreshold = (9 << 20) / 2;
// glibc gives each thread a heap of its own (up to eight a core), and each keeps the blocks its
// thread freed for reuse: with pictures in the heap, each of the image loader's workers kept a
// picture's block resident, and the long session's peak rose 1.22 to 1.24 times over its first
// tenth instead of 1.11. Four heaps, the main one and three the other threads share, keep that
// bounded whatever the number of threads.
constexpr int kHeaps = 4;
}  // namespace

// glibc grows its heap with brk. With a top pad of kReservedBytes, one block of that size taken
// from the heap (not mapped apart: the threshold is raised for it) moves the break by twice that;
// given back, the heap keeps the pad, and what the program allocates next comes from that part.
LargePageHeap::Range LargePageHeap::adviseHeap() {
  // Before any thread has a heap: glibc fixes how many it makes when the first one is made.
  mallopt(M_ARENA_MAX, kHeaps);
  mallopt(M_TOP_PAD, int(kReservedBytes));
  mallopt(M_MMAP_THRESHOLD, int(2 * kReservedBytes));
  char* block = static_cast<char*>(std::malloc(kReservedBytes));
  char* brk = static_cast<char*>(sbrk(0));
  mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
  Range range;
  // A block that does not lie below the break did not come from glibc's heap.
  if (block && block < brk) {
    range.begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1));
    range.end = range.begin + kReservedBytes - kLargePage;
    if (range.end > brk || madvise(range.begin, std::size_t(range.end - range.begin), MADV_HUGEPAGE) != 0) range = {};
  }
  std::free(block);
  return range;
}

// The pad that made the reserve also decides how much free space every heap keeps at its top when it
// shrinks (the main one and each thread's): left at kReservedBytes, no heap ever gives back its top.
void LargePageHeap::endReserve() {
  mallopt(M_TOP_PAD, kDefaultTopPad);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
