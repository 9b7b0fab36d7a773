#include "FileCommitCalls.h"

#include <array>
#include <atomic>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace FileCommitCallsState {

std::atomic<bool> counting{false};
// The thread whose calls count, by the kernel's id: a writer cloned into this process's memory has
// an id of its own but shares the thread-local state of the thread that cloned it, so only gettid
// tells the two apart. Another thread's write (a log line, a worker's file) must neither move the
// kill index nor, reaching it, kill this process instead of the writer.
std::atomic<long> writer{0};
std::atomic<long> calls{0};
std::atomic<long> killAt{-1};
// Fixed room: the counting functions run inside write(2) and must not allocate.
std::array<long, 256> renameCalls{};
std::atomic<size_t> renameCount{0};

enum class Call { Other, Rename };

void count(Call kind) {
  if (!counting.load(std::memory_order_relaxed)) return;
  if (::syscall(SYS_gettid) != writer.load(std::memory_order_relaxed)) return;
  const long call = calls.fetch_add(1);
  // The process by its own id: raise() would name the thread, which a writer sharing this
  // process's memory takes for this process's.
  if (call == killAt.load()) ::syscall(SYS_kill, ::syscall(SYS_getpid), SIGKILL);
  if (kind == Call::Rename) {
    const size_t at = renameCount.fetch_add(1);
    if (at < renameCalls.size()) renameCalls[at] = call;
  }
}

// The C library's own definition of `name`, the one this executable's hides.
template <class Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace FileCommitCallsState

using namespace FileCommitCallsState;

void FileCommitCalls::startCounting() {
  writer = ::syscall(SYS_gettid);
  calls = 0;
  renameCount = 0;
  killAt = -1;
  counting = true;
}

long FileCommitCalls::counted() { return calls; }

std::vector<long> FileCommitCalls::renames() {
  const size_t count = std::min(renameCount.load(), renameCalls.size());
  return std::vector<long>(renameCalls.begin(), renameCalls.begin() + long(count));
}

void FileCommitCalls::stopCounting() {
  counting = false;
  killAt = -1;
}

void FileCommitCalls::killBeforeCall(long call) {
  startCounting();
  killAt = call;
}

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  count(Call::Other);
  return real(fd, buffer, size);
}

int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  count(Call::Other);
  return real(fd);
}

int fdatasync(int fd) {
  static const auto real = next<int (*)(int)>("fdatasync");
  count(Call::Other);
  return real(fd);
}

int linkat(int oldDirectory, const char* oldPath, int newDirectory, const char* newPath, int flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  count(Call::Other);
  return real(oldDirectory, oldPath, newDirectory, newPath, flags);
}

int rename(const char* oldPath, const char* newPath) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  count(Call::Rename);
  return real(oldPath, newPath);
}

int renameat(int oldDirectory, const char* oldPath, int newDirectory, const char* newPath) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  count(Call::Rename);
  return real(oldDirectory, oldPath, newDirectory, newPath);
}

int renameat2(int oldDirectory, const char* oldPath, int newDirectory, const char* newPath, unsigned flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  count(Call::Rename);
  return real(oldDirectory, oldPath, newDirectory, newPath, flags);
}

}  // extern "C"
