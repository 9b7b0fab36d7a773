// The photo picker on a folder of 2,000 generated pictures, against a QListView in icon mode showing
// the same thumbnails, in the same run, both at device scale 2:
//   open   = the picker made, the folder listed, the first screen's thumbnails decoded and painted;
//   frame  = move the grid 12 points, let every thumbnail the grid then shows be decoded and put in
//            its cell, and paint the screen, from the top to the end of the folder. Each side's
//            scroll is cut into kFrameRepetitions repetitions, each going on where the last one
//            stopped, and the repetitions of both sides run in a random order
//            (bench/support/InterleavedRepetitions.h); the frame is the mean over the whole scroll,
//            every frame of every repetition (a median of the repetitions dropped each side's
//            slowest stretches, where the picker's decoding shows most).
// The picker decodes thumbnails on the worker pool as they come into view and keeps them in its
// memory cache; a frame is timed until it is painted with all its thumbnails, so a frame of empty
// cells never counts (the run checks that no frame painted one). The QListView is the best case:
// its thumbnails are decoded before it is timed and it only paints them (the folder repeats 100
// pictures, so it holds 100 thumbnails and the picker still decodes 2,000 files). After the scroll
// it prints the picker's cache against its limit. Verdicts: a frame at most 2x the QListView's, no
// frame painted with an empty cell, the cache never over its limit.
#include "App/Media/LocalPhotoThumbnailLoader.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/NMPhototCollectionViewCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QBuffer>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kPictures = 2000;
constexpr int kDistinct = 100;
constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr int kScrollStep = 12;
constexpr qreal kGap = NMPhotoViewController::kGap;
// Parts of each side's scroll, timed as repetitions of their own.
constexpr int kFrameRepetitions = 9;

QTemporaryDir* gFolder = nullptr;
std::vector<double> gPickerFrames;
std::vector<double> gListFrames;
qint64 gPeakCacheBytes = 0;
int gFramesWithEmptyCells = 0;

QString picturePath(int i) { return gFolder->filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0'))); }

void writePictures() {
  std::vector<QByteArray> encoded;
  for (int i = 0; i < kDistinct; ++i) {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 800, 600);
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((i * 91) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(200 + i * 4, 300), 120, 120);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 85);
    encoded.push_back(bytes);
  }
  const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-10);
  for (int i = 0; i < kPictures; ++i) {
    QFile file(picturePath(i));
    file.open(QIODevice::WriteOnly);
    file.write(encoded[size_t(i % kDistinct)]);
    file.setFileTime(base.addSecs(i), QFileDevice::FileModificationTime);
  }
}

void settle() {
  GlobalQueue::waitForIdle();
  MainQueue::drain();
}

// ---- the picker ----

struct PickerSide {
  std::unique_ptr<NMPhotoViewController> picker = std::make_unique<NMPhotoViewController>();
  PickerSide() {
    QWidget* view = picker->view();
    view->resize(kWidth, kHeight);
    view->show();
    picker->layoutIfNeeded();
    // The library listing, then the first screen's thumbnails.
    for (int i = 0; i < 3 && picker->photos().size() < kPictures; ++i) settle();
    settle();
  }
  CollectionView* grid() const { return picker->collectionView(); }
  int maximum() const { return int(grid()->contentSize().height() - grid()->height()); }
  // Moves the grid and waits until every thumbnail it now shows is decoded and in its cell.
  void scrollTo(int y) {
    grid()->setContentOffset(QPointF(0, y));
    MainQueue::drain();
    while (picker->thumbnailLoader()->pendingCount() > 0) settle();
  }
  QWidget* screen() const { return picker->view(); }
  // Cells on screen that would be painted without their thumbnail.
  int emptyCells() const {
    int empty = 0;
    for (CollectionViewCell* cell : grid()->visibleCells())
      if (static_cast<NMPhototCollectionViewCell*>(cell)->photoImageView()->image().isNull()) ++empty;
    return empty;
  }
};

// ---- the baseline: a QListView in icon mode ----

class ThumbnailsModel : public QAbstractListModel {
 public:
  explicit ThumbnailsModel(int pixelSide) {
    for (int i = 0; i < kDistinct; ++i) {
      QImage thumbnail = LocalPhotoThumbnailLoader::decodeThumbnail(PhotoAsset(picturePath(i)), pixelSide);
      thumbnail.setDevicePixelRatio(2);
      thumbnails_.push_back(QPixmap::fromImage(thumbnail));
    }
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kPictures; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DecorationRole) return thumbnails_[size_t((kPictures - 1 - index.row()) % kDistinct)];
    return {};
  }

 private:
  std::vector<QPixmap> thumbnails_;
};

struct ListSide {
  int emptyCells() const { return 0; }  // every thumbnail is decoded before the scroll
  QListView list;
  std::unique_ptr<ThumbnailsModel> model;
  explicit ListSide(qreal side, int pixelSide) : model(std::make_unique<ThumbnailsModel>(pixelSide)) {
    list.resize(kWidth, kHeight);
    list.setFrameShape(QFrame::NoFrame);
    list.setViewMode(QListView::IconMode);
    list.setMovement(QListView::Static);
    list.setResizeMode(QListView::Adjust);
    list.setUniformItemSizes(true);
    list.setIconSize(QSize(int(side), int(side)));
    // Three columns, as the picker: the grid cells share the width, rows are a square and a gap apart.
    list.setGridSize(QSize(kWidth / 3 - 1, qRound(side + kGap)));
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setModel(model.get());
    list.show();
    list.doItemsLayout();
  }
  int maximum() const { return list.verticalScrollBar()->maximum(); }
  void scrollTo(int y) { list.verticalScrollBar()->setValue(y); }
  QWidget* screen() { return list.viewport(); }
};

