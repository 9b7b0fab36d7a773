#include "Platform/Runtime/HeapRelease.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

qint64 HeapRelease::freeResidentBytes() {
  long resident = 0, fileBacked = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%*s %ld %ld", &resident, &fileBacked) != 2) resident = fileBacked = 0;
    std::fclose(statm);
  }
  const struct mallinfo2 heap = mallinfo2();
  const qint64 anonymous = qint64(resident - fileBacked) * sysconf(_SC_PAGESIZE);
  return anonymous - qint64(heap.uordblks + heap.hblkhd);
}

void HeapRelease::giveBackFreePages() { malloc_trim(0); }
