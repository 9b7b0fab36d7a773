/*
 * Runs a write in a child process that shares the caller's memory and tells whether it was killed
 * before the chosen file call. The caller waits for the child, so what the write changed in memory
 * stays changed here, while its file work stops at the kill.
 */
#include "SharedMemoryWriter.h"

#include "FileCommitCalls.h"

#include <QtGlobal>

#include <cstddef>
#include <random>

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SHARED_MEMORY_WRITER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHARED_MEMORY_WRITER_ASAN 1
#endif
#endif
#ifdef SHARED_MEMORY_WRITER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace SharedMemoryWriterJob {

struct Job {
  const std::function<void()>* write;
  long killAt;
};

// Ends by the bare system call, since exit() would run exit handlers and flush stdio buffers in
// memory the parent still uses.
int run(void* argument) {
  const auto* job = static_cast<const Job*>(argument);
  FileCommitCalls::killBeforeCall(job->killAt);
  (*job->write)();
  ::syscall(SYS_exit, 5);  // the write ended before the call
  return 5;
}

constexpr size_t kStackSize = size_t(1) << 20;

}  // namespace SharedMemoryWriterJob

bool SharedMemoryWriter::runKilledBeforeCall(const std::function<void()>& write, long killAt) {
  using namespace SharedMemoryWriterJob;
  // Mapped once and reused by each call, so two calls must not overlap.
  static void* const stack =
      ::mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return false;
#ifdef SHARED_MEMORY_WRITER_ASAN
  // A killed writer's frames stay marked as its locals' guards; the next writer starts clean.
  __asan_unpoison_memory_region(stack, kStackSize);
#endif
  const UncheckedLeaks unchecked;  // the writer shares this thread's state, the leak check's too
  Job job{&write, killAt};
  // The stack grows downwards, so the child gets its top end. Without CLONE_FILES, descriptors the
  // child opens close with it.
  const pid_t pid = ::clone(run, static_cast<char*>(stack) + kStackSize, CLONE_VM | SIGCHLD, &job);
  int status = 0;
  // With 4 file calls, killAt 3 dies before the last one; killAt 4 is never reached, the child
  // exits with 5 and this is false.
  const bool killed = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // What killBeforeCall set in the child is set in this process too.
  FileCommitCalls::stopCounting();
  return killed;
}

SharedMemoryWriter::UncheckedLeaks::UncheckedLeaks() {
#ifdef SHARED_MEMORY_WRITER_ASAN
  __lsan_disable();
#endif
}

SharedMemoryWriter::UncheckedLeaks::~UncheckedLeaks() {
#ifdef SHARED_MEMORY_WRITER_ASAN
  __lsan_enable();
#endif
}

int SharedMemoryWriter::killsPerKind() {
  // A value that is not a number reads as 0.
  return qEnvironmentVariableIsSet("KILL_TEST_ARCHIVE_KILLS") ? qEnvironmentVariableIntValue("KILL_TEST_ARCHIVE_KILLS") : 200;
}

unsigned SharedMemoryWriter::killSeed() {
  return qEnvironmentVariableIsSet("KILL_TEST_SEED") ? unsigned(qEnvironmentVariableIntValue("KILL_TEST_SEED"))
                                                     : std::random_device{}();
}
