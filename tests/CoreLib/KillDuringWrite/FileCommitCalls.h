#pragma once

#include <vector>

// The C library calls by which the app writes a file and commits it (write, fsync, fdatasync,
// linkat, rename, renameat, renameat2), counted as this process makes them, so that a kill test can
// kill a writer just before any one of them: after its data is written or not, synced or not, the
// new file linked beside the old one or not, renamed over it or not. This executable's own
// definitions of those functions count, then call the library's.
namespace FileCommitCalls {

// From now on counts the calls, from 0, and remembers which were renames.
void startCounting();
// The calls counted so far, and the numbers of those that were renames.
long counted();
std::vector<long> renames();
// From now on kills the calling process (SIGKILL) as it is about to make call number `call`, counted
// from 0 now: that call never runs.
void killBeforeCall(long call);
void stopCounting();

}  // namespace FileCommitCalls
