// Whether the heap's release (HeapRelease::giveBackFreePages, which the client runs on the worker
// pool once a screen has left) holds up a scroll that starts while it runs. On the heap as the
// client runs on it after start-up (bench/support/ClientHeap.h), each repetition first leaves the
// heap as screens of pictures leave it: 16 pictures of 1280 x 960 (4.7 MiB each) decoded on the
// pool, each written through and followed by small blocks that stay, then freed on the pool, so
// their pages are free holes below live blocks; and 20,000 small blocks of which every other one is
// freed. Then a list of 1,000 rows of wrapped text (our TableView with Labels, device scale 2) moves
// 12 points a frame for 40 frames, each drawn, on the main thread: on one side the release starts on
// the pool just before the first frame; on the other there is none (the release follows the scroll,
// untimed, so both sides start each repetition from the same heap). The k-th repetition of each side
// scrolls the same rows. The figure of a repetition is its longest frame, by wall time on one clock.
// Fifteen repetitions a side, in a random order. A repetition whose release had already ended when
// the first frame started measured no scroll beside a release: it is not counted, nor the other
// side's repetition of the same rows, and the count dropped is printed. Verdict: the median longest
// frame with a release less the median without, over the pairs counted, at most one 16 ms frame;
// fewer than half of the pairs counted, or a release side that gave back less than half of the
// pictures' pages, is no verdict.
#include "bench/support/ClientHeap.h"
#include "bench/support/Median.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/Verdicts.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/HeapRelease.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr int kScrollStep = 12;
constexpr int kFrames = 40;
constexpr int kRepetitionsPerSide = 15;
constexpr double kMostExtraMs = 16;
constexpr int kPictures = 16;
constexpr std::size_t kPictureBytes = std::size_t(1280) * 960 * 4;
constexpr int kPicturesPerWorker = 4;
// What each picture leaves that outlives it, cut right after it: its scaled copy, larger than any
// block free in the heap then, so that it comes from the heap's top as the picture did.
constexpr std::size_t kScaledCopyBytes = std::size_t(512) << 10;
constexpr int kSmallBlocks = 20000;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

class TextCell : public TableViewCell {
 public:
  TextCell() : TableViewCell("row"), text(new Label) {
    auto* column = new QVBoxLayout(contentView());
    column->setContentsMargins(10, 10, 10, 10);
    text->setNumberOfLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(text);
  }
  Label* text;
};

struct List : TableViewDataSource, TableViewDelegate {
  QWidget window;
  TableView* table = new TableView(&window);
  std::vector<QString> texts;
  List() {
    const QStringList pieces{"穆星遥今天的行程公布啦，", "Fans are waiting at the airport. ", "澜星们一起加油！",
                             "新的图集上线了，快来看看吧。", "A short line. ", "谢谢大家一直以来的支持和陪伴，"};
    for (int i = 0; i < kRows; ++i) {
      QString text = QString("#%1 ").arg(i);
      for (int n = 0; n < 1 + (i * 7) % 6; ++n) text += pieces[(i + n) % pieces.size()];
      texts.push_back(text);
    }
    window.resize(kWidth, kHeight);
    table->setGeometry(0, 0, kWidth, kHeight);
    table->registerClass("row", [] { return new TextCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    window.show();
    table->reloadData();
  }
  int tableViewNumberOfRowsInSection(TableView*, int) override { return kRows; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    auto* cell = static_cast<TextCell*>(t->dequeueReusableCellWithIdentifier("row", path));
    cell->text->setText(texts[size_t(path.row)]);
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    auto* cell = static_cast<TextCell*>(t->sizingCellWithIdentifier("row"));
    cell->text->setText(texts[size_t(path.row)]);
    return cell;
  }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return TableViewAutomaticDimension; }

  // Moves the list on by kFrames frames, each drawn, from the offset `fromY` (counted on from the
  // top again past the end of the list); answers the longest frame in milliseconds. `atFirstFrame`
  // runs as the first frame's clock starts.
  double scroll(qreal fromY, const std::function<void()>& atFirstFrame = {}) {
    if (frame_.isNull()) {
      const qreal ratio = table->devicePixelRatioF();
      frame_ = QImage(table->size() * ratio, QImage::Format_ARGB32_Premultiplied);
      frame_.setDevicePixelRatio(ratio);
    }
    double longest = 0;
    y_ = std::fmod(fromY, table->maximumOffset().y());
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      if (i == 0 && atFirstFrame) atFirstFrame();
      y_ += kScrollStep;
      if (y_ > table->maximumOffset().y()) y_ = 0;
      table->setContentOffset(QPointF(0, y_));
      table->render(&frame_);
      longest = std::max(longest, msSince(start));
    }
    return longest;
  }

 private:
  qreal y_ = 0;
  // Drawn into by every frame, as a window's backing store is: made once, before anything is timed,
  // so that no scroll waits for the heap before its first frame.
  QImage frame_;
};

void escape(void* block) { asm volatile("" : : "r"(block) : "memory"); }

