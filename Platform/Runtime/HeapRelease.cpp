#include "Platform/Runtime/HeapRelease.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Free blocks this large or larger are taken and given back one at a time; what is left below it
// (small holes) goes back in the final malloc_trim, which holds the heap's lock for all of it.
constexpr std::size_t kSmallestStep = std::size_t(128) << 10;
// At most this much a step: a request stays well under the mapping threshold (a larger one would
// be a fresh mapping, not the heap's free block), and a larger free block is taken in parts.
constexpr std::size_t kLargestStep = std::size_t(16) << 20;
// What is left at the heap's top when its free part is taken, so that the request is cut from the
// top rather than growing the heap.
constexpr std::size_t kTopMargin = std::size_t(64) << 10;
// Bounds the steps of one release, whatever other threads free meanwhile.
constexpr int kMostSteps = 1024;

// The size of the largest free block in the heap's bins (the top not among them), 0 when glibc
// cannot say. malloc_info counts the bins under the heap's lock and prints after releasing it; for
// each bin it prints the smallest and the largest block ("from", "to"), of the main heap first.
std::size_t largestFreeBlockInBins() {
  thread_local std::vector<char> text(std::size_t(64) << 10);
  std::memset(text.data(), 0, text.size());
  FILE* stream = fmemopen(text.data(), text.size() - 1, "w");
  if (!stream) return 0;
  const bool written = malloc_info(0, stream) == 0;
  std::fclose(stream);
  if (!written) return 0;
  const char* const end = std::strstr(text.data(), "</sizes>");
  if (!end) return 0;
  std::size_t largest = 0;
  for (const char* at = std::strstr(text.data(), " to=\""); at && at < end; at = std::strstr(at + 1, " to=\""))
    largest = std::max<std::size_t>(largest, std::strtoull(at + 5, nullptr, 10));
  // Sizes as the blocks' headers hold them, with glibc's three flag bits.
  return largest & ~std::size_t(7);
}

// Gives back the whole pages inside a block the caller holds: no lock is held, as the block is no
// one else's. Answers whether the block came from the main heap (below the break); a block that
// did not is a fresh mapping, and stepping stops.
bool takenFromTheHeap(void* block) {
  if (!block) return false;
  const std::size_t usable = malloc_usable_size(block);
  auto* begin = static_cast<char*>(block);
  if (begin + usable > static_cast<char*>(sbrk(0))) return false;
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  // Clear of the bytes glibc writes when the block is freed (its links at the front, the next
  // block's header at the back).
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + 64 + page - 1) & ~(page - 1);
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(begin + usable) - 64) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  return true;
}

}  // namespace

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

void HeapRelease::giveBackFreePages() {
  // The large free blocks, largest first, then the free part of the heap's top: each taken as an
  // allocation (glibc answers a request of a free block's size with that block), its pages given
  // back while the lock is free, and held until the end so that the next step finds the next one.
  std::vector<void*> taken;
  taken.reserve(kMostSteps);
  bool stepping = true;
  while (stepping && int(taken.size()) < kMostSteps) {
    const std::size_t largest = largestFreeBlockInBins();
    if (largest < kSmallestStep) break;
    const void* const breakBefore = sbrk(0);
    // glibc's block of `largest` bytes, header included, answers a request this much smaller.
    void* block = std::malloc(std::min(largest, kLargestStep) - sizeof(std::size_t));
    // A heap grown for it was not given a free block (another thread took it): no more steps.
    stepping = takenFromTheHeap(block) && sbrk(0) == breakBefore;
    taken.push_back(block);
  }
  while (stepping && int(taken.size()) < kMostSteps) {
    const std::size_t top = mallinfo2().keepcost;
    if (top < kSmallestStep + kTopMargin) break;
    void* block = std::malloc(std::min(top - kTopMargin, kLargestStep));
    stepping = takenFromTheHeap(block);
    taken.push_back(block);
  }
  for (void* block : taken) std::free(block);
  // The rest: the small holes, the top beyond glibc's pad. The pages given back above are walked
  // again, but none of them is resident any more.
  malloc_trim(0);
}
