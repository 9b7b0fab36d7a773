#pragma once

#include <cstddef>

// The client's heap on the system's large (2 MB) pages. Reading the list cache makes tens of
// megabytes of small objects, and on a virtual machine every first touch of a 4 KB page is a trap
// to the host: measured, 10,000 cached posts took about 330 ms to read on small pages and 25 ms on
// large ones.
namespace LargePageHeap {

// How much heap is reserved (address space only: nothing is resident until used) and marked for
// large pages.
inline constexpr std::size_t kReservedBytes = std::size_t(64) << 20;

struct Range {
  char* begin = nullptr;
  char* end = nullptr;
  bool isEmpty() const { return begin >= end; }
};

// Grows the heap by kReservedBytes and asks the kernel to back that part with large pages, where the
// system lets a program ask (transparent huge pages "always" or "madvise"). Call it first thing in
// main, before the heap fills. Answers the range marked; empty when the allocator is not glibc's
// heap (a sanitizer's, for one) or the kernel refused. It also caps the heaps glibc makes for
// threads at four, shared once there are more threads: each heap keeps freed blocks for reuse.
Range adviseHeap();

// Ends the reserve once start-up has read what it needed on large pages: from here on the heap
// keeps no more free space at its top than glibc's default, in the main heap and in every thread's,
// so what a screen or a worker frees at the top goes back to the system instead of staying resident
// for the rest of the run (it shrinks once 4.5 MB are free there). Blocks up to 4 MB and a little
// more (a decoded picture, a screen's backing store at scale 2, a network read) come from the heap
// and are reused, as with glibc's own defaults; larger ones are mapped apart. Calling it again
// changes nothing.
void endReserve();

}  // namespace LargePageHeap
