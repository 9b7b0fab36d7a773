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

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <unistd.h>

namespace ColdStartProbe {

// A child still without its report this long after it started is given up.
constexpr int kChildDeadlineSeconds = 60;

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

// Calls `onFrame` once, after the paint pass that drew a widget `isTarget` accepts has been
// flushed; then waits for the next target, if `onFrame` set one.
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
    if (isTarget_ && event->type() == QEvent::Paint && watched->isWidgetType() && isTarget_(static_cast<QWidget*>(watched))) {
      isTarget_ = nullptr;
      // After the paint pass that holds this widget has been flushed.
      QTimer::singleShot(0, this, [this] {
        auto onFrame = std::move(onFrame_);
        onFrame();
      });
    }
    return false;
  }

 private:
  QString reportPath_;
  QByteArray report_;
  Target isTarget_;
  std::function<void()> onFrame_;
};

}  // namespace ColdStartProbe
