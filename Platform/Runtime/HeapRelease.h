#pragma once

#include <QtGlobal>

// Handing the heap's free memory back to the system. glibc keeps what is freed for reuse: free
// space at a heap's top up to its trim threshold (which climbs to 64 MB once a large block has been
// freed), and every free block below a live one, however large, which no trim threshold reaches
// (a picture freed before the small objects made after it). Reuse is what keeps a picture decoded
// again cheap; giving back is what a screen that goes needs. So the heap keeps its free memory while
// screens run and gives it back at moments chosen for it (ScreenLeftHeapRelease, the start-up's end).
namespace HeapRelease {

// The process's anonymous resident memory that no live heap block holds: the heap's free pages
// still resident, plus what the rest of the process maps for itself (thread stacks, other
// allocators). Its growth since the last release is what freeing left resident.
qint64 freeResidentBytes();

// Gives back the heap's free pages (malloc_trim): the main heap's top beyond glibc's pad and the
// whole pages inside free blocks below live ones, in every heap (a thread's heap's top it leaves:
// LargePageHeap has every thread use the main heap). Takes tens of milliseconds of CPU on a
// fragmented heap and holds the heap's lock while it works: a moment when nothing moves.
void giveBackFreePages();

}  // namespace HeapRelease