// The heap as screens of pictures leave it; answers the small blocks that stay, to be freed once
// the repetition is over.
std::vector<void*> leavePictureScreens() {
  std::vector<void*> staying(size_t(kPictures + kSmallBlocks / 2));
  std::vector<void*> pictures(kPictures);
  for (int worker = 0; worker < kPictures / kPicturesPerWorker; ++worker)
    GlobalQueue::async([worker, &pictures, &staying] {
      for (int i = worker * kPicturesPerWorker; i < (worker + 1) * kPicturesPerWorker; ++i) {
        pictures[size_t(i)] = std::malloc(kPictureBytes);
        std::memset(pictures[size_t(i)], i, kPictureBytes);
        staying[size_t(i)] = std::malloc(kScaledCopyBytes);
        std::memset(staying[size_t(i)], i, kScaledCopyBytes);
      }
    });
  GlobalQueue::waitForIdle();
  for (int worker = 0; worker < kPictures / kPicturesPerWorker; ++worker)
    GlobalQueue::async([worker, &pictures] {
      for (int i = worker * kPicturesPerWorker; i < (worker + 1) * kPicturesPerWorker; ++i) std::free(pictures[size_t(i)]);
    });
  GlobalQueue::waitForIdle();
  std::vector<void*> small(kSmallBlocks);
  for (int i = 0; i < kSmallBlocks; ++i) {
    small[size_t(i)] = std::malloc(32 + 16 * (i % 31));
    escape(small[size_t(i)]);
  }
  for (int i = 0; i < kSmallBlocks; ++i) {
    if (i % 2) std::free(small[size_t(i)]);
    else staying[size_t(kPictures + i / 2)] = small[size_t(i)];
  }
  return staying;
}

struct Repetition {
  double longestFrameMs = 0;
  double releaseMs = 0;
  double givenBackMiB = 0;
  // With a release: it was still running when the first frame started.
  bool releaseRunningAtFirstFrame = false;
};

// The rows the k-th repetition of each side scrolls start here.
qreal stretchStart(int k) { return qreal(k) * kFrames * kScrollStep; }

Repetition run(List& list, bool withRelease, qreal fromY) {
  const std::vector<void*> staying = leavePictureScreens();
  Repetition repetition;
  const qint64 freeBefore = HeapRelease::freeResidentBytes();
  if (withRelease) {
    std::atomic<bool> started{false}, ended{false};
    GlobalQueue::async([&started, &ended, &repetition] {
      const Clock::time_point start = Clock::now();
      started = true;
      HeapRelease::giveBackFreePages();
      repetition.releaseMs = msSince(start);
      ended = true;
    });
    while (!started) std::this_thread::yield();
    repetition.longestFrameMs = list.scroll(fromY, [&] { repetition.releaseRunningAtFirstFrame = !ended; });
    GlobalQueue::waitForIdle();
    repetition.givenBackMiB = double(freeBefore - HeapRelease::freeResidentBytes()) / double(1 << 20);
  } else {
    repetition.longestFrameMs = list.scroll(fromY);
  }
  for (void* block : staying) std::free(block);
  HeapRelease::giveBackFreePages();
  return repetition;
}

}  // namespace

int main(int argc, char** argv) {
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  auto list = std::make_unique<List>();
  // Every row made, measured and drawn once before anything is timed.
  for (int i = 0; i < kRows; ++i) list->scroll(stretchStart(i));

  std::vector<bool> order;
  for (int i = 0; i < kRepetitionsPerSide; ++i) order.insert(order.end(), {true, false});
  std::shuffle(order.begin(), order.end(), std::mt19937(20261216));
  // By the rows scrolled: the k-th repetition of each side.
  std::vector<Repetition> withRelease, without;
  for (const bool release : order) {
    std::vector<Repetition>& side = release ? withRelease : without;
    const int k = int(side.size());
    const Repetition repetition = run(*list, release, stretchStart(k));
    std::printf("%s, stretch %d: longest frame %.2f ms", release ? "with a release" : "without one  ", k, repetition.longestFrameMs);
    if (release)
      std::printf(", the release %.1f ms, %.1f MiB given back%s", repetition.releaseMs, repetition.givenBackMiB,
                  repetition.releaseRunningAtFirstFrame ? "" : ", ended before the first frame: not counted");
    std::printf("\n");
    side.push_back(repetition);
  }
  std::vector<double> countedWith, countedWithout, releaseMs;
  double leastGivenBackMiB = 1e9;
  for (int k = 0; k < kRepetitionsPerSide; ++k) {
    releaseMs.push_back(withRelease[size_t(k)].releaseMs);
    leastGivenBackMiB = std::min(leastGivenBackMiB, withRelease[size_t(k)].givenBackMiB);
    if (!withRelease[size_t(k)].releaseRunningAtFirstFrame) continue;
    countedWith.push_back(withRelease[size_t(k)].longestFrameMs);
    countedWithout.push_back(without[size_t(k)].longestFrameMs);
  }
  const int dropped = kRepetitionsPerSide - int(countedWith.size());
  const double picturesMiB = double(kPictures * kPictureBytes) / double(1 << 20);
  std::printf("dropped %d of %d pairs: the release had ended before the first frame\n", dropped, kRepetitionsPerSide);
  std::printf("medians of %zu pairs: longest frame %.2f ms with a release, %.2f ms without; the release %.1f ms (all %d); "
              "least given back %.1f of %.1f MiB of pictures\n",
              countedWith.size(), median(countedWith), median(countedWithout), median(releaseMs), kRepetitionsPerSide,
              leastGivenBackMiB, picturesMiB);
  Verdicts verdicts("HeapReleaseScrollBench");
  const std::string figure = "longest frame of a scroll that starts as a release starts, over the same scroll without one";
  if (leastGivenBackMiB < picturesMiB / 2)
    verdicts.notMeasured(figure, "a release gave back less than half of the pictures");
  else if (2 * int(countedWith.size()) < kRepetitionsPerSide)
    verdicts.notMeasured(figure, "the release had ended before the first frame in " + std::to_string(dropped) + " of " +
                                     std::to_string(kRepetitionsPerSide) + " pairs");
  else
    verdicts.atMostWhenMeasured(figure, median(countedWith) - median(countedWithout), kMostExtraMs, " ms");
  list.reset();
  return verdicts.exitCode();
}
