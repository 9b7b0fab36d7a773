#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/Runtime/HeapRelease.h"
#include "support/FreedHeapTop/FreedHeapTop.h"
#include "support/TestEnvironment.h"

#include "MadviseCalls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// The child process below measures with its heap as this variable says: "defaults" (glibc's own,
// no mallopt call) or "client" (as the client's main leaves it once start-up is over). It prints
// each figure on a line of its own: this prefix, the figure's name, its value.
const char* const kChildHeap = "LARGE_PAGE_HEAP_CHILD";
const char* const kChildLinePrefix = "large page heap child: ";

// The sizes of large blocks the client decodes and drops again and again, from a 750 x 750 picture
// (2 MiB) through a 1280 x 960 one (4.7 MiB) and a camera photo (12 MiB) to a full-screen picture
// of a large screen at scale 2 (24 MiB).
constexpr std::size_t kLargeBlockSizes[] = {std::size_t(2) << 20, std::size_t(1280) * 960 * 4, std::size_t(12) << 20,
                                            std::size_t(24) << 20};
constexpr int kRoundsPerSize = 12;

// The minor page faults the calling thread takes for rounds of blocks of each size in turn, each
// allocated, written through and freed, as a picture decoded and dropped again and again.
std::vector<long> faultsOfLargeBlocksOnThisThread() {
  const auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
  };
  std::vector<long> faulted;
  for (const std::size_t size : kLargeBlockSizes) {
    const long before = faults();
    for (int round = 0; round < kRoundsPerSize; ++round) {
      auto* block = static_cast<char*>(std::malloc(size));
      std::memset(block, round, size);
      // The block escapes to the compiler, which may then not drop it with its writes.
      asm volatile("" : : "r"(block) : "memory");
      std::free(block);
    }
    faulted.push_back(faults() - before);
  }
  return faulted;
}

// A screen of pictures decoded on the image loader's workers: each worker decodes pictures of 1.5 to
// 4 MiB one after another, and between them makes small objects that outlive the pictures (a cell's
// text, a cache entry), so each picture's block lies below live ones in the heap it came from. Then the
// screen goes: the workers free their pictures, the small objects stay. Answers the picture bytes
// freed and how much the process's resident size fell from before the frees to after a release.
constexpr int kPictureWorkers = 4;
constexpr int kPicturesPerWorker = 8;
struct FreedPictures {
  qint64 freedBytes = 0;
  qint64 residentFallBytes = 0;
};
FreedPictures pictureScreenGoneAndReleased() {
  std::latch allDecoded(kPictureWorkers + 1), screenGone(1), allFreed(kPictureWorkers);
  std::vector<std::thread> workers;
  std::atomic<qint64> freed{0};
  std::vector<std::vector<void*>> smallObjects(kPictureWorkers);
  for (int w = 0; w < kPictureWorkers; ++w) {
    workers.emplace_back([&, w] {
      std::vector<void*> pictures;
      for (int i = 0; i < kPicturesPerWorker; ++i) {
        const std::size_t size = (std::size_t(3) << 19) + std::size_t((w * kPicturesPerWorker + i) % 6) * (std::size_t(1) << 19);
        pictures.push_back(std::malloc(size));
        std::memset(pictures.back(), i, size);
        freed += qint64(size);
        for (int k = 0; k < 16; ++k) {
          smallObjects[std::size_t(w)].push_back(std::malloc(512));
          std::memset(smallObjects[std::size_t(w)].back(), k, 512);
        }
      }
      allDecoded.arrive_and_wait();
      screenGone.wait();
      for (void* picture : pictures) std::free(picture);
      allFreed.count_down();
    });
  }
  allDecoded.arrive_and_wait();
  const qint64 before = residentBytes();
  screenGone.count_down();
  allFreed.wait();
  HeapRelease::giveBackFreePages();
  const qint64 after = residentBytes();
  for (std::thread& worker : workers) worker.join();
  for (const auto& objects : smallObjects)
    for (void* object : objects) std::free(object);
  return {freed.load(), before - after};
}

// How much of the picture blocks that many threads allocated, wrote through and freed stays
// resident after a release: every thread holds its block until all have one (as the image loader's
// workers decode side by side), then frees it and ends. A thread with a heap of its own leaves its
// block at that heap's top, which no release reaches.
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
  HeapRelease::giveBackFreePages();
  return residentBytes() - before;
}

