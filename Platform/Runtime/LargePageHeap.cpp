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
// A heap shrinks once this much is free at its top: in steps of about a megabyte, not a system call
// for every page freed. glibc's 128 KB would rise on its own as large blocks are freed, but any
// mallopt call (those above) stops that.
constexpr int kTrimThreshold = 1 << 20;
}  // namespace

// glibc grows its heap with brk. With a top pad of kReservedBytes, one block of that size taken
// from the heap (not mapped apart: the threshold is raised for it) moves the break by twice that;
// given back, the heap keeps the pad, and what the program allocates next comes from that part.
LargePageHeap::Range LargePageHeap::adviseHeap() {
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
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
