/*
 * Defines madvise in the executable itself, so a call bound to it passes a per-thread hook before
 * it goes on to the system.
 */
#include "MadviseCalls.h"

#include <dlfcn.h>
#include <sys/mman.h>

namespace {
// Per thread: only the thread that watches runs the watcher.
thread_local std::function<void(std::size_t)>* madviseWatcher = nullptr;
}  // namespace

void MadviseCalls::watchThisThread(std::function<void(std::size_t bytes)> before) {
  stopWatching();
  madviseWatcher = new std::function<void(std::size_t)>(std::move(before));
}

void MadviseCalls::stopWatching() {
  delete madviseWatcher;
  madviseWatcher = nullptr;
}

extern "C" int madvise(void* address, std::size_t length, int advice) {
  // RTLD_NEXT looks past this definition; finding this one again would recurse without end.
  static const auto real = reinterpret_cast<int (*)(void*, std::size_t, int)>(::dlsym(RTLD_NEXT, "madvise"));
  if (madviseWatcher && advice == MADV_DONTNEED) (*madviseWatcher)(length);
  return real(address, length, advice);
}
