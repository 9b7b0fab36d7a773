#pragma once

#include <functional>

// Runs `write` in a process of its own that shares this process's memory (clone with CLONE_VM: no
// exec and no copy of the address space, so a kill costs about what a thread does, where a fork
// costs tens of milliseconds on a virtual machine), and kills that process just before file writing
// call `killAt` (FileCommitCalls). This process waits meanwhile, so the two never run at once. What
// the writer allocated and had not freed when it died stays allocated, and so does what it took a
// reference to: both are left out of leak checks (see UncheckedLeaks).
// True when the writer died so; false when it ended before the call.
namespace SharedMemoryWriter {

bool runKilledBeforeCall(const std::function<void()>& write, long killAt);

// For its lifetime, what this thread allocates is left out of the leak check at exit (where there
// is one): a killed writer's references keep what it shared with this process alive for good.
class UncheckedLeaks {
 public:
  UncheckedLeaks();
  ~UncheckedLeaks();
  UncheckedLeaks(const UncheckedLeaks&) = delete;
  UncheckedLeaks& operator=(const UncheckedLeaks&) = delete;
};

// The kills each kind of file gets: KILL_TEST_ARCHIVE_KILLS, else 200.
int killsPerKind();
// What places the kills: KILL_TEST_SEED, else a fresh seed (a failing run names it, to replay it).
unsigned killSeed();

}  // namespace SharedMemoryWriter
