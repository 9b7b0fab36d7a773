// Filling 1,000 image views from the disk cache (memory cache empty: each picture is read, decoded on
// the worker pool, handed to the main thread and shown) against QImageReader decoding the same 1,000
// files on the same worker pool and keeping the pictures, nothing else, in the same run (medians of
// five repetitions, the sides' repetitions in a random order; target at most 1.3). Then the memory
// the memory cache holds after 10,000 distinct pictures went through the loader, against its limit
// (at most all of it).
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/GeneratedPicture.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RunEventLoopUntil.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kViews = 1000;
constexpr int kDistinctPictures = 10000;

QString gFolder;
std::vector<QUrl> gUrls;        // the 1,000 addresses whose files the disk cache holds
std::vector<QString> gPaths;    // the same files


void BM_FillImageViewsFromDiskCache(benchmark::State& state) {
  auto loader = std::make_shared<RemoteImageLoader>(nullptr, gFolder);
  ImageLoaderRegistry::setDefault(loader);
  std::vector<std::unique_ptr<ImageView>> views;
  for (int i = 0; i < kViews; ++i) views.push_back(std::make_unique<ImageView>());
  for (auto _ : state) {
    state.PauseTiming();
    loader->memoryCache().removeAll();
    for (auto& view : views) view->setImage(QImage());
    state.ResumeTiming();
    int shown = 0;
    for (int i = 0; i < kViews; ++i)
      views[static_cast<size_t>(i)]->setImageWithURL(gUrls[static_cast<size_t>(i)], {},
                                                     [&shown](const QImage& image, const ImageLoadError&) {
                                                       if (!image.isNull()) ++shown;
                                                     });
    if (!runEventLoopUntil([&] { return shown == kViews; })) {
      state.SkipWithError("the views did not show their pictures");
      break;
    }
  }
  if (std::any_of(views.begin(), views.end(), [](const auto& view) { return view->image().isNull(); }))
    state.SkipWithError("a view holds no picture");
  ImageLoaderRegistry::setDefault(nullptr);
}

// The baseline keeps what it decoded until the round ends, as the views keep their pictures.
void BM_QImageReaderOnTheSamePool(benchmark::State& state) {
  std::vector<QImage> decoded(gPaths.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(decoded.begin(), decoded.end(), QImage());
    state.ResumeTiming();
    for (size_t i = 0; i < gPaths.size(); ++i)
      GlobalQueue::async([path = gPaths[i], slot = &decoded[i]] {
        QImageReader reader(path);
        reader.read(slot);
      });
    GlobalQueue::waitForIdle();
  }
  if (std::any_of(decoded.begin(), decoded.end(), [](const QImage& image) { return image.isNull(); }))
    state.SkipWithError("a file did not decode");
}

void BM_QImageReaderOnOneThread(benchmark::State& state) {
  std::vector<QImage> decoded(gPaths.size());
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(decoded.begin(), decoded.end(), QImage());
    state.ResumeTiming();
    for (size_t i = 0; i < gPaths.size(); ++i) {
      QImageReader reader(gPaths[i]);
      reader.read(&decoded[i]);
    }
  }
  if (std::any_of(decoded.begin(), decoded.end(), [](const QImage& image) { return image.isNull(); }))
    state.SkipWithError("a file did not decode");
}

BENCHMARK(BM_FillImageViewsFromDiskCache)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(5);
BENCHMARK(BM_QImageReaderOnTheSamePool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(5);
BENCHMARK(BM_QImageReaderOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(5);

qint64 residentBytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// 10,000 distinct pictures of 100 x 100 through one loader; what stays in memory, as a share of the
// cache's limit (NaN when the loader did not answer them all).
double measureMemoryBound() {
  QTemporaryDir dir;
  const ImageDiskCache disk(dir.path());
  std::vector<QUrl> urls;
  for (int i = 0; i < kDistinctPictures; ++i) {
    urls.emplace_back(QStringLiteral("http://pictures.test/many/%1.jpg").arg(i));
    disk.storeData(generatedPicture(i, QSize(100, 100), "JPEG"), IImageLoader::cacheKeyForURL(urls.back()));
  }
  constexpr qint64 kLimit = 8LL * 1024 * 1024;
  malloc_trim(0);
  const qint64 before = residentBytes();
  qint64 decodedBytes = 0;
  {
    RemoteImageLoader loader(nullptr, dir.path(), kLimit);
    int answered = 0;
    // A screenful at a time, as a list scrolled from top to bottom asks.
    for (size_t first = 0; first < urls.size(); first += 20) {
      const int target = answered + static_cast<int>(std::min<size_t>(20, urls.size() - first));
      for (size_t i = first; i < first + 20 && i < urls.size(); ++i)
        loader.loadImageWithURL(urls[i], [&](const QImage& image, const ImageLoadError&) {
          ++answered;
          decodedBytes += ImageMemoryCache::costOf(image);
        });
      if (!runEventLoopUntil([&] { return answered == target; })) {
        std::fprintf(stderr, "the loader did not answer every picture\n");
        return NAN;
      }
    }
    GlobalQueue::waitForIdle();
    MainQueue::drain();
    malloc_trim(0);
    const qint64 grown = residentBytes() - before;
    std::printf("memory cache after %d distinct pictures (%.1f MB decoded): holds %d pictures, %.2f MB = %.2f of its %.0f MB "
                "limit; the process grew by %.2f MB = %.2f of the limit\n",
                kDistinctPictures, decodedBytes / 1048576.0, loader.memoryCache().count(),
                loader.memoryCache().totalBytes() / 1048576.0,
                static_cast<double>(loader.memoryCache().totalBytes()) / kLimit, kLimit / 1048576.0, grown / 1048576.0,
                static_cast<double>(grown) / kLimit);
    return static_cast<double>(loader.memoryCache().totalBytes()) / kLimit;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  gFolder = dir.path();
  const ImageDiskCache disk(gFolder);
  for (int i = 0; i < kViews; ++i) {
    gUrls.emplace_back(QStringLiteral("http://pictures.test/thumbs/%1.jpg").arg(i));
    const QString key = IImageLoader::cacheKeyForURL(gUrls.back());
    disk.storeData(generatedPicture(i, QSize(200, 200), "JPEG"), key);
    gPaths.push_back(disk.pathForKey(key));
  }

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.medianOf("BM_FillImageViewsFromDiskCache").real;
  const double pool = reporter.medianOf("BM_QImageReaderOnTheSamePool").real;
  const double single = reporter.medianOf("BM_QImageReaderOnOneThread").real;
  Verdicts verdicts("ImageViewBench");
  verdicts.atMost("fill 1,000 image views from disk / QImageReader on the same pool", Verdicts::ratio(fill, pool), 1.3);
  if (fill > 0 && single > 0)
    std::printf("fill %d image views from disk / QImageReader on one thread = %.2f\n", kViews, fill / single);
  verdicts.atMost("memory cache after 10,000 distinct pictures, of its limit", measureMemoryBound(), 1.0);
  benchmark::Shutdown();
  return verdicts.exitCode();
}
