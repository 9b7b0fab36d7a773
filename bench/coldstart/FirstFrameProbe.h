#pragma once

// The cold-start benchmark's children report through this: a filter on the application that
// watches paint events, notes the moments the child is waiting for on the monotonic clock (the one
// the benchmark took the spawn time on), and writes them with the resident memory to the report
// file. Qt Widgets only, so that the bare window links nothing else.

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <unistd.h>

namespace ColdStartProbe {

// A child still without its report this long after it started is given up.
constexpr int kChildDeadlineSeconds = 60;
// A child counts as settled once the work it waits for is done and its windows have gone this
// long without painting (the screens have taken what the work brought, and motion is over).
constexpr int kSettleMs = 100;
// How often a child looks whether it has settled.
constexpr int kPollMs = 10;

inline qint64 monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline qint64 residentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Notes the moment and the resident memory right after the paint pass that drew a widget
// `isTarget` accepts has been flushed, then calls `onFrame` once (from the event loop); then waits
// for the next target, if `onFrame` set one. The probe runs each paint pass itself (an expose or an
// update request of a window) so that nothing queued during the pass, such as work a program leaves
// for after its first frame, runs before the moment is noted.
class Probe : public QObject {
 public:
  using Target = std::function<bool(QWidget*)>;

  explicit Probe(QString reportPath) : reportPath_(std::move(reportPath)) {
    // A child that never draws its target must not hold the benchmark: it leaves without a report.
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::seconds(kChildDeadlineSeconds));
      _exit(3);
    }).detach();
  }

  void waitFor(Target isTarget, std::function<void()> onFrame) {
    isTarget_ = std::move(isTarget);
    onFrame_ = std::move(onFrame);
  }

  // The frame `onFrame` is called for: when its pass was flushed, and the memory resident then.
  qint64 frameNs() const { return frameNs_; }
  qint64 frameResidentKilobytes() const { return frameResidentKilobytes_; }
  // Calls `then` (from the event loop) once `ready` has held, and no widget has painted, for
  // kSettleMs: what the ready work brought has been shown (a long piece of work paints nothing
  // while it runs, so the quiet counts from the moment it is done).
  void whenSettled(std::function<bool()> ready, std::function<void()> then, qint64 readySinceNs = 0) {
    readySinceNs = ready() ? (readySinceNs ? readySinceNs : monotonicNs()) : 0;
    if (readySinceNs && monotonicNs() - std::max(lastPaintNs_, readySinceNs) >= qint64(kSettleMs) * 1000000) {
      then();
      return;
    }
    QTimer::singleShot(kPollMs, this, [this, ready = std::move(ready), then = std::move(then), readySinceNs]() mutable {
      whenSettled(std::move(ready), std::move(then), readySinceNs);
    });
  }

  // Records a line of the report: "name value".
  void note(const char* name, qint64 value) { report_ += QByteArray(name) + ' ' + QByteArray::number(value) + '\n'; }

  // Writes the report and ends the process without tearing anything down.
  [[noreturn]] void finish() {
    QFile file(reportPath_);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(report_);
      file.close();
    }
    std::fflush(nullptr);
    _exit(0);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) lastPaintNs_ = monotonicNs();
    if (isTarget_ && event->type() == QEvent::Paint && watched->isWidgetType() && isTarget_(static_cast<QWidget*>(watched))) {
      isTarget_ = nullptr;
      targetDrawn_ = true;
    }
    const bool pass = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
    if (!pass || inPass_ || !(watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())))
      return false;
    inPass_ = true;
    QCoreApplication::sendEvent(watched, event);
    inPass_ = false;
    if (targetDrawn_) {
      targetDrawn_ = false;
      frameNs_ = monotonicNs();
      frameResidentKilobytes_ = residentKilobytes();
      QTimer::singleShot(0, this, [this] {
        auto onFrame = std::move(onFrame_);
        onFrame();
      });
    }
    return true;
  }

 private:
  QString reportPath_;
  QByteArray report_;
  Target isTarget_;
  std::function<void()> onFrame_;
  bool targetDrawn_ = false;
  bool inPass_ = false;
  qint64 frameNs_ = 0;
  qint64 lastPaintNs_ = 0;
  qint64 frameResidentKilobytes_ = -1;
};

}  // namespace ColdStartProbe
