#pragma once

#include <cstddef>

// The client's heap on the system's large (2 MB) pages. Reading the list cache makes tens of
// megabytes of small objects, and on a virtual machine every first touch of a 4 KB page is a trap
// to the host: measured, 10,000 cached posts took about 330 ms to read on small pages and 25 ms on
// large ones.
namespace LargePageHeap {

// How much heap is reserved (address space only: nothing is resident until used), two blocks of
// 31 MB; all but its first, unaligned large page is marked for large pages.
inline constexpr std::size_t kReservedBytes = std::size_t(62) << 20;

struct Range {
  char* begin = nullptr;
  char* end = nullptr;
  bool isEmpty() const { return begin >= end; }
};

// Grows the heap by kReservedBytes and asks the kernel to back that part with large pages, where the
// system lets a program ask (transparent huge pages "always" or "madvise"). Call it first thing in
// main, before the heap fills. Answers the range marked; empty when the allocator is not glibc's
// heap (a sanitizer's, for one) or the kernel refused.
//
// It also sets glibc's thresholds where their sliding would end (a mapped block freed raises them,
// up to a ceiling): the mapping threshold at its ceiling, 32 MB, so that every block up to that (a
// picture decoded, a camera photo, a screen's backing store, a network read) comes from the heap
// and is reused, and the trim threshold at 64 MB, so that the heap keeps the reserve at its top
// until endReserve. And it has every thread share the main heap, which a release reaches whole
// (glibc would give each thread a heap whose top no release reaches).
Range adviseHeap();

// Ends the reserve once start-up has read what it needed on large pages: from here on the heap keeps
// at most 33 MB free at its top (the largest block it serves, with glibc's pad), and the free pages
// of the heap go back now (HeapRelease::giveBackFreePages), the reserve's part that start-up
// touched and freed among them. Later, what screens free goes back at the moments ScreenLeftHeapRelease
// chooses, which the application turns on beside this.
// The mapping threshold stays at the ceiling adviseHeap set. In a process whose heap adviseHeap did
// not set up (a benchmark's side at glibc's defaults, a test) it does nothing: glibc's heap stays
// as glibc leaves it.
void endReserve();

// Whether adviseHeap set up this process's heap as the client's.
bool isSetUp();

}  // namespace LargePageHeap
