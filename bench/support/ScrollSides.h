#pragma once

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
#include <vector>

// What the list benchmarks share: the plain Qt list they measure a screen against, and the two
// loops that time either side the same way. A side offers screen(), scrollTo(y), maximum() and
// reload().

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
};

namespace ScrollLoops {

// An image to draw `screen` into, at the screen's device pixel ratio.
inline QImage frameFor(QWidget* screen) {
  const qreal ratio = screen->devicePixelRatioF();
  QImage frame(screen->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  return frame;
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
// the benchmark runs on manual time, and every frame's seconds land in `seconds`.
template <class Side>
void frames(benchmark::State& state, Side& side, int step, std::vector<double>& seconds) {
  QImage frame = frameFor(side.screen());
  int y = 0;
  side.scrollTo(0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    y += step;
    if (y > side.maximum()) y = 0;
    side.scrollTo(y);
    side.screen()->render(&frame);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
  }
}

inline double percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.99))];
}

}  // namespace ScrollLoops
