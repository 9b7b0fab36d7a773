#pragma once

#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QSize>
#include <QWidget>
#include <QStyledItemDelegate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// What the list benchmarks share: the plain Qt list they measure a screen against, the two loops
// that time either side the same way, the check that a side really showed its rows, and the
// targets a list is held to. A side offers screen(), scrollTo(y), maximum(), reload() and
// lastVisibleRow().

// A QListView of `Model` drawn by `Delegate`, scrolling by the pixel, with no frame or scroll bars:
// the baseline a screen of the same rows is held against.
template <class Model, class Delegate>
struct ListViewSide {
  QListView list;
  Model model;
  Delegate delegate;
  explicit ListViewSide(QSize size) {
    list.resize(size);
    list.setFrameShape(QFrame::NoFrame);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setModel(&model);
    list.setItemDelegate(&delegate);
    list.show();
    list.doItemsLayout();
  }
  QWidget* screen() { return list.viewport(); }
  void scrollTo(int y) { list.verticalScrollBar()->setValue(y); }
  int maximum() const { return list.verticalScrollBar()->maximum(); }
  void reload() {
    model.reset();
    list.doItemsLayout();
  }
  int lastVisibleRow() const {
    const QWidget* viewport = list.viewport();
    return list.indexAt(QPoint(viewport->width() / 2, viewport->height() - 1)).row();
  }
};

namespace ScrollLoops {

// An image to draw `screen` into, at the screen's device pixel ratio.
inline QImage frameFor(QWidget* screen) {
  const qreal ratio = screen->devicePixelRatioF();
  QImage frame(screen->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  return frame;
}

// Reloads the side and draws its whole list once, a screen at a time, untimed: every kind of row
// made, measured and drawn and every picture read before anything is timed, on either side alike.
template <class Side>
void warm(Side& side) {
  side.reload();
  QImage frame = frameFor(side.screen());
  for (int y = 0; y <= side.maximum(); y += side.screen()->height()) {
    side.scrollTo(y);
    side.screen()->render(&frame);
  }
  side.scrollTo(0);
}

// Each iteration reloads the side's rows and draws its first screen.
template <class Side>
void reload(benchmark::State& state, Side& side) {
  QImage frame = frameFor(side.screen());
  side.scrollTo(0);
  for (auto _ : state) {
    side.reload();
    side.screen()->render(&frame);
  }
}

// Each iteration scrolls by `step` points (back to the top past the end) and draws the screen;
// the benchmark runs on manual time, and every frame's seconds land in `seconds`. A run goes on
// from where the side's previous runs stopped (the frames recorded so far say where), so
// repetitions move down the whole list rather than drawing its top screens again and again.
template <class Side>
void frames(benchmark::State& state, Side& side, int step, std::vector<double>& seconds) {
  QImage frame = frameFor(side.screen());
  const int maximum = side.maximum();
  int y = maximum > 0 ? int((seconds.size() * size_t(step)) % size_t(maximum)) : 0;
  side.scrollTo(y);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    y += step;
    if (y > maximum) y = 0;
    side.scrollTo(y);
    side.screen()->render(&frame);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
  }
}

// How every timed run of a list benchmark is repeated: nine repetitions of at least half a second
// (the median is the figure), with the CPU time of the whole process, as Qt's raster engine may hand
// parts of a large drawing to its worker threads.
inline void repeatedRuns(benchmark::internal::Benchmark* run) {
  run->MinTime(0.5)->Repetitions(9)->MeasureProcessCPUTime();
}

inline double percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.99))];
}

// Whether the side laid out all `rows` rows and draws them: scrolled to its end, its last row is in
// sight and the drawn screen is not one colour. A side that fails this did not do the job it was
// timed on.
template <class Side>
bool showsEveryRow(Side& side, int rows) {
  side.scrollTo(side.maximum());
  QImage frame = frameFor(side.screen());
  frame.fill(Qt::transparent);
  side.screen()->render(&frame);
  const QRgb first = frame.pixel(0, 0);
  bool drawn = false;
  for (int y = 0; y < frame.height() && !drawn; ++y)
    for (int x = 0; x < frame.width() && !drawn; ++x) drawn = frame.pixel(x, y) != first;
  return drawn && side.lastVisibleRow() == rows - 1;
}

// What one side measured: the median reload and frame over the repetitions, every frame's seconds,
// and whether it showed every row.
struct SideFigures {
  RatioReporter::Times reload;
  RatioReporter::Times frame;
  std::vector<double> frameSeconds;
  bool showedEveryRow = false;
};

// The targets a list is held to against a QListView of the same rows: a reload at most 3 times the
// QListView's, a frame at most twice, and 99 frames in 100 drawn within a 60 Hz display's 16 ms.
// Ratios are of wall time, what a user waits for; the process's CPU time is printed beside them.
inline void judgeAgainstListView(Verdicts& verdicts, const std::string& side, SideFigures& app, SideFigures& list) {
  for (SideFigures* figures : {&app, &list}) {
    if (figures->showedEveryRow) continue;
    verdicts.notMeasured(figures == &app ? side : std::string("QListView"), "did not show every row when scrolled to its end");
    *figures = {};
  }
  std::printf("reload: %s / QListView = %.2f by wall time, %.2f by CPU time\n", side.c_str(),
              Verdicts::ratio(app.reload.real, list.reload.real), Verdicts::ratio(app.reload.cpu, list.reload.cpu));
  std::printf("frame:  %s / QListView = %.2f by wall time, %.2f by CPU time\n", side.c_str(),
              Verdicts::ratio(app.frame.real, list.frame.real), Verdicts::ratio(app.frame.cpu, list.frame.cpu));
  const double app99 = percentile99(app.frameSeconds) * 1e3;
  std::printf("99th-percentile frame: %s %.2f ms, QListView %.2f ms (%zu and %zu frames)\n", side.c_str(), app99,
              percentile99(list.frameSeconds) * 1e3, app.frameSeconds.size(), list.frameSeconds.size());
  verdicts.atMost("reload, " + side + " / QListView", Verdicts::ratio(app.reload.real, list.reload.real), 3);
  verdicts.atMost("frame, " + side + " / QListView", Verdicts::ratio(app.frame.real, list.frame.real), 2);
  verdicts.atMost("99th-percentile frame, " + side, app.frameSeconds.empty() ? NAN : app99, 16, " ms");
}

}  // namespace ScrollLoops
