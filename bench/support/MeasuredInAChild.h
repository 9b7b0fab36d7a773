#pragma once

#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

// Runs `measure` in a child forked from this process and answers what it measured, or a
// value-initialised Figures when the child did not answer whole or did not exit cleanly. For a
// setting that lasts for a process (the heap's, ClientHeap.h), so each side of a comparison has a
// process of its own; fork before Qt or any other thread starts. Figures is copied through a pipe
// as bytes, so it holds no pointers.
template <class Figures, class Measure>
Figures measuredInAChild(Measure measure) {
  static_assert(std::is_trivially_copyable_v<Figures>);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(pipeEnds[0]);
    const Figures figures = measure();
    const bool written = write(pipeEnds[1], &figures, sizeof figures) == ssize_t(sizeof figures);
    // Not taken down: what was measured has been sent.
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  Figures figures{};
  if (read(pipeEnds[0], &figures, sizeof figures) != ssize_t(sizeof figures)) figures = {};
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) figures = {};
  return figures;
}