std::unique_ptr<PickerSide> gPicker;
std::unique_ptr<ListSide> gList;

QImage frameImage() {
  QImage frame(kWidth * 2, kHeight * 2, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(2);
  return frame;
}

// Each iteration scrolls one frame on from where the side's earlier repetitions stopped (the frames
// recorded so far say where), so the repetitions together scroll the whole folder once.
template <class Side>
void frames(benchmark::State& state, Side& side, std::vector<double>& seconds, bool watchCache) {
  QImage frame = frameImage();
  int y = std::min(int(seconds.size()) * kScrollStep, side.maximum());
  side.scrollTo(y);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    y = std::min(y + kScrollStep, side.maximum());
    side.scrollTo(y);
    if (side.emptyCells() > 0) ++gFramesWithEmptyCells;
    side.screen()->render(&frame);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
    if (watchCache) {
      gPeakCacheBytes = std::max(gPeakCacheBytes, gPicker->picker->thumbnailLoader()->memoryCache().totalBytes());
    }
  }
}

void BM_PickerOpen(benchmark::State& state) {
  QImage frame = frameImage();
  for (auto _ : state) {
    PickerSide side;
    side.screen()->render(&frame);
    benchmark::DoNotOptimize(side.picker->photos().size());
  }
}
void BM_PickerFrame(benchmark::State& state) { frames(state, *gPicker, gPickerFrames, true); }
void BM_ListViewFrame(benchmark::State& state) { frames(state, *gList, gListFrames, false); }

double mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
}

}  // namespace

int main(int argc, char** argv) {
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  QTemporaryDir folder;
  gFolder = &folder;
  writePictures();
  qputenv("STARFAN_PHOTO_LIBRARY", folder.path().toLocal8Bit());

  gPicker = std::make_unique<PickerSide>();
  if (gPicker->picker->photos().size() != kPictures) {
    std::fprintf(stderr, "the picker listed %lld of %d pictures\n", qint64(gPicker->picker->photos().size()), kPictures);
    return 1;
  }
  const qreal side = (gPicker->grid()->width() - 2 * kGap) / 3;
  gList = std::make_unique<ListSide>(side, gPicker->picker->thumbnailPixelSide());
  // Each side paints its first screen once before anything is timed, so neither side's first frame
  // carries the first paint's costs.
  QImage warmUp = frameImage();
  gPicker->screen()->render(&warmUp);
  gList->screen()->render(&warmUp);
  // Every frame from the top to the end of the folder, once, over the repetitions (the last few
  // frames, fewer than the repetitions, left out).
  const int pickerFrames = (gPicker->maximum() / kScrollStep + 1) / kFrameRepetitions;
  const int listFrames = (gList->maximum() / kScrollStep + 1) / kFrameRepetitions;

  initializeWithInterleavedRepetitions(argc, argv);
  benchmark::RegisterBenchmark("BM_PickerOpen", BM_PickerOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("BM_PickerFrame", BM_PickerFrame)
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime()
      ->Iterations(pickerFrames)
      ->Repetitions(kFrameRepetitions);
  benchmark::RegisterBenchmark("BM_ListViewFrame", BM_ListViewFrame)
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime()
      ->Iterations(listFrames)
      ->Repetitions(kFrameRepetitions);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const RatioReporter::Times pickerFrame = reporter.medianOf("BM_PickerFrame");
  const RatioReporter::Times listFrame = reporter.medianOf("BM_ListViewFrame");
  std::printf("frame, median of the repetitions: picker %.0f us, QListView %.0f us (%.2fx)\n", pickerFrame.real,
              listFrame.real, Verdicts::ratio(pickerFrame.real, listFrame.real));
  std::printf("frame, mean of the whole scroll: picker %.0f us, QListView %.0f us\n", mean(gPickerFrames) * 1e6,
              mean(gListFrames) * 1e6);
  Verdicts verdicts("PhotoPickerScrollBench");
  verdicts.atMost("frame, mean of the whole scroll, picker / QListView icon mode",
                  Verdicts::ratio(mean(gPickerFrames), mean(gListFrames)), 2);
  if (gPickerFrames.size() != size_t(pickerFrames) * kFrameRepetitions) {
    verdicts.notMeasured("frames painted with an empty cell", "the picker's scroll did not run to the end");
    verdicts.notMeasured("thumbnail cache at its fullest, of its limit", "the picker's scroll did not run to the end");
  } else {
    std::printf("over %zu picker and %zu QListView frames; 99th-percentile frame: picker %.0f us, QListView %.0f us\n",
                gPickerFrames.size(), gListFrames.size(), percentile(gPickerFrames, 0.99) * 1e6,
                percentile(gListFrames, 0.99) * 1e6);
    verdicts.atMostWhenMeasured("frames painted with an empty cell", gFramesWithEmptyCells, 0, "");
    const ImageMemoryCache& cache = gPicker->picker->thumbnailLoader()->memoryCache();
    std::printf("thumbnail cache: %.2f of its limit at the end (limit %lld MB, %d thumbnails held)\n",
                double(cache.totalBytes()) / double(cache.limitBytes()), cache.limitBytes() / (1024 * 1024), cache.count());
    verdicts.atMost("thumbnail cache at its fullest, of its limit", double(gPeakCacheBytes) / double(cache.limitBytes()), 1);
  }
  gPicker.reset();
  gList.reset();
  GlobalQueue::waitForIdle();
  benchmark::Shutdown();
  return verdicts.exitCode();
}
