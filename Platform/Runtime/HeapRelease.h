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

// Gives back the heap's free pages: the main heap's top beyond glibc's pad and the whole pages
// inside free blocks below live ones (a thread's heap's top it leaves: LargePageHeap has every
// thread use the main heap). Tens of milliseconds on a fragmented heap, most of it the kernel's
// freeing of pages. malloc_trim would hold the heap's lock for all of it, and every thread's
// allocation waits on that lock; so the large free blocks (128 KB and up) and the top's free part
// go back a step at a time, each taken as an allocation and its pages given back with the lock
// free, and malloc_trim does only the rest.
void giveBackFreePages();

}  // namespace HeapRelease
