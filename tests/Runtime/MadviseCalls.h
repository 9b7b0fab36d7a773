#pragma once

#include <cstddef>
#include <functional>

// madvise as this executable's own code calls it (the heap's release among it): this executable's
// definition, which calls the C library's. The C library's own calls inside malloc_trim never come
// here, so what comes here is what the release gives back itself, outside the heap's lock.
namespace MadviseCalls {

// From now on each call of the calling thread that gives pages back (MADV_DONTNEED) first runs
// `before` with its length in bytes; calls of other threads run as they are.
void watchThisThread(std::function<void(std::size_t bytes)> before);
void stopWatching();

}  // namespace MadviseCalls
