#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// The memory of this process and of the processes it started (a browser's renderer, GPU and zygote
// processes, and theirs), leaving out the subtrees of the pids it is told to leave out (a server or
// sound daemon of the benchmark's own, which are not the program measured).
//
// Read from /proc with buffers on the stack and no allocation, so a thread may sample it while the
// program under measure runs without adding an allocator arena of its own to what it measures.
namespace ProcessTreeMemory {

inline constexpr int kMostProcesses = 4096;

// Reads a whole small /proc file into `buffer` (NUL-terminated); the bytes read, or -1.
inline int readSmallFile(const char* path, char* buffer, int size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  int total = 0;
  for (int got; total < size - 1 && (got = int(::read(fd, buffer + total, size_t(size - 1 - total)))) > 0;) total += got;
  ::close(fd);
  buffer[total] = '\0';
  return total;
}

// The value in kB of the line that starts with `key` ("Pss:", "VmHWM:"), or -1.
inline long fieldKiB(const char* path, const char* key) {
  char text[4096];
  if (readSmallFile(path, text, sizeof text) < 0) return -1;
  const size_t keyLength = std::strlen(key);
  for (const char* line = text; line && *line; line = std::strchr(line, '\n') ? std::strchr(line, '\n') + 1 : nullptr)
    if (std::strncmp(line, key, keyLength) == 0) return std::strtol(line + keyLength, nullptr, 10);
  return -1;
}

// This process's own figure of /proc/self/status (`key` as "VmRSS:", "VmHWM:") in MiB; negative when
// it cannot be read.
inline double statusMiB(const char* key) { return double(fieldKiB("/proc/self/status", key)) / 1024.0; }

// The parent of `pid`, or -1 when it is gone.
inline pid_t parentOf(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
  char text[1024];
  if (readSmallFile(path, text, sizeof text) <= 0) return -1;
  // "pid (name) state ppid ...": the name may hold spaces and parentheses; the last ')' ends it.
  const char* close = std::strrchr(text, ')');
  if (!close) return -1;
  char state = 0;
  int parent = -1;
  return std::sscanf(close + 1, " %c %d", &state, &parent) == 2 ? pid_t(parent) : -1;
}

// This process and its descendants but those under `leftOut`, into `out`; answers how many.
inline int processTree(pid_t* out, int capacity, std::initializer_list<pid_t> leftOut) {
  static_assert(sizeof(pid_t) == 4);
  pid_t pids[kMostProcesses];
  pid_t parents[kMostProcesses];
  int count = 0;
  const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return 0;
  alignas(8) char entries[8192];
  for (long got; (got = ::syscall(SYS_getdents64, proc, entries, sizeof entries)) > 0;) {
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
      at += entry->d_reclen;
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (pid <= 0 || *end != '\0' || count == kMostProcesses) continue;
      pids[count] = pid_t(pid);
      parents[count] = parentOf(pid_t(pid));
      ++count;
    }
  }
  ::close(proc);
  int taken = 0;
  out[taken++] = ::getpid();
  // Breadth first from this process: each round adds the children of what was taken before.
  for (int next = 0; next < taken; ++next)
    for (int i = 0; i < count && taken < capacity; ++i) {
      if (parents[i] != out[next]) continue;
      bool skip = false;
      for (pid_t left : leftOut) skip = skip || pids[i] == left;
      if (!skip) out[taken++] = pids[i];
    }
  return taken;
}

// This process's resident size, and the anonymous memory of its descendants (each page they share, as
// a zygote's children do, divided among them), in MiB. The descendants' file pages are left out: they
// are the libraries and fonts this process maps too (Chromium's, Qt's), which its own resident size
// counts already and which other programs on the machine may share, so that a proportional share of
// them would move with whatever else runs.
inline double treeMiB(std::initializer_list<pid_t> leftOut, int* processesOUT = nullptr) {
  pid_t tree[256];
  const int count = processTree(tree, 256, leftOut);
  long kib = fieldKiB("/proc/self/status", "VmRSS:");
  for (int i = 1; i < count; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/smaps_rollup", int(tree[i]));
    const long anonymous = fieldKiB(path, "Pss_Anon:");
    if (anonymous > 0) kib += anonymous;
  }
  if (processesOUT) *processesOUT = count;
  return double(kib) / 1024.0;
}

}  // namespace ProcessTreeMemory
