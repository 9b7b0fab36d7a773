#include "Platform/Runtime/LargePageHeap.h"
#include "support/FreedHeapTop/FreedHeapTop.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// The child process below measures with its heap as this variable says: "defaults" (glibc's own,
// no mallopt call) or "client" (as the client's main leaves it once start-up is over). It prints
// each figure on a line of its own: this prefix, the figure's name, its value.
const char* const kChildHeap = "LARGE_PAGE_HEAP_CHILD";
const char* const kChildLinePrefix = "large page heap child: ";

// The minor page faults the calling thread takes for rounds of blocks of 2 to 4 MiB, each allocated,
// written through and freed, as a picture decoded and dropped again and again: decoded pictures, a
// screen at scale 2 (750 x 1334 pixels of 4 bytes) and a network read of 4 MiB with its header.
long faultsOfLargeBlocksOnThisThread() {
  constexpr std::size_t kSizes[] = {std::size_t(2) << 20, std::size_t(5) << 19, std::size_t(3) << 20,
                                    std::size_t(7) << 19, std::size_t(750) * 1334 * 4, (std::size_t(4) << 20) + 24};
  constexpr int kRounds = 36;
  const auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
  };
  const long before = faults();
  for (int round = 0; round < kRounds; ++round) {
    const std::size_t size = kSizes[round % std::size(kSizes)];
    auto* block = static_cast<char*>(std::malloc(size));
    std::memset(block, round, size);
    // The block escapes to the compiler, which may then not drop it with its writes.
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
  }
  return faults() - before;
}

// How much of the picture blocks that many threads allocated, wrote through and freed stays
// resident: every thread holds its block until all have one (as the image loader's workers decode
// side by side), then frees it and ends. A thread with a heap of its own leaves its block at that
// heap's top, below the trim threshold, kept for reuse.
constexpr int kPictureThreads = 16;
constexpr std::size_t kPictureBlock = std::size_t(750) * 750 * 4;
qint64 residentKeptByThreadsFreeingPictureBlocks() {
  const qint64 before = residentBytes();
  std::latch allHoldTheirs(kPictureThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kPictureThreads; ++i) {
    threads.emplace_back([&allHoldTheirs, i] {
      auto* block = static_cast<char*>(std::malloc(kPictureBlock));
      std::memset(block, i, kPictureBlock);
      allHoldTheirs.arrive_and_wait();
      std::free(block);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return residentBytes() - before;
}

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

// Started only by the tests below, in a process of its own (a mallopt call lasts for the process):
// prints the faults of the large blocks on the main thread ("main") and on another one, a
// decoder's ("thread"), then what many threads freeing picture blocks kept resident ("kept").
TEST(LargePageHeap, ChildMeasuresLargeBlocks) {
  const QByteArray heap = qgetenv(kChildHeap);
  if (heap.isEmpty()) GTEST_SKIP() << "started by the tests of large blocks after the reserve";
  if (heap == "client") {
    LargePageHeap::adviseHeap();
    LargePageHeap::endReserve();
  }
  qint64 onAnotherThread = 0;
  const qint64 onMainThread = faultsOfLargeBlocksOnThisThread();
  std::thread([&onAnotherThread] { onAnotherThread = faultsOfLargeBlocksOnThisThread(); }).join();
  const qint64 kept = residentKeptByThreadsFreeingPictureBlocks();
  for (const auto& [name, value] : {std::pair{"main", onMainThread}, std::pair{"thread", onAnotherThread}, std::pair{"kept", kept}})
    std::printf("%s%s %lld\n", kChildLinePrefix, name, value);
  std::fflush(stdout);
}

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// The figures a child with its heap as `heap` prints; none when it did not finish.
QMap<QByteArray, qint64> measuredInAChild(const char* heap) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildHeap), QString::fromLatin1(heap));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LargePageHeap.ChildMeasuresLargeBlocks")});
  QMap<QByteArray, qint64> figures;
  if (!child.waitForFinished(TestEnvironment::kHungAfterMs)) {
    child.kill();
    child.waitForFinished();
    return figures;
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (!line.startsWith(kChildLinePrefix)) continue;
    const QList<QByteArray> nameAndValue = line.mid(int(std::strlen(kChildLinePrefix))).split(' ');
    figures[nameAndValue.value(0)] = nameAndValue.value(1).toLongLong();
  }
  return figures;
}
#endif

}  // namespace

// After start-up a picture's block decoded and freed again and again is no dearer than in a process
// left at glibc's defaults, which raise their mapping threshold to the blocks freed and reuse the
// heap: with every block of 128 KiB and more mapped apart, each round faulted in every page afresh
// (5 times the faults on the main thread, 28 times on another; on a virtual machine each is a trap
// to the host).
TEST(LargePageHeap, AfterTheReserveEndsLargeBlocksCostNoMorePageFaultsThanAtGlibcsDefaults) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64> atDefaults = measuredInAChild("defaults");
  const QMap<QByteArray, qint64> asTheClient = measuredInAChild("client");
  for (const auto& [who, thread] : {std::pair{"main", "the main thread"}, std::pair{"thread", "another thread"}}) {
    // Writing the first block through faults its pages in on either side: a count of none is no count.
    ASSERT_GT(atDefaults.value(who), 0) << thread << ": the child at glibc's defaults counted nothing";
    ASSERT_GT(asTheClient.value(who), 0) << thread << ": the child as the client counted nothing";
    EXPECT_LE(asTheClient.value(who), 2 * atDefaults.value(who))
        << thread << ": " << asTheClient.value(who) << " faults as the client, " << atDefaults.value(who)
        << " at glibc's defaults";
  }
#endif
}

// Each heap keeps freed blocks for reuse, and the threads share a few heaps: sixteen threads that
// each decoded a picture side by side and freed it leave few of the blocks resident. With a heap for
// every thread each kept its own, 16 blocks (33 MB) for the rest of the run. The four heaps each keep
// what lies under their trim threshold (4.5 MiB, two blocks): how many of them the threads happened
// to use decides where between none and eight blocks a run ends (seen: -5 to 10 MB), so the bound
// is what four heaps can keep, with a block's room for the rest of the process.
TEST(LargePageHeap, AfterTheReserveManyThreadsKeepFewOfTheirFreedPictureBlocks) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64> asTheClient = measuredInAChild("client");
  ASSERT_TRUE(asTheClient.contains("kept")) << "the child did not finish";
  EXPECT_LT(asTheClient.value("kept"), qint64(9 * kPictureBlock))
      << asTheClient.value("kept") / 1024 << " KiB kept after " << kPictureThreads << " threads freed their blocks";
#endif
}