// The release as the client runs it, on a worker, over a screen's pictures freed below the scaled
// copies that stay, while the main thread allocates from the heap during each of the release's own
// steps (MadviseCalls: what it gives back outside the heap's lock). A step that held the heap keeps
// the main thread's allocation waiting until it is over: the step gives up on it after the hang
// guard's wait and is counted as holding it.
constexpr int kSteppedPictures = 8;
constexpr std::size_t kSteppedPicture = std::size_t(1280) * 960 * 4;
constexpr std::size_t kScaledCopy = std::size_t(512) << 10;
// Larger than any thread's own cache of small blocks, so taken from the heap under its lock. Kept
// until the release is over: a block freed during it would be one more for it to step through.
constexpr std::size_t kAllocationDuringAStep = std::size_t(64) << 10;
struct ReleaseSteps {
  int steps = 0;
  qint64 bytes = 0;
  qint64 largestStep = 0;
  int heldTheHeap = 0;
};
void* writtenBlock(std::size_t size) {
  auto* block = static_cast<char*>(std::malloc(size));
  std::memset(block, 1, size);
  return block;
}
ReleaseSteps releaseStepsWhileTheMainThreadAllocates() {
  std::vector<void*> pictures, copies;
  for (int i = 0; i < kSteppedPictures; ++i) {
    pictures.push_back(writtenBlock(kSteppedPicture));
    copies.push_back(writtenBlock(kScaledCopy));
  }
  for (void* picture : pictures) std::free(picture);
  std::mutex lock;
  std::condition_variable changed;
  int asked = 0, allocated = 0;
  bool released = false;
  ReleaseSteps steps;
  std::thread worker([&] {
    MadviseCalls::watchThisThread([&](std::size_t bytes) {
      std::unique_lock guard(lock);
      ++steps.steps;
      steps.bytes += qint64(bytes);
      steps.largestStep = std::max(steps.largestStep, qint64(bytes));
      const int step = ++asked;
      changed.notify_all();
      if (!changed.wait_for(guard, std::chrono::milliseconds(TestEnvironment::kHungAfterMs), [&] { return allocated >= step; }))
        ++steps.heldTheHeap;
    });
    HeapRelease::giveBackFreePages();
    MadviseCalls::stopWatching();
    std::lock_guard guard(lock);
    released = true;
    changed.notify_all();
  });
  std::vector<void*> allocatedDuringSteps;
  for (std::unique_lock guard(lock);;) {
    changed.wait(guard, [&] { return released || allocated < asked; });
    if (allocated == asked) break;
    guard.unlock();
    allocatedDuringSteps.push_back(writtenBlock(kAllocationDuringAStep));
    guard.lock();
    ++allocated;
    changed.notify_all();
  }
  worker.join();
  for (void* block : allocatedDuringSteps) std::free(block);
  for (void* copy : copies) std::free(copy);
  return steps;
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
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_TRUE(LargePageHeap::adviseHeap().isEmpty());
#else
  const LargePageHeap::Range range = LargePageHeap::adviseHeap();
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

// Heap that grew and was freed again at the top goes back to the system: beyond the trim threshold
// (33 MiB) as it is freed, under it at the next release, whether the main thread or another used it.
// With glibc's own threshold, 64 MiB by then, 40 MiB stayed resident; with a heap for the other
// thread, its top stayed whatever the release (glibc's release does not reach a thread's heap's top).
TEST(LargePageHeap, AFreedHeapTopGoesBackBeyondTheTrimThresholdOrAtARelease) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in quarantine";
#else
  LargePageHeap::adviseHeap();
  LargePageHeap::endReserve();
  struct Case {
    const char* who;
    std::size_t used;
    std::function<void(std::size_t)> use;
    bool release;
  };
  const auto onMainThread = [](std::size_t used) { residentGrowthOverAFreedHeapTop(used); };
  const auto onAnotherThread = [](std::size_t used) { std::thread([used] { residentGrowthOverAFreedHeapTop(used); }).join(); };
  const Case cases[] = {
      {"the main thread, beyond the threshold", std::size_t(40) << 20, onMainThread, false},
      {"another thread, beyond the threshold", std::size_t(40) << 20, onAnotherThread, false},
      {"the main thread, under the threshold, at a release", std::size_t(24) << 20, onMainThread, true},
      {"another thread, under the threshold, at a release", std::size_t(24) << 20, onAnotherThread, true},
  };
  for (const Case& c : cases) {
    const qint64 before = residentBytes();
    c.use(c.used);
    if (c.release) HeapRelease::giveBackFreePages();
    const qint64 growth = residentBytes() - before;
    EXPECT_LT(growth, qint64(c.used / 5)) << c.who << ": " << growth / 1024 << " KiB more resident";
  }
#endif
}

