#pragma once

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

// The process's resident size now, in bytes.
inline qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return statm.readAll().split(' ').value(1).toLongLong() * qint64(sysconf(_SC_PAGESIZE));
}

// How much of a heap top that grew and was freed again stays resident: fills `bytes` of heap on the
// calling thread in blocks small enough to come from its heap's top (not mapped apart), writes every
// page, frees them newest first, and answers how much the process's resident size grew meanwhile
// (negative when it shrank). A heap that gives its top back answers far less than `bytes`.
inline qint64 residentGrowthOverAFreedHeapTop(std::size_t bytes) {
  const qint64 before = residentBytes();
  constexpr std::size_t kBlock = 4000;
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock);
  for (std::size_t i = 0; i < bytes / kBlock; ++i) {
    blocks.push_back(std::malloc(kBlock));
    std::memset(blocks.back(), 1, kBlock);
  }
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
  return residentBytes() - before;
}
