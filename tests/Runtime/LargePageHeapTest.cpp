#include "Platform/Runtime/LargePageHeap.h"
#include "support/FreedHeapTop/FreedHeapTop.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// The kernel's flags of the mapping that holds `address` ("hg": large pages asked for).
QByteArray flagsOfMappingAt(const void* address) {
  QFile maps(QStringLiteral("/proc/self/smaps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QList<QByteArray> range = line.split(' ').value(0).split('-');
    bool startOk = false, endOk = false;
    if (range.size() == 2) {
      const std::uintptr_t start = range[0].toULongLong(&startOk, 16), end = range[1].toULongLong(&endOk, 16);
      if (startOk && endOk) inside = start <= at && at < end;
    }
    if (inside && line.startsWith("VmFlags:")) return line.mid(8).trimmed();
  }
  return {};
}

#endif

}  // namespace

// The marked range is heap the program's next small blocks come from, and the kernel holds it as
// asked. Under a sanitizer the allocator is not glibc's heap and nothing is marked.
TEST(LargePageHeap, TheNextSmallBlocksComeFromHeapMarkedForLargePages) {
  const LargePageHeap::Range range = LargePageHeap::adviseHeap();
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_TRUE(range.isEmpty());
#else
  ASSERT_FALSE(range.isEmpty());
  EXPECT_EQ(std::size_t(range.end - range.begin), LargePageHeap::kReservedBytes - (std::size_t(2) << 20));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(range.begin) % (std::uintptr_t(2) << 20), 0u);
  EXPECT_TRUE(flagsOfMappingAt(range.begin).split(' ').contains("hg")) << flagsOfMappingAt(range.begin).constData();
  std::vector<void*> blocks;
  for (int i = 0; i < 20000; ++i) blocks.push_back(std::malloc(200));
  const char* last = static_cast<const char*>(blocks.back());
  EXPECT_TRUE(last >= range.begin && last < range.end);
  for (void* block : blocks) std::free(block);
#endif
}

// After start-up the reserve is over: heap that grew and was freed again at the top goes back to the
// system, whether the main thread or another thread (with a heap of its own) used it. With the reserve
// kept, both stayed resident for the rest of the run.
TEST(LargePageHeap, AfterTheReserveEndsAFreedHeapTopGoesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in quarantine";
#else
  LargePageHeap::adviseHeap();
  LargePageHeap::endReserve();
  constexpr std::size_t kUsed = std::size_t(40) << 20;
  const std::vector<std::pair<const char*, std::function<qint64()>>> users = {
      {"the main thread", [] { return residentGrowthOverAFreedHeapTop(kUsed); }},
      {"another thread",
       [] {
         qint64 growth = 0;
         std::thread([&growth] { growth = residentGrowthOverAFreedHeapTop(kUsed); }).join();
         return growth;
       }},
  };
  for (const auto& [who, use] : users) {
    const qint64 growth = use();
    EXPECT_LT(growth, qint64(kUsed / 5)) << who << ": " << growth / 1024 << " KiB more resident";
  }
#endif
}