// Started only by the tests below, in a process of its own (the thresholds adviseHeap raises last
// for the process): prints what many threads freeing picture blocks left resident after a release
// ("kept"), the faults of the large blocks of each size on the main thread ("main0" to "main3") and
// on another one, a decoder's ("thread0" to "thread3"), then the picture bytes a screen's workers
// freed ("freed") and how much resident fell by the release after ("fell"); as the client, then the
// release's own steps while the main thread allocates: how many ("steps"), the bytes they gave
// back ("stepped"), the largest ("largest") and how many held the heap ("held").
TEST(LargePageHeap, ChildMeasuresLargeBlocks) {
  const QByteArray heap = qgetenv(kChildHeap);
  if (heap.isEmpty()) GTEST_SKIP() << "started by the tests of large blocks after the reserve";
  if (heap == "client") {
    const LargePageHeap::Range reserve = LargePageHeap::adviseHeap();
    std::printf("%sreserve %lld\n", kChildLinePrefix, qint64(reserve.end - reserve.begin));
    LargePageHeap::endReserve();
  }
  // First, on heaps nothing else has used yet.
  const qint64 kept = residentKeptByThreadsFreeingPictureBlocks();
  std::vector<long> onAnotherThread;
  const std::vector<long> onMainThread = faultsOfLargeBlocksOnThisThread();
  std::thread([&onAnotherThread] { onAnotherThread = faultsOfLargeBlocksOnThisThread(); }).join();
  for (std::size_t size = 0; size < onMainThread.size(); ++size) {
    std::printf("%smain%zu %ld\n", kChildLinePrefix, size, onMainThread[size]);
    std::printf("%sthread%zu %ld\n", kChildLinePrefix, size, onAnotherThread[size]);
  }
  std::printf("%skept %lld\n", kChildLinePrefix, kept);
  const FreedPictures pictures = pictureScreenGoneAndReleased();
  std::printf("%sfreed %lld\n%sfell %lld\n", kChildLinePrefix, pictures.freedBytes, kChildLinePrefix, pictures.residentFallBytes);
  if (heap == "client") {
    const ReleaseSteps release = releaseStepsWhileTheMainThreadAllocates();
    std::printf("%ssteps %d\n%sstepped %lld\n%slargest %lld\n%sheld %d\n", kChildLinePrefix, release.steps, kChildLinePrefix,
                release.bytes, kChildLinePrefix, release.largestStep, kChildLinePrefix, release.heldTheHeap);
  }
  std::fflush(stdout);
}

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// The figures a child with its heap as `heap` prints; none when it did not finish.
// `settings` are further variables of its environment.
QMap<QByteArray, qint64> measuredInAChild(const char* heap, const QMap<QString, QString>& settings = {}) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildHeap), QString::fromLatin1(heap));
  for (auto setting = settings.begin(); setting != settings.end(); ++setting) environment.insert(setting.key(), setting.value());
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

// The client-heap child's figures, and the defaults child's, each measured once for the tests
// that read them.
const QMap<QByteArray, qint64>& measuredAsTheClient() {
  static const QMap<QByteArray, qint64> figures = measuredInAChild("client");
  return figures;
}
const QMap<QByteArray, qint64>& measuredAtDefaults() {
  static const QMap<QByteArray, qint64> figures = measuredInAChild("defaults");
  return figures;
}
#endif

}  // namespace

// A large block decoded and freed again and again is no dearer than in a process left at glibc's
// defaults, which raise their mapping threshold to the blocks freed and reuse the heap, at every size
// up to a full-screen picture's 24 MiB, on the main thread and on a decoder's. With the thresholds
// set by hand (blocks to 4 MiB and 64 KiB from the heap), a 4.7 MiB block or larger was a fresh
// mapping each round, every page faulted in afresh (on a virtual machine each fault is a trap to the
// host).
TEST(LargePageHeap, LargeBlocksCostNoMorePageFaultsThanAtGlibcsDefaults) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64>& atDefaults = measuredAtDefaults();
  const QMap<QByteArray, qint64>& asTheClient = measuredAsTheClient();
  for (std::size_t size = 0; size < std::size(kLargeBlockSizes); ++size) {
    for (const auto& [who, thread] : {std::pair{"main", "the main thread"}, std::pair{"thread", "another thread"}}) {
      const QByteArray key = who + QByteArray::number(qulonglong(size));
      const QString row = QStringLiteral("%1, blocks of %2 KiB").arg(QLatin1String(thread)).arg(kLargeBlockSizes[size] >> 10);
      // At glibc's defaults the first block's pages fault in: a count of none there is no count. As the
      // client, another thread may fault none, reusing what the main thread's rounds left at the
      // shared heap's top.
      ASSERT_GT(atDefaults.value(key), 0) << qPrintable(row) << ": the child at glibc's defaults counted nothing";
      ASSERT_TRUE(asTheClient.contains(key)) << qPrintable(row) << ": the child as the client did not finish";
      // A tenth for the faults either side takes beside the blocks (the thread's stack, the counter's own).
      EXPECT_LE(asTheClient.value(key), atDefaults.value(key) + atDefaults.value(key) / 10)
          << qPrintable(row) << ": " << asTheClient.value(key) << " faults as the client, " << atDefaults.value(key)
          << " at glibc's defaults";
    }
  }
