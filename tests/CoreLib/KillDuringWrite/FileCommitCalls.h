#pragma once

#include <vector>

// The C library calls by which the app writes a file and commits it (write, fsync, fdatasync,
// linkat, rename, renameat, renameat2), counted as the writing thread makes them, so that a kill test can
// kill a writer just before any one of them: after its data is written or not, synced or not, the
// new file linked beside the old one or not, renamed over it or not. This executable's own
// definitions of those functions count, then call the library's.
namespace FileCommitCalls {

// From now on counts the calling thread's calls, from 0, and remembers which were renames; what
// other threads call meanwhile is not counted.
void startCounting();
// The calls counted so far, and the numbers of those that were renames.
long counted();
std::vector<long> renames();
// From now on kills the calling process (SIGKILL) as it is about to make call number `call` of the
// calling thread, counted from 0 now: that call never runs.
void killBeforeCall(long call);
void stopCounting();

}  // namespace FileCommitCalls