#endif
}

// glibc's thresholds given in the environment (MALLOC_MMAP_THRESHOLD_, MALLOC_TRIM_THRESHOLD_, here
// at glibc's own first values) stop their sliding: the client's heap still holds its whole reserve
// on large pages, and a large block decoded again and again is still no dearer than at glibc's
// defaults. When the thresholds were raised by freeing a mapped block, the reserve's blocks were
// mapped apart (an empty range) and every picture a fresh mapping.
TEST(LargePageHeap, ThresholdsGivenInTheEnvironmentLeaveTheReserveAndLargeBlocksOnTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64> asTheClient = measuredInAChild(
      "client", {{QStringLiteral("MALLOC_MMAP_THRESHOLD_"), QStringLiteral("131072")},
                 {QStringLiteral("MALLOC_TRIM_THRESHOLD_"), QStringLiteral("131072")}});
  ASSERT_TRUE(asTheClient.contains("fell")) << "the child did not finish";
  EXPECT_EQ(asTheClient.value("reserve"), qint64(LargePageHeap::kReservedBytes - (std::size_t(2) << 20)));
  const QMap<QByteArray, qint64>& atDefaults = measuredAtDefaults();
  for (std::size_t size = 0; size < std::size(kLargeBlockSizes); ++size) {
    const QByteArray key = "main" + QByteArray::number(qulonglong(size));
    ASSERT_GT(atDefaults.value(key), 0) << "the child at glibc's defaults counted nothing";
    EXPECT_LE(asTheClient.value(key), atDefaults.value(key) + atDefaults.value(key) / 10)
        << "blocks of " << (kLargeBlockSizes[size] >> 10) << " KiB: " << asTheClient.value(key)
        << " faults as the client, " << atDefaults.value(key) << " at glibc's defaults";
  }
#endif
}

// Pictures the image loader's workers freed below small objects that stay are holes no trim
// threshold reaches; the release gives their pages back: resident falls by most of what was freed.
// With the thresholds set by hand and no release, the holes stayed resident for the rest of the run.
TEST(LargePageHeap, PicturesFreedOnWorkersBelowLiveSmallBlocksGoBackAtARelease) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64>& asTheClient = measuredAsTheClient();
  ASSERT_TRUE(asTheClient.contains("fell")) << "the child did not finish";
  ASSERT_GT(asTheClient.value("freed"), 0);
  EXPECT_GE(asTheClient.value("fell"), asTheClient.value("freed") * 3 / 4)
      << "resident fell by " << asTheClient.value("fell") / 1024 << " KiB of " << asTheClient.value("freed") / 1024
      << " KiB of pictures freed";
#endif
}

// The release gives the pages of the blocks freed below live ones back itself, a block (16 MiB at
// most) a step, with the heap's lock free meanwhile: the main thread allocates from the heap during
// every step. A plain malloc_trim gives them back inside the lock, which every thread's allocation
// then waits on for the whole release (a scroll's frames: docs/startup.md), and none of them comes
// here.
TEST(LargePageHeap, TheReleaseGivesBackFreedPicturesAStepAtATimeWithTheHeapFreeMeanwhile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64>& asTheClient = measuredAsTheClient();
  ASSERT_TRUE(asTheClient.contains("held")) << "the child did not finish";
  EXPECT_LE(asTheClient.value("largest"), qint64(16) << 20) << "a step gives back 16 MiB at most";
  EXPECT_GE(asTheClient.value("stepped"), qint64(kSteppedPictures * kSteppedPicture * 3 / 4))
      << asTheClient.value("stepped") / 1024 << " KiB given back by the release's steps of "
      << kSteppedPictures * kSteppedPicture / 1024 << " KiB of pictures freed";
  EXPECT_EQ(asTheClient.value("held"), 0) << "steps during which the main thread could not allocate";
#endif
}

// Sixteen threads that each decoded a picture side by side and freed it leave few of the blocks
// resident after a release. With a heap for every thread, or four, each heap kept the blocks freed
// at its top (under the trim threshold, out of the release's reach): up to all 16 (33 MB).
TEST(LargePageHeap, ManyThreadsKeepFewOfTheirFreedPictureBlocksAfterARelease) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
  const QMap<QByteArray, qint64>& asTheClient = measuredAsTheClient();
  ASSERT_TRUE(asTheClient.contains("kept")) << "the child did not finish";
  EXPECT_LT(asTheClient.value("kept"), qint64(2 * kPictureBlock))
      << asTheClient.value("kept") / 1024 << " KiB kept after " << kPictureThreads << " threads freed their blocks";
#endif
}
